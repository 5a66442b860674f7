// Entry points that develop one image: pipelines in their order over the working references.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"
#include "developmentfacade/abgesichert.h"
#include "general/bildalgorithmeninterface1.h"

namespace {

// Check number under which UngeeigneteUmwandlung logs its result.
constexpr int kCheckUmwandlung = 94;

}  // namespace

// Comes first in every entry point, before sizes are checked and before anything is put into
// referenzen.
void BildEntwicklungInterface1::BeginneEntwicklung(const char* label)
{
    BeginneLauf(label, bloecke.b9001[0]);
    ProcessingPrm();
}

// Checks sizes first and parameters only if the sizes pass; the first nonzero code ends the run.
// Entries without a change of image kind from Bayer to RGB pass null for aus, which selects the
// check of a single size. Both arrays hold rows, then columns.
int BildEntwicklungInterface1::PruefeEntwicklung(const int* ein, const int* aus)
{
    if (const int r = aus ? PruefeUmwandlungsGroesse(ein, aus) : PruefeGeradeGroesse(ein))
        return r;
    return PruefeParameter();
}

// Logs and returns 2, the shared exit for entries whose output cannot be produced by the selected
// Bayer to RGB conversion.
int BildEntwicklungInterface1::UngeeigneteUmwandlung()
{
    ProtokolliereErgebnis(kCheckUmwandlung, 2);
    return 2;
}

// 16-bit RGB into 8-bit RGB through block 14000.
int BildEntwicklungInterface1::Processing(C3I2Matrizen* ein, C3I1Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesse[2] = {ein->planeRows, ein->planeColumns};
        if (const int r = PruefeEntwicklung(groesse, nullptr))
            return r;
        referenzen.rgb16.eingabe = referenzen.rgb16.aktuell = ein;
        // In referenzen, eingabe names the image handed to the entry for that format, whichever
        // way the data flows. Here it is the output.
        referenzen.rgb8.eingabe = aus;
        // Code 1 means that a block this path cannot do without is inactive. The other entries use
        // it the same way, and they return 6 when a work buffer cannot be provided.
        if (!Aktiv(14000))
            return 1;
        return FuehrePipelineRGBI2CI1Aus();
    });
}

// 16-bit RGB in place through block 2000.
int BildEntwicklungInterface1::Processing(C3I2Matrizen* bild)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesse[2] = {bild->planeRows, bild->planeColumns};
        if (const int r = PruefeEntwicklung(groesse, nullptr))
            return r;
        referenzen.rgb16.eingabe = bild;
        if (!Aktiv(2000))
            return 1;
        // Without stages that need a second image, the second role falls on the image itself.
        // Otherwise it moves to a work buffer of the same size, so that such a stage does not
        // overwrite samples it still has to read.
        referenzen.rgb16.zweit = bild;
        if (Zweitbildstufen(2000) > 0) {
            if (Bereitstellen(arbeitsbilder.rgbZweitbild, bild->rows, bild->columns))
                return 6;
            referenzen.rgb16.zweit = &arbeitsbilder.rgbZweitbild;
        }
        referenzen.rgb16.aktuell = bild;
        return FuehreBlockAusNach(2000, bild);
    });
}

// 16-bit Bayer into 16-bit RGB.
int BildEntwicklungInterface1::Processing(I2Matrix* ein, C3I2Matrizen* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        int fehler = 0;
        // The returned target may be a different image from aus, so the size check and all
        // references below use ziel. The error must be tested before ziel is read.
        C3I2Matrizen* ziel = ZoomUmleitung(aus, ein->rows, ein->columns, &fehler);
        if (fehler)
            return fehler;
        const int groesseEin[2] = {ein->rows, ein->columns};
        const int groesseAus[2] = {ziel->rows, ziel->columns};
        if (const int r = PruefeEntwicklung(groesseEin, groesseAus))
            return r;
        referenzen.bm16.eingabe = ein;
        referenzen.rgb16.eingabe = ziel;
        int art = -1;
        // Kind 2 is block 13000, which writes 8-bit RGB directly and so cannot fill a 16-bit
        // target.
        if (HoleUmwandlungsArt(&art) != 0 || art == 2)
            return UngeeigneteUmwandlung();
        if (const int r = RichteBayerZweitbildEin())
            return r;
        if (const int r = RichteRGBRollenEin(ziel))
            return r;
        // The stages run in data order: Bayer, conversion, RGB. Their codes are added and a
        // failing stage does not stop the next one, so the sum is only good for telling zero from
        // nonzero: 2 and 6 would give 8.
        int r = Aktiv(1000) ? FuehrePipelineBMI2Aus() : 0;
        r += FuehreBMRGBUmwandlungAus(art);
        if (Aktiv(2000))
            r += FuehrePipelineRGBI2Aus();
        return r;
    });
}

// 8-bit or 16-bit Bayer into 8-bit RGB (entries 4 and 6).
int BildEntwicklungInterface1::EntwickleNachCI1(C3I1Matrix* aus, bool achtBit)
{
    // The caller must have set the matching eingabe already, as the size is read through it.
    const int rows = achtBit ? referenzen.bm8.eingabe->rows : referenzen.bm16.eingabe->rows;
    const int columns = achtBit ? referenzen.bm8.eingabe->columns : referenzen.bm16.eingabe->columns;
    int fehler = 0;
    C3I1Matrix* ziel = ZoomUmleitung(aus, rows, columns, &fehler);
    if (fehler)
        return fehler;
    const int groesseEin[2] = {rows, columns};
    const int groesseAus[2] = {ziel->rows, ziel->columns};
    if (const int r = PruefeEntwicklung(groesseEin, groesseAus))
        return r;
    referenzen.rgb8.eingabe = ziel;
    int art = -1;
    if (HoleUmwandlungsArt(&art) != 0)
        return UngeeigneteUmwandlung();
    // Kind 1 selects block 12000, kind 2 block 13000 and any other value block 3000.
    const int umwandlung = art == 1 ? 12000 : art == 2 ? 13000 : 3000;
    // Kinds other than 2 end in 16-bit RGB and also need block 14000 to get down to 8 bits. An
    // 8-bit input needs block 1001 to get up to 16 bits. Kind 0 with 8-bit input thus requires
    // 3000, 14000 and 1001, while kind 2 with 16-bit input requires 13000 alone.
    if (!Aktiv(umwandlung) || (art != 2 && !Aktiv(14000)) || (achtBit && !Aktiv(1001)))
        return 1;
    if (const int r = UpdateLuts())
        return r;
    if (achtBit) {
        if (const int r = AchtBitStart())
            return r;
    }
    if (const int r = RichteAchtBitZweitbilderEin(achtBit, true))
        return r;
    if (const int r = RichteBayerZweitbildEin())
        return r;
    // The conversion needs a 16-bit RGB image to write into before block 14000 reduces it to ziel.
    // Kind 2 skips this buffer, which has the size of ziel and not of the Bayer input.
    if (art != 2) {
        if (Bereitstellen(arbeitsbilder.rgbArbeitsbild, ziel->rows, ziel->columns))
            return 6;
        referenzen.rgb16.eingabe = referenzen.rgb16.aktuell = &arbeitsbilder.rgbArbeitsbild;
        if (const int r = RichteRGBRollenEin(&arbeitsbilder.rgbArbeitsbild))
            return r;
    }
    int r = 0;
    if (achtBit) {
        // Block 1002 works on the 8-bit samples and therefore has to run before they are widened
        // to 16 bits.
        r += FuehreBlockAusNach(1002, referenzen.bm8.eingabe);
        r += FuehrePipelineBMI1I2Aus();
    }
    if (Aktiv(1000))
        r += FuehrePipelineBMI2Aus();
    r += FuehreBMRGBUmwandlungAus(art);
    if (art != 2) {
        // The 16-bit RGB image here is the facade's own, read by nothing after block 14000. Even
        // a run that throws must not leave its LUT to a later conversion.
        struct Ende
        {
            // A reference to the member, so the destructor resets the real state and not a copy.
            LutVerbindung& v;
            ~Ende() { v.stufe = -1, v.jetzt = v.aufgeschoben = false; }
        } ende{lutVerbindung};
        // Set after ende exists, so every way out of this branch goes through the reset. The
        // connection covers blocks 2000 and 14000 and nothing else.
        lutVerbindung.stufe = VerbindbareLutStufe();
        if (Aktiv(2000))
            r += FuehrePipelineRGBI2Aus();
        r += FuehrePipelineRGBI2CI1Aus();
    }
    // Runs on the finished 8-bit RGB image, so it has to follow both the direct route of kind 2
    // and the route through block 14000.
    if (Aktiv(2001))
        r += FuehreBlockAusNach(2001, ziel);
    algorithmen->BildInitAlfaKanal(aus, 1);
    timeTable->AddEntry(0, "Processing End");
    return r;
}

// Sets the 16-bit Bayer input before handing over, because EntwickleNachCI1 takes the image size
// from that reference.
int BildEntwicklungInterface1::Processing(I2Matrix* ein, C3I1Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        referenzen.bm16.eingabe = ein;
        return EntwickleNachCI1(aus, false);
    });
}

// 8-bit Bayer into 16-bit RGB.
int BildEntwicklungInterface1::Processing(I1Matrix* ein, C3I2Matrizen* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        int fehler = 0;
        C3I2Matrizen* ziel = ZoomUmleitung(aus, ein->rows, ein->columns, &fehler);
        if (fehler)
            return fehler;
        const int groesseEin[2] = {ein->rows, ein->columns};
        const int groesseAus[2] = {ziel->rows, ziel->columns};
        if (const int r = PruefeEntwicklung(groesseEin, groesseAus))
            return r;
        referenzen.bm8.eingabe = ein;
        referenzen.rgb16.eingabe = ziel;
        int art = -1;
        // Refuses kind 2 for the same reason as the 16-bit Bayer entry: the target has 16 bits per
        // sample.
        if (HoleUmwandlungsArt(&art) != 0 || art == 2)
            return UngeeigneteUmwandlung();
        // Block 1001 is the step from 8 to 16 bits; without it the conversion would have no 16-bit
        // Bayer image to read.
        if (!Aktiv(1001))
            return 1;
        if (const int r = UpdateLuts())
            return r;
        if (const int r = AchtBitStart())
            return r;
        if (const int r = RichteAchtBitZweitbilderEin(true, false))
            return r;
        if (const int r = RichteBayerZweitbildEin())
            return r;
        if (const int r = RichteRGBRollenEin(ziel))
            return r;
        // From here on codes are summed. The setup calls above return at once instead, so no stage
        // runs with its images only partly arranged.
        int r = FuehreBlockAusNach(1002, ein);
        r += FuehrePipelineBMI1I2Aus();
        if (Aktiv(1000))
            r += FuehrePipelineBMI2Aus();
        r += FuehreBMRGBUmwandlungAus(art);
        if (Aktiv(2000))
            r += FuehrePipelineRGBI2Aus();
        timeTable->AddEntry(0, "Processing End");
        return r;
    });
}

// The 8-bit counterpart: bm8.eingabe is set first, and the flag true makes EntwickleNachCI1 read
// it and widen the samples to 16 bits.
int BildEntwicklungInterface1::Processing(I1Matrix* ein, C3I1Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        referenzen.bm8.eingabe = ein;
        return EntwickleNachCI1(aus, true);
    });
}

// 16-bit Bayer into 8-bit Bayer: block 1000 on the input, then block 1003.
int BildEntwicklungInterface1::Processing(I2Matrix* ein, I1Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesse[2] = {ein->rows, ein->columns};
        if (const int r = PruefeEntwicklung(groesse, nullptr))
            return r;
        // This is the output; the Bayer input is in bm16.eingabe.
        referenzen.bm8.eingabe = aus;
        referenzen.bm16.eingabe = ein;
        if (!Aktiv(1003))
            return 1;
        if (const int r = RichteBayerZweitbildEin())
            return r;
        referenzen.bm8.aktuell = aus;
        // Block 1000 gets the caller's input itself, not a copy. Its code is taken in a statement
        // of its own, so the block has finished before the reduction to 8 bits starts.
        const int r = FuehreBlockAusNach(1000, ein);
        return r + FuehrePipelineBMI2I1Aus();
    });
}

// 16-bit Bayer in place through block 1000.
int BildEntwicklungInterface1::Processing(I2Matrix* bild)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesse[2] = {bild->rows, bild->columns};
        if (const int r = PruefeEntwicklung(groesse, nullptr))
            return r;
        referenzen.bm16.eingabe = bild;
        // Block 1000 is all this entry does, so an inactive block is reported as 1 and not as a
        // successful run without effect.
        if (!Aktiv(1000))
            return 1;
        if (const int r = RichteBayerZweitbildEin())
            return r;
        return FuehreBlockAusNach(1000, bild);
    });
}

// 8-bit Bayer into 16-bit Bayer: blocks 1002, 1001, 1000.
int BildEntwicklungInterface1::Processing(I1Matrix* ein, I2Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesse[2] = {ein->rows, ein->columns};
        if (const int r = PruefeEntwicklung(groesse, nullptr))
            return r;
        referenzen.bm8.eingabe = ein;
        // The caller's output serves directly as the 16-bit Bayer image, so widening and block
        // 1000 need no buffer in between.
        referenzen.bm16.eingabe = aus;
        if (!Aktiv(1001))
            return 1;
        if (const int r = RichteBayerZweitbildEin())
            return r;
        referenzen.bm8.aktuell = ein;
        if (const int r = RichteAchtBitZweitbilderEin(true, false))
            return r;
        int r = FuehreBlockAusNach(1002, ein);
        r += FuehrePipelineBMI1I2Aus();
        // r already holds the results of block 1002 and the widening, so block 1000 sees the
        // complete 16-bit image.
        return r + FuehreBlockAusNach(1000, aus);
    });
}

// 8-bit Bayer in place: block 1002, and through 16 bits when blocks 1001 and 1003 are active.
int BildEntwicklungInterface1::Processing(I1Matrix* bild)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesse[2] = {bild->rows, bild->columns};
        if (const int r = PruefeEntwicklung(groesse, nullptr))
            return r;
        referenzen.bm8.eingabe = referenzen.bm8.aktuell = bild;
        if (const int r = RichteAchtBitZweitbilderEin(true, false))
            return r;
        int r = FuehreBlockAusNach(1002, bild);
        // Both blocks are needed: 1001 leads up to 16 bits and 1003 back down. If either is
        // inactive, the result is what block 1002 left in bild, and block 1000 is not run.
        if (Aktiv(1001) && Aktiv(1003)) {
            if (Bereitstellen(eigenePuffer.bayerArbeitsbild, bild->rows, bild->columns))
                return 6;
            referenzen.bm16.eingabe = &eigenePuffer.bayerArbeitsbild;
            // Block 1002 has already run on bild when this setup takes place, so an error returned
            // here does not mean that the image is unchanged.
            if (const int e = RichteBayerZweitbildEin())
                return e;
            r += FuehrePipelineBMI1I2Aus();
            r += FuehreBlockAusNach(1000, &eigenePuffer.bayerArbeitsbild);
            r += FuehrePipelineBMI2I1Aus();
        }
        return r;
    });
}

// Fast 8-bit Bayer into 8-bit RGB through block 13000.
int BildEntwicklungInterface1::ProcessingFast(I1Matrix* ein, C3I1Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesseEin[2] = {ein->rows, ein->columns};
        const int groesseAus[2] = {aus->rows, aus->columns};
        if (const int r = PruefeEntwicklung(groesseEin, groesseAus))
            return r;
        referenzen.bm8.eingabe = ein;
        referenzen.rgb8.eingabe = aus;
        if (!Aktiv(1001))
            return 1;
        // The conversion is fixed, so the entry tests block 13000 itself and does not ask
        // HoleUmwandlungsArt. There is no zoom redirection either; the result goes straight into
        // aus.
        if (!Aktiv(13000))
            return UngeeigneteUmwandlung();
        if (const int r = UpdateLuts())
            return r;
        if (const int r = AchtBitStart())
            return r;
        if (const int r = RichteAchtBitZweitbilderEin(true, false))
            return r;
        if (const int r = RichteBayerZweitbildEin())
            return r;
        int r = FuehreBlockAusNach(1002, ein);
        r += FuehrePipelineBMI1I2Aus();
        if (Aktiv(1000))
            r += FuehrePipelineBMI2Aus();
        // Kind 2 stands for block 13000, the same mapping as in EntwickleNachCI1.
        r += FuehreBMRGBUmwandlungAus(2);
        timeTable->AddEntry(0, "ProcessingFast End");
        return r;
    });
}

// Fast 16-bit Bayer into 8-bit RGB through block 13000.
int BildEntwicklungInterface1::ProcessingFast(I2Matrix* ein, C3I1Matrix* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("ProcessingFast Start");
        const int groesseEin[2] = {ein->rows, ein->columns};
        const int groesseAus[2] = {aus->rows, aus->columns};
        if (const int r = PruefeEntwicklung(groesseEin, groesseAus))
            return r;
        referenzen.bm16.eingabe = ein;
        referenzen.rgb8.eingabe = aus;
        // Only the conversion is mandatory here. The input already has 16 bits, so block 1001
        // plays no part, and block 1000 is left out when inactive.
        if (!Aktiv(13000))
            return UngeeigneteUmwandlung();
        if (const int r = RichteBayerZweitbildEin())
            return r;
        int r = Aktiv(1000) ? FuehrePipelineBMI2Aus() : 0;
        r += FuehreBMRGBUmwandlungAus(2);
        timeTable->AddEntry(0, "ProcessingFast End");
        return r;
    });
}

// Fast 16-bit Bayer into 16-bit RGB through block 12000.
int BildEntwicklungInterface1::ProcessingFast(I2Matrix* ein, C3I2Matrizen* aus)
{
    return Abgesichert([&] {
        BeginneEntwicklung("Processing Start");
        const int groesseEin[2] = {ein->rows, ein->columns};
        const int groesseAus[2] = {aus->rows, aus->columns};
        if (const int r = PruefeEntwicklung(groesseEin, groesseAus))
            return r;
        referenzen.bm16.eingabe = ein;
        referenzen.rgb16.eingabe = aus;
        if (!Aktiv(12000))
            return UngeeigneteUmwandlung();
        if (const int r = RichteBayerZweitbildEin())
            return r;
        // Both roles can share aus because this path does not run block 2000 after the conversion,
        // so no separate second image is set up.
        referenzen.rgb16.zweit = referenzen.rgb16.aktuell = aus;
        int r = Aktiv(1000) ? FuehrePipelineBMI2Aus() : 0;
        // Kind 1 stands for block 12000, whose activity was tested above.
        return r + FuehreBMRGBUmwandlungAus(1);
    });
}

// Building blocks of the entry points: run start, pipeline activity, image roles and
// copy-backs, zoom redirection.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"
#include "general/bildalgorithmeninterface1.h"

namespace {

// Brings a pipeline's result back into ziel when it ended in the spare; ziel is current after.
template <class Bild, class Kopie>
int Zurueck(BildRollen<Bild>& rollen, Bild* ziel, Kopie kopie)
{
    // Nothing to do when no image is current or the pipeline already ended in ziel.
    if (!rollen.aktuell || rollen.aktuell == ziel)
        return 0;
    const int r = kopie(rollen.aktuell, ziel);
    // The image that held the result becomes the spare, so the two roles stay distinct. This
    // happens even when the copy reports an error; its code is returned.
    rollen.zweit = rollen.aktuell;
    rollen.aktuell = ziel;
    return r;
}

}  // namespace

// Must come before an entry point sets its images, because it clears the image roles. The time
// table is cleared before the label is added, otherwise the label would be lost.
void BildEntwicklungInterface1::BeginneLauf(const char* label, int& zaehler)
{
    referenzen.Loesche();
    bloecke.b9000[0] = 0;
    timeTable->Clear();
    timeTable->AddEntry(0, label);
    ZaehleLaufWeiter(zaehler);
}

// Counts the active stages of the pipeline behind id; one is enough.
bool BildEntwicklungInterface1::Aktiv(int id)
{
    int n = 0;
    ZaehleAktiveStufen(&n, bloecke.pipelines[parameterbloecke::PipelineIndex(id)]);
    return n > 0;
}

// Number of stages that need a second image. The set-up methods below allocate a spare when it is
// above zero, and RichteRGBRollenEin also uses its parity.
int BildEntwicklungInterface1::Zweitbildstufen(int id)
{
    int n = 0;
    ZaehleZweitbildStufen(&n, bloecke.pipelines[parameterbloecke::PipelineIndex(id)]);
    return n;
}

// Maps a block id to its pipeline; an unknown id gives -1 and runs nothing.
int BildEntwicklungInterface1::FuehreBlockAus(int id)
{
    switch (id) {
    case 1000: return FuehrePipelineBMI2Aus();
    case 1001: return FuehrePipelineBMI1I2Aus();
    case 1002: return FuehrePipelineBMI1Aus();
    case 1003: return FuehrePipelineBMI2I1Aus();
    case 2000: return FuehrePipelineRGBI2Aus();
    case 2001: return FuehrePipelineRGBCI1Aus();
    case 10000: return FuehrePipelineScanAus();
    case 14000: return FuehrePipelineRGBI2CI1Aus();
    default: return -1;
    }
}

// Expects bm16.eingabe to be set, on the 8-bit path by AchtBitStart. If the spare cannot be
// provided it returns 6 before aktuell is assigned.
int BildEntwicklungInterface1::RichteBayerZweitbildEin()
{
    I2Matrix* ein = referenzen.bm16.eingabe;
    if (Zweitbildstufen(1000) > 0) {
        if (Bereitstellen(eigenePuffer.bayerZweitbild, ein->rows, ein->columns))
            return 6;
        referenzen.bm16.zweit = &eigenePuffer.bayerZweitbild;
    }
    referenzen.bm16.aktuell = ein;
    return 0;
}

int BildEntwicklungInterface1::RichteRGBRollenEin(C3I2Matrizen* r)
{
    const int n = Zweitbildstufen(2000);
    BildRollen<C3I2Matrizen>& rgb = referenzen.rgb16;
    if (n == 0) {
        // Without exchanging stages both roles name r, so reading and writing meet in the same
        // image.
        rgb.aktuell = rgb.zweit = r;
        return 0;
    }
    if (Bereitstellen(arbeitsbilder.rgbZweitbild, r->rows, r->columns))
        return 6;
    // The conversion and each of the n stages exchange once, so the result ends in r.
    rgb.aktuell = n % 2 ? r : &arbeitsbilder.rgbZweitbild;
    // With n = 1 the conversion writes the spare and the stage writes r. With n = 2 the conversion
    // writes r, the first stage the spare and the second r again. A stage that exchanges without
    // being counted would leave the result in the spare.
    rgb.zweit = n % 2 ? &arbeitsbilder.rgbZweitbild : r;
    return 0;
}

// Makes the 8-bit input current and provides a 16-bit work image of the same size as input of the
// 16-bit chain, so that chain needs no special case for 8-bit sources.
int BildEntwicklungInterface1::AchtBitStart()
{
    I1Matrix* ein = referenzen.bm8.eingabe;
    referenzen.bm8.aktuell = ein;
    if (Bereitstellen(eigenePuffer.bayerArbeitsbild, ein->rows, ein->columns))
        return 6;
    referenzen.bm16.eingabe = &eigenePuffer.bayerArbeitsbild;
    return 0;
}

// The flags tell which spares the caller's path can use. A requested Bayer spare needs
// bm8.aktuell, an RGB spare needs rgb8.eingabe, so those roles must be set first.
int BildEntwicklungInterface1::RichteAchtBitZweitbilderEin(bool bayer, bool rgb)
{
    if (bayer && Zweitbildstufen(1002) > 0) {
        const I1Matrix* b = referenzen.bm8.aktuell;
        if (Bereitstellen(eigenePuffer.bayer8Zweitbild, b->rows, b->columns))
            return 6;
        referenzen.bm8.zweit = &eigenePuffer.bayer8Zweitbild;
    }
    if (rgb && Zweitbildstufen(2001) > 0) {
        const C3I1Matrix* aus = referenzen.rgb8.eingabe;
        // The spare takes over alpha state and format too, because after an exchange it stands in
        // for the output image.
        if (Bereitstellen(eigenePuffer.rgb8Zweitbild, aus->rows, aus->columns, aus->alphaState, aus->format))
            return 6;
        referenzen.rgb8.zweit = &eigenePuffer.rgb8Zweitbild;
    }
    return 0;
}

// Runs the block and then makes sure its result lies in ziel. The block must run first, since its
// exchanges decide which image is current. The return value is the sum of both codes, so a
// non-zero value need not be a single error code.
int BildEntwicklungInterface1::FuehreBlockAusNach(int id, I2Matrix* ziel)
{
    const int r = FuehreBlockAus(id);
    return r + Zurueck(referenzen.bm16, ziel, [&](I2Matrix* q, I2Matrix* z) { return algorithmen->BildCopy(q, z); });
}

int BildEntwicklungInterface1::FuehreBlockAusNach(int id, I1Matrix* ziel)
{
    const int r = FuehreBlockAus(id);
    return r + Zurueck(referenzen.bm8, ziel, [&](I1Matrix* q, I1Matrix* z) { return algorithmen->BildCopyI1(q, z); });
}

int BildEntwicklungInterface1::FuehreBlockAusNach(int id, C3I2Matrizen* ziel)
{
    const int r = FuehreBlockAus(id);
    return r + Zurueck(referenzen.rgb16, ziel,
                       [&](C3I2Matrizen* q, C3I2Matrizen* z) { return algorithmen->BildCopyEbenen(q, z); });
}

int BildEntwicklungInterface1::FuehreBlockAusNach(int id, C3I1Matrix* ziel)
{
    const int r = FuehreBlockAus(id);
    return r + Zurueck(referenzen.rgb8, ziel,
                       [&](C3I1Matrix* q, C3I1Matrix* z) { return algorithmen->BildCopyC3I1(q, z); });
}

// With exactly one zoom stage the development goes into a work image of the given source size, and
// aus is remembered as the zoom's target. Otherwise aus is returned unchanged. fehler is written
// on failure alone, so the caller has to preset it.
C3I2Matrizen* BildEntwicklungInterface1::ZoomUmleitung(C3I2Matrizen* aus, int rows, int columns, int* fehler)
{
    int n = 0;
    ZaehleZoomStufen(&n, bloecke.pipelines[parameterbloecke::PipelineIndex(2000)]);
    if (n != 1)
        return aus;
    if (Bereitstellen(arbeitsbilder.rgbZoomQuelle, rows, columns)) {
        *fehler = 6;
        return aus;
    }
    // Set after the buffer exists, so a failed allocation leaves no zoom target behind.
    referenzen.rgb16.zoomZiel = aus;
    return &arbeitsbilder.rgbZoomQuelle;
}

// Same redirection for the 8-bit pipeline; the work image also takes alpha state and format from
// aus.
C3I1Matrix* BildEntwicklungInterface1::ZoomUmleitung(C3I1Matrix* aus, int rows, int columns, int* fehler)
{
    int n = 0;
    ZaehleZoomStufen(&n, bloecke.pipelines[parameterbloecke::PipelineIndex(2001)]);
    if (n != 1)
        return aus;
    if (Bereitstellen(arbeitsbilder.ci1ZoomQuelle, rows, columns, aus->alphaState, aus->format)) {
        *fehler = 6;
        return aus;
    }
    referenzen.rgb8.zoomZiel = aus;
    return &arbeitsbilder.ci1ZoomQuelle;
}

// Entry points that merge, cut, shrink or zoom images, and the scan output size.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"
#include "developmentfacade/abgesichert.h"
#include "general/bildalgorithmeninterface1.h"

namespace {

// Runs the merge of several shots into one RGB image, and the cut, shrink and zoom of a single
// image. ProcessingScan checks its arguments, points the shared image roles and the four scan
// planes at their buffers, then runs the mosaic, scan and RGB pipelines in that order. Cut and
// shrink share Schneide, while the zooms share Zoome. The pipelines and zoom stages get no images
// as arguments; they find them through members such as referenzen, so these must be set before a
// stage runs.
constexpr int kCut = 80;
constexpr int kShrink = 83;

// Half the difference, made even towards zero.
int Mitte(int ein, int aus)
{
    // From 101 to 94 the half difference is 3 and the result 2; from 94 to 101 it is -3 and the
    // result -2.
    const int d = (ein - aus) / 2;
    return d - d % 2;
}

}  // namespace

// A block of 2 and an input of 3000 rows give 2 * 1501 = 3002 rows.
int BildEntwicklungInterface1::HoleAusgabeGroesse(const int* ein, int* aus)
{
    aus[0] = bloecke.b11000[0] * (ein[0] / 2 + 1);
    aus[1] = bloecke.b11000[1] * (ein[1] / 2 + 1);
    return 0;
}

int BildEntwicklungInterface1::ProcessingScan(int anzahl, I2Matrix** bilder, C3I2Matrizen* aus)
{
    if (anzahl < 1 || !bilder || !aus)
        return 2;
    for (int i = 0; i < anzahl; ++i)
        if (!bilder[i])
            return 2;
    return Abgesichert([&] {
        BeginneLauf("ProcessingScan Start", bloecke.b9001[0]);
        ProcessingPrm();
        referenzen.rgb16.eingabe = aus;
        // The assembly later reads bilder[i] itself, so a block-1000 stage that exchanges images
        // would leave its result where the assembly does not look.
        if (!Aktiv(10000) || Zweitbildstufen(1000) > 0)
            return 1;
        scanAnzahl = anzahl;
        // Only the pointer is kept, so the caller's array and shots must outlive the scan stages.
        scanBilder = bilder;
        // The scan stages write the current image and each block-2000 stage exchanges once.
        const int n = Zweitbildstufen(2000);
        BildRollen<C3I2Matrizen>& rgb = referenzen.rgb16;
        rgb.aktuell = rgb.zweit = aus;
        if (n > 0) {
            if (Bereitstellen(arbeitsbilder.rgbZweitbild, aus->rows, aus->columns))
                return 6;
            // The start buffer is chosen so that the last exchange ends in aus. With n = 3 the
            // path is work image, aus, work image, aus; with n = 2 it is aus, work image, aus.
            rgb.aktuell = n % 2 ? &arbeitsbilder.rgbZweitbild : aus;
            rgb.zweit = n % 2 ? aus : &arbeitsbilder.rgbZweitbild;
        }
        C3I2Matrizen* c = rgb.aktuell;
        if (Bereitstellen(eigenePuffer.zweitesGruen, c->rows, c->columns))
            return 6;
        // Planes 0, 1 and 3 are views into the current image, so the stages fill it directly. The
        // second green has no place in a three-plane image and gets its own buffer, prepared
        // before it is taken over here.
        scanEbenen[0] = I2Matrix{c->rows, c->columns, c->planes[0]};
        scanEbenen[1] = I2Matrix{c->rows, c->columns, c->planes[1]};
        scanEbenen[2] = eigenePuffer.zweitesGruen;
        scanEbenen[3] = I2Matrix{c->rows, c->columns, c->planes[2]};
        int r = 0;
        if (Aktiv(1000)) {
            // Every shot starts from the same black level; the mean of what they leave counts.
            const int schwarz = bloecke.b6000[0];
            long long summe = 0;
            for (int i = 0; i < anzahl; ++i) {
                bloecke.b6000[0] = schwarz;
                referenzen.bm16.eingabe = referenzen.bm16.aktuell = bilder[i];
                r += FuehrePipelineBMI2Aus();
                summe += bloecke.b6000[0];
            }
            // Adding anzahl / 2 rounds to the nearest value: 64, 65 and 65 sum to 194, and 195 / 3
            // gives 65. The scan balance reads this level, so it must be set before the scan
            // pipeline.
            bloecke.b6000[0] = static_cast<int>((summe + anzahl / 2) / anzahl);
        }
        r += FuehrePipelineScanAus();
        if (Aktiv(2000))
            r += FuehrePipelineRGBI2Aus();
        return r;
    });
}

int BildEntwicklungInterface1::Schneide(const C3I2Matrizen* ein, C3I2Matrizen* aus, const int* groesse,
                                        const int* versatz)
{
    // The same pointer for source and target selects the shrink in place; different pointers
    // select the copy.
    const bool schrumpfen = ein == aus;
    BeginneLauf(schrumpfen ? "ProcessingShrink Start" : "ProcessingCut Start", bloecke.b9001[0]);
    int* eintrag = BeginneLogEintrag(schrumpfen ? kShrink : kCut, 0, 2);
    eintrag[3] = 0;
    const int zeilen = ein->planeRows, spalten = ein->planeColumns;
    int start[2] = {Mitte(zeilen, groesse[0]), Mitte(spalten, groesse[1])};
    // A given offset replaces the centred start as it is and is not made even.
    if (versatz) {
        start[0] = versatz[0];
        start[1] = versatz[1];
    }
    // The 64-bit sum keeps a large offset plus size from overflowing. The end must be tested too:
    // a target 3 rows too large still gets start 0 from Mitte. A misfit returns 3, and its log
    // entry is still closed.
    const bool passt = start[0] >= 0 && start[1] >= 0 && std::int64_t{start[0]} + groesse[0] <= zeilen &&
                       std::int64_t{start[1]} + groesse[1] <= spalten;
    int r = 3;
    if (passt) {
        r = schrumpfen ? algorithmen->BildShrink(start, aus, groesse) : algorithmen->BildCopyBereichEbenen(start, ein, aus);
        HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    }
    BeendeLogEintrag(eintrag, r);
    return r;
}

// The cut size is read from aus, so its planes must have their dimensions before the call.
int BildEntwicklungInterface1::ProcessingCut(const C3I2Matrizen* ein, C3I2Matrizen* aus, const int* versatz)
{
    return Abgesichert([&] {
        const int groesse[2] = {aus->planeRows, aus->planeColumns};
        return Schneide(ein, aus, groesse, versatz);
    });
}

int BildEntwicklungInterface1::ProcessingShrink(C3I2Matrizen* bild, const int* groesse, const int* versatz)
{
    return Abgesichert([&] { return Schneide(bild, bild, groesse, versatz); });
}

// Zoom entries: no parameter preparation, no check, no call-log entry.
template <class Bild>
int BildEntwicklungInterface1::Zoome(BildRollen<Bild>& rollen, Bild* ein, Bild* aus,
                                     int (BildEntwicklungInterface1::*stufe)(int))
{
    return Abgesichert([&] {
        BeginneLauf("Processing Start", bloecke.b9001[0]);
        // The stage receives only a number, so rollen must be the role set of the image type that
        // stufe works on.
        rollen.eingabe = rollen.aktuell = ein;
        rollen.zoomZiel = aus;
        return (this->*stufe)(-1);
    });
}

int BildEntwicklungInterface1::Processing(C3I1Matrix* ein, C3I1Matrix* aus)
{
    return Zoome(referenzen.rgb8, ein, aus, &BildEntwicklungInterface1::ProcessingRGBC1_ZoomTransformation);
}

int BildEntwicklungInterface1::Processing(C3I2Matrizen* ein, C3I2Matrizen* aus)
{
    return Zoome(referenzen.rgb16, ein, aus, &BildEntwicklungInterface1::ProcessingRGB_ZoomTransformation);
}

int BildEntwicklungInterface1::Processing(I2Matrix* ein, I2Matrix* aus)
{
    return Zoome(referenzen.bm16, ein, aus, &BildEntwicklungInterface1::ProcessingI2_ZoomTransformation);
}

int BildEntwicklungInterface1::Processing(I1Matrix* ein, I1Matrix* aus)
{
    return Zoome(referenzen.bm8, ein, aus, &BildEntwicklungInterface1::ProcessingI1_ZoomTransformation);
}

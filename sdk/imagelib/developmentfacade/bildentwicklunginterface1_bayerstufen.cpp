// Serial Bayer stages: interpolation, shading, defect and flickering-pixel correction,
// median filters, and the stages that choose among other stages.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "developmentfacade/ersterfehler.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

namespace {

// Capacity for the interpolation facade's defect block 503.
constexpr int kBlock503 = 64;
// The demosaicing a frame too small for the chosen version's border falls back to.
constexpr int kKleinbildVersion = 2018;

}  // namespace

void BildEntwicklungInterface1::HaengeZeitTabelleAn(const CTimeTable* t)
{
    if (t)
        timeTable->Append(t);
}

int BildEntwicklungInterface1::ProcessingBM_RGB_I2_Interpolation(int a)
{
    I2Matrix* ein = referenzen.bm16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 2;
    CBereich_Offset bereich;
    bereich.SetMitOffset(0, 0, ein->columns - 1, ein->rows - 1, bloecke.b6000[3]);
    I2Matrix ebenen[3];
    for (int i = 0; i < 3; ++i)
        ebenen[i] = I2Matrix{aus->rows, aus->columns, aus->planes[i]};
    auto passt = [&](int version) {
        const int w = interpolation->HoleRandbreite(QuirmInterpolationsInterface1::FarbinterpolationsVersion(version));
        return 2 * w + 2 < ein->columns - 1 && 2 * w + 2 < ein->rows - 1;
    };
    int r = 0;
    // A frame too small for the version's border is still demosaiced, with the single pass
    // whose border is the narrowest; only a frame too small for that one is copied.
    if (!passt(a)) {
        a = kKleinbildVersion;
        r = 3;
    }
    if (passt(a)) {
        const int lauf = QuirmInterpolationsInterface1::FarbinterpolationsVersion(a);
        if (interpolation->FuehreFarbinterpolationAus(a, &bereich, ein, &ebenen[0], &ebenen[1], &ebenen[2], nullptr,
                                                      nullptr, nullptr) != 0)
            r = 4;
        HaengeZeitTabelleAn(interpolation->HoleZeitTabelle(lauf));
        HaengeZeitTabelleAn(interpolation->HoleZeitTabelle2(lauf));
    } else {
        for (I2Matrix& ebene : ebenen)
            algorithmen->BildCopy(ein, &ebene);
        timeTable->AddEntry(1, "Copy ProcessingBM_RGB_I2_Interpolation ");
        r = 3;
    }
    referenzen.rgb16.Tausche();
    return r;
}

int BildEntwicklungInterface1::Schattiere(int art, bool achtBit)
{
    I2Matrix* bild16 = referenzen.bm16.aktuell;
    I1Matrix* bild8 = referenzen.bm8.aktuell;
    if (achtBit ? !bild8 : !bild16)
        return 2;
    const int groesse[2] = {achtBit ? bild8->rows : bild16->rows, achtBit ? bild8->columns : bild16->columns};
    if (art & 1)
        BereiteSchwarzreferenzVor(groesse);
    if (art & 2)
        BereiteWeissreferenzVor(groesse);
    // Black and white without the white gains cannot run; with only them it runs the white shading.
    const bool schwarz = (art & 1) && schwarzVorbereitet && (art == 1 || weissVorbereitet);
    const bool weiss = (art & 2) && weissVorbereitet;
    if (!schwarz && !weiss) {
        bloecke.b6000[5] = -1;
        return 2;
    }
    const I2Matrix s = vorbereiteteSchwarzreferenz.Ansicht();
    const I2Matrix w = vorbereiteteWeissgewichte.Ansicht();
    const int maximum = bloecke.b6000[2];
    const int schwarzwert = bloecke.b6000[0];
    int r = 2;
    if (maximum >= 1) {
        int e = 0;
        if (schwarz && weiss)
            e = achtBit ? algorithmen->BlackWhiteShading(maximum, schwarzwert, bild8, &s, &w)
                        : algorithmen->BlackWhiteShading2(maximum, schwarzwert, bild16, &s, &w);
        else if (schwarz)
            e = achtBit ? algorithmen->BlackShading(maximum, schwarzwert, bild8, &s)
                        : algorithmen->BlackShading2(maximum, schwarzwert, bild16, &s);
        else
            e = achtBit ? algorithmen->WhiteShading(maximum, schwarzwert, bild8, &w)
                        : algorithmen->WhiteShading2(maximum, schwarzwert, bild16, &w);
        r = e != 0 ? 1 : 0;
    }
    bloecke.b6000[5] = (schwarz ? 1 : 0) + (weiss ? 2 : 0);
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

int BildEntwicklungInterface1::ProcessingBM_BlackShading(int) { return Schattiere(1, false); }
int BildEntwicklungInterface1::ProcessingBM_WhiteShading(int) { return Schattiere(2, false); }
int BildEntwicklungInterface1::ProcessingBM_BlackWhiteShading(int) { return Schattiere(3, false); }
int BildEntwicklungInterface1::ProcessingBMI1_BlackShading(int) { return Schattiere(1, true); }
int BildEntwicklungInterface1::ProcessingBMI1_WhiteShading(int) { return Schattiere(2, true); }
int BildEntwicklungInterface1::ProcessingBMI1_BlackWhiteShading(int) { return Schattiere(3, true); }

int BildEntwicklungInterface1::ProcessingBM_ShadingNachTyp(int a)
{
    switch (bloecke.b4000[7]) {
    case 0: return 0;
    case 1: return ProcessingBM_BlackShading(a);
    case 2: return ProcessingBM_WhiteShading(a);
    case 3: return ProcessingBM_BlackWhiteShading(a);
    default: return 2;
    }
}

int BildEntwicklungInterface1::ProcessingBMI1_ShadingNachTyp(int a)
{
    switch (bloecke.b4000[7]) {
    case 0: return 0;
    case 1: return ProcessingBMI1_BlackShading(a);
    case 2: return ProcessingBMI1_WhiteShading(a);
    case 3: return ProcessingBMI1_BlackWhiteShading(a);
    default: return 2;
    }
}

int BildEntwicklungInterface1::ProcessingBM_BlemishKorrektur(int a)
{
    I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild)
        return 2;
    const int groesse[2] = {bild->rows, bild->columns};
    ErsterFehler fehler;
    fehler << AktualisiereBlemishListe(groesse);
    if (defektGeometrie.vorbereitet) {
        int ints[kBlock503] = {};
        double doubles[kBlock503] = {};
        fehler << interpolation->HoleParameter(503, ints, doubles);
        ints[0] = bloecke.b4000[5];
        ints[1] = bloecke.b4000[6];
        fehler << interpolation->SetzeParameter(503, ints, doubles);
        fehler << interpolation->FuehreBlemishKorrekturAus(a, bild, &arbeitsDefektliste);
        HaengeZeitTabelleAn(interpolation->HoleZeitTabelle(a));
    }
    return fehler.wert;
}

int BildEntwicklungInterface1::ProcessingBM_BlinkerKorrektur(int a)
{
    I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild)
        return 2;
    const int schwelle = bloecke.b4000[15];
    if (schwelle < 0 || schwelle > bloecke.b6000[4]) {
        timeTable->AddEntry(2, "BlinkerDummy");
        return 0;
    }
    ErsterFehler fehler;
    int ints[kBlock503] = {};
    double doubles[kBlock503] = {};
    fehler << interpolation->HoleParameter(503, ints, doubles);
    ints[0] = 0;
    ints[1] = 0;
    fehler << interpolation->SetzeParameter(503, ints, doubles);
    fehler << interpolation->BlinkerSucheUndKorrektur(a, bild);
    HaengeZeitTabelleAn(interpolation->HoleZeitTabelle(a));
    return fehler.wert;
}

namespace {

// Median of the current image when the exposure reaches the threshold; else the dummy entry.
template <class Filter>
int Median(int schwelle, int belichtung, I2Matrix* bild, CTimeTable* tabelle, const char* dummy, Filter filter)
{
    if (!bild)
        return 2;
    if (schwelle < 0 || schwelle > belichtung) {
        tabelle->AddEntry(2, dummy);
        return 0;
    }
    return filter(bild);
}

}  // namespace

int BildEntwicklungInterface1::ProcessingBM_ImxMedianFilter(int)
{
    return Median(bloecke.b4000[24], bloecke.b6000[4], referenzen.bm16.aktuell, timeTable, "BM IMXMedian",
                  [&](I2Matrix* b) {
                      const int e = algorithmen->IMXMedianBayer(b);
                      HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
                      return e;
                  });
}

int BildEntwicklungInterface1::ProcessingI2_ImxMedianFilter(int)
{
    return Median(bloecke.b4000[24], bloecke.b6000[4], referenzen.bm16.aktuell, timeTable, "IMXMedian",
                  [&](I2Matrix* b) {
                      const int e = algorithmen->IMXMedian(b);
                      HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
                      return e;
                  });
}

int BildEntwicklungInterface1::ProcessingBM_WhiteCorrection2(int a)
{
    const int modus = bloecke.b4000[8];
    if (modus == 1) {
        if (versionen[29] < 0)
            WaehleFunktionsVersion(29, 0);
        return ProcessingBM_WhiteCorrectionTint(a);
    }
    if (modus == 0 && versionen[30] < 0)
        WaehleFunktionsVersion(30, 0);
    return ProcessingBM_WhiteCorrectionRGB(a);
}

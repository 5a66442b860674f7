// Bayer LUT, black offset and the changes of sample width between 8 and 16 bits.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/ersterfehler.h"
#include "general/bildalgorithmeninterface1.h"

int BildEntwicklungInterface1::ProcessingBM_LutTransformation(int a)
{
    if (const int r = UpdateLutsBM())
        return r;
    I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild || !luts.bayer.werte)
        return 2;
    const int r = algorithmen->LookUpTransformation2Streifen(luts.bayer.laenge, luts.bayer.werte, bild, a);
    if (bloecke.b4000[11]) {
        bloecke.b6000[1] = luts.gammaSrgb;
        bloecke.b6000d[3] = luts.gammaWert;
        bloecke.b6000[2] = luts.bayer.werte[luts.bayer.laenge];
    }
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

int BildEntwicklungInterface1::ProcessingBM_OffsetKorrektur(int)
{
    I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild)
        return 2;
    const int r = algorithmen->GrauwertAdditionI2(-bloecke.b6000[0], bild);
    bloecke.b6000[0] = 0;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

int BildEntwicklungInterface1::ProcessingBM_I1I2_Convertierung(int)
{
    I1Matrix* ein = referenzen.bm8.aktuell;
    I2Matrix* aus = referenzen.bm16.aktuell;
    if (!ein || !aus)
        return 2;
    const int k = BreitenShift(bloecke.b4000[2]);
    const int r = algorithmen->BildKonvertierungI1NachI2(ein, aus, k);
    bloecke.b6000[2] = bloecke.b4000[2];
    bloecke.b6000[0] = static_cast<int>(static_cast<unsigned>(bloecke.b6000[0]) << k);
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

int BildEntwicklungInterface1::ProcessingBM_I2I1_Convertierung(int)
{
    I2Matrix* ein = referenzen.bm16.aktuell;
    I1Matrix* aus = referenzen.bm8.aktuell;
    if (!ein || !aus)
        return 2;
    const int k = BreitenShift(bloecke.b4000[2]);
    const int r = algorithmen->BildKonvertierungI2NachI1(ein, aus, k);
    bloecke.b6000[2] = 255;
    bloecke.b6000[0] >>= k;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

void BildEntwicklungInterface1::AktualisiereKurve256()
{
    if (luts.kurveMaximum != bloecke.b4000[2] || !luts.kurve256)
        ErzeugeKurve256(bloecke.b4000[2]);
}

int BildEntwicklungInterface1::ProcessingBM_I1I2_ConvertierungMitWlut(int)
{
    I1Matrix* ein = referenzen.bm8.aktuell;
    I2Matrix* aus = referenzen.bm16.aktuell;
    if (!ein || !aus)
        return 2;
    AktualisiereKurve256();
    if (!luts.kurve256)
        return 6;
    const int r =
        algorithmen->BildKonvertierungI1MitLut(ein, aus, reinterpret_cast<const std::uint16_t*>(luts.kurve256));
    bloecke.b6000[2] = bloecke.b4000[2];
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

int BildEntwicklungInterface1::FarbTransformationI1I2(int a, bool mitKurve)
{
    I1Matrix* ein = referenzen.bm8.aktuell;
    I2Matrix* aus = referenzen.bm16.aktuell;
    if (!ein || !aus)
        return 2;
    ErsterFehler fehler;
    if (mitKurve) {
        AktualisiereKurve256();
        if (!luts.kurve256)
            return 6;
        fehler << farbtransformation->FarbTransformationBM8MitEingangsLut(
            ein, aus, bloecke.b4000[3], bloecke.b4000[2], reinterpret_cast<const std::uint16_t*>(luts.kurve256),
            bloecke.b4000d, bloecke.b6000[0], a);
    } else {
        fehler << farbtransformation->FarbTransformationBM8(ein, aus, bloecke.b4000[3], bloecke.b4000[2],
                                                            bloecke.b4000d, bloecke.b6000[0], a);
    }
    for (int i = 0; i < 3; ++i)
        bloecke.b6000d[i] = 1.0;
    HoleFunktionsStaerke(10, &bloecke.b6000[9]);
    HoleFunktionsStaerke(9, &bloecke.b6000[10]);
    bloecke.b6000[2] = bloecke.b4000[2];
    bloecke.b6000[0] = 0;
    HaengeZeitTabelleAn(farbtransformation->HoleZeitTabelle());
    return fehler.wert;
}

int BildEntwicklungInterface1::ProcessingBM_I1I2_FtMitWeissOffset(int a) { return FarbTransformationI1I2(a, false); }
int BildEntwicklungInterface1::ProcessingBM_I1I2_FtMitWlutWeissOffset(int a) { return FarbTransformationI1I2(a, true); }

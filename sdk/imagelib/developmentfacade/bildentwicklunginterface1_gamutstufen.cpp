// Offset, gamut and line-noise stages of the current image.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/ersterfehler.h"
#include "developmentfacade/stufenhilfen.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

using B = BildEntwicklungInterface1;
using stufenhilfen::Bits;
using stufenhilfen::Ebenen;

namespace {

// The interpolation facade's line-noise parameters.
constexpr int kLinienrauschen = 23001;
// Size of both arrays handed to HoleParameter, which must not write more values than this into
// either.
constexpr int kParameterWerte = 64;

}  // namespace

int B::ProcessingRGB_OffsetKorrektur(int a)
{
    C3I2Matrizen* bild = referenzen.rgb16.aktuell;
    if (!bild)
        return 2;
    I2Matrix p[3];
    Ebenen(*bild, p);
    // Goes in as the current b6000[0] and comes back as the amount to take off it. If 64 goes in
    // and 16 comes back, b6000[0] becomes 48.
    int v = bloecke.b6000[0];
    const int r = interpolation->FuehreRGBDynamikAus(a, &v, &p[0], &p[1], &p[2]);
    bloecke.b6000[0] -= v;
    HaengeZeitTabelleAn(interpolation->HoleAlgorithmenZeitTabelle(a));
    return r;
}

int B::ProcessingRGB_LutTransformationColorGamut(int a)
{
    if (bloecke.b4000[26] < 1)
        return 0;
    // The table has to be current before its length and values are passed on below. With a
    // headroom below 1 neither table nor image is touched.
    if (const int r = UpdateLutCG())
        return r;
    C3I2Matrizen* bild = referenzen.rgb16.aktuell;
    if (!bild)
        return 2;
    I2Matrix p[3];
    Ebenen(*bild, p);
    const int r = farbtransformation->KorrigiereFarbGamut(&p[0], &p[1], &p[2], luts.gamut.laenge, luts.gamut.werte, a);
    HaengeZeitTabelleAn(farbtransformation->HoleZeitTabelle());
    return r;
}

// Shifts the samples by the gamut headroom h (vorzeichen +1) or back (-1).
int B::VerschiebeUmReserve(int vorzeichen)
{
    const int h = bloecke.b4000[26];
    if (h < 1)
        return 0;
    C3I2Matrizen* bild = referenzen.rgb16.aktuell;
    if (!bild)
        return 2;
    const int d = vorzeichen * h;
    const int r = algorithmen->GrauwertAdditionMitMaximumEbenen(d, bloecke.b6000[2] + d, bild);
    // The maximum and b6000[0] move with the samples so later stages see matching values. With h =
    // 256, a maximum of 4095 and b6000[0] = 64, the way up gives 4351 and 320, and the way back
    // restores 4095 and 64.
    bloecke.b6000[2] += d;
    bloecke.b6000[0] += d;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

// The two stages form a pair, and b4000[26] must not change between them, or the second would not
// undo the first.
int B::ProcessingRGB_AddColorGamut(int) { return VerschiebeUmReserve(1); }
int B::ProcessingRGB_SubColorGamut(int) { return VerschiebeUmReserve(-1); }

int B::Linienrauschen(int a, bool achtBit)
{
    I1Matrix* bild8 = referenzen.bm8.aktuell;
    I2Matrix* bild16 = referenzen.bm16.aktuell;
    if (achtBit ? !bild8 : !bild16)
        return 2;
    ErsterFehler fehler;
    const double x = bloecke.b4000d[15];
    // A value of 0.0 leaves the facade's own setting in force.
    if (x != 0.0) {
        int ints[kParameterWerte] = {};
        double doubles[kParameterWerte] = {};
        // All parameters are read first so that writing back changes doubles[0] alone. Nothing is
        // written if it already matches.
        fehler << interpolation->HoleParameter(kLinienrauschen, ints, doubles);
        if (doubles[0] != x) {
            doubles[0] = x;
            fehler << interpolation->SetzeParameter(kLinienrauschen, ints, doubles);
        }
    }
    const int k = Bits(bloecke.b6000[2]);
    // In and out value: here the filter's result replaces b6000[0], whereas the offset stage
    // subtracts what it gets back.
    int v = bloecke.b6000[0];
    fehler << (achtBit ? interpolation->LNCFilterI1(a, bild8, &v, k, bloecke.b6000d[6])
                       : interpolation->LNCFilterI2(a, bild16, &v, k, bloecke.b6000d[6]));
    bloecke.b6000[0] = v;
    HaengeZeitenAn(StreifenKopie::Interpolation, 0, a);
    return fehler.wert;
}

int B::ProcessingBM_LncTransformationI1(int a) { return Linienrauschen(a, true); }
int B::ProcessingBM_LncTransformationI2(int a) { return Linienrauschen(a, false); }

// Fast interpolations: a development chain of the interpolation facade with the parameters,
// work images and LUTs the facade hands it, serially or with one parameter set per strip.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstring>

using B = BildEntwicklungInterface1;
using Q = QuirmInterpolationsInterface1;

namespace {

// Runs one fast development chain from mosaic to 16-bit or 8-bit RGB, either once over the whole
// image or once per strip. The public stages differ only in the number and the flag they pass to
// SchnellInterpolation. Both ways fetch the chain's parameters, overlay the facade's values and
// hand the set back before running. Afterwards they record the light used and the new state in the
// shared blocks. If no strip run takes place, the serial way does the work.
constexpr int kKettenParameter = 21001;
constexpr int kKettenBasis = 21002;
constexpr int kParameterWerte = 64;

// Room for the chain's border around a too small 8-bit development.
bool ZuKlein(const I2Matrix& ein, int d) { return !(2 * d + 2 < ein.columns && 2 * d + 2 < ein.rows); }

}  // namespace

int B::SchnellInterpolation(int n, int a, bool zwilling)
{
    // 36 and 98 develop to 16 bits, 37 and 97 to 8 bits; 98 and 97 are the forms that set the
    // border values themselves.
    const bool ci1 = n == 37 || n == 97;
    const bool ohneRand = n == 97 || n == 98;
    const int version = a + kKettenBasis;
    const int d = interpolation->HoleEntwicklungsRandbreite(version);
    if (zwilling) {
        int ints[kParameterWerte] = {};
        double doubles[kParameterWerte] = {};
        ZeigerParameter zeiger;
        auto vorher = [&](int) {
            // The order matters: HoleSchnellParameter overwrites only the leading values, and the
            // rest must already hold the chain's own. The strips read these arrays by reference,
            // so this has to be finished before the first strip starts.
            interpolation->HoleParameter(kKettenParameter, ints, doubles);
            interpolation->HoleZeigerParameter(kKettenParameter, &zeiger);
            HoleSchnellParameter(ints, doubles, zeiger.feld);
        };
        auto strip = [&](int i) {
            const int letzter = arbeitsStreifenAnzahl - 1;
            int eigeneInts[kParameterWerte];
            double eigeneDoubles[kParameterWerte];
            // Each strip changes its parameters, so it works on copies instead of the arrays
            // shared by all strips.
            std::copy_n(ints, kParameterWerte, eigeneInts);
            std::copy_n(doubles, kParameterWerte, eigeneDoubles);
            if (ohneRand) {
                // The outer edges get 0 and the inner ones d. Three strips get the pairs 0, d then
                // d, d then d, 0; a single strip gets 0, 0.
                eigeneInts[4] = i == 0 ? 0 : d;
                eigeneInts[5] = i == letzter ? 0 : d;
            }
            // The strip's own work views: pair A for even strips, pair B for odd ones.
            ZeigerParameter eigene = zeiger;
            // The fetched pointers name the facade's whole-image buffers, which strips running
            // side by side would overwrite for each other. The LUT pointers in feld[2] and feld[3]
            // stay shared.
            eigene.feld[0] = &streifenPuffer.bayer[2][i];
            eigene.feld[1] = &streifenPuffer.rgb[1][i];
            Q& q = *interpolationsKopien[i];
            q.SetzeParameter(kKettenParameter, eigeneInts, eigeneDoubles);
            q.SetzeZeigerParameter(kKettenParameter, &eigene);
            I2Matrix* ein = &streifenPuffer.bayer[0][i];
            const int r = ci1 ? q.FuehreBildEntwicklungAus(version, ein, &streifenPuffer.ci1[i])
                              : q.FuehreBildEntwicklungAus2(version, ein, &streifenPuffer.rgb[0][i]);
            streifen.ergebnis[i] = r ? 4 : 0;
        };
        Zwilling z{ci1 ? &B::PruefeStreifenCI1 : &B::PruefeStreifenRGB, nullptr, nullptr, StreifenKopie::Interpolation,
                   false, ci1};
        // Only the forms with borders name a copy-back step; for 98 and 97 zurueck stays null.
        switch (n) {
        case 36: z.teile = &B::TeileStreifenFast, z.zurueck = &B::CopyParallelisierungsBildRGB; break;
        case 98: z.teile = &B::TeileStreifenFastOhneRand; break;
        case 37: z.teile = &B::TeileStreifenFast2, z.zurueck = &B::CopyParallelisierungsBildRGBFast; break;
        default: z.teile = &B::TeileStreifenFast2OhneRand; break;
        }
        const StreifenKoerper vor(vorher);
        int lutFehler = 0;
        // The strips' tables are those of the chain version.
        if (LaufeZwilling(z, version, d, strip, &lutFehler, &vor)) {
            SetzeWeissAngewandt();
            bloecke.b6000d[4] = lichtAuswahl.farbtemperatur;
            bloecke.b6000d[5] = lichtAuswahl.tint;
            SetzeSchnellZustand(ci1);
            // HoleSchnellParameter hands the old b6000[2] to the chain, so the output table's
            // value may replace it only after the run. The 8-bit forms leave it unchanged.
            if (!ci1)
                bloecke.b6000[2] = luts.ausgabe.werte ? luts.ausgabe.werte[luts.ausgabe.laenge] : bloecke.b6000[2];
            return StreifenSumme();
        }
        // Without strips the border form falls back to the chain with borders.
        return SchnellInterpolation(ci1 ? 37 : 36, a, false);
    }
    I2Matrix* ein = referenzen.bm16.eingabe;
    C3I2Matrizen* aus = referenzen.rgb16.eingabe;
    C3I1Matrix* aus8 = referenzen.rgb8.eingabe;
    if (!ein || (ci1 ? !aus8 : !aus))
        return 2;
    // With d = 4, ten rows or columns are too few because 10 < 10 fails; eleven are enough. The
    // output is then blanked and made current, so later stages find defined pixels, and 3 is
    // returned.
    if (ci1 && ZuKlein(*ein, d)) {
        timeTable->AddEntry(1, "Set 0 ProcessingBM_RGB_I2_InterpolationFast2 ");
        if (aus8->pixels)
            std::memset(aus8->pixels, 0,
                        static_cast<std::size_t>(aus8->rows) * aus8->columns * (aus8->alphaState == 2 ? 4 : 3));
        referenzen.rgb8.aktuell = aus8;
        return 3;
    }
    int ints[kParameterWerte] = {};
    double doubles[kParameterWerte] = {};
    ZeigerParameter zeiger;
    interpolation->HoleParameter(kKettenParameter, ints, doubles);
    interpolation->HoleZeigerParameter(kKettenParameter, &zeiger);
    // The work images must have their size before the chain runs, since it receives pointers to
    // them.
    if (const int r = ci1 ? BereiteSchnellPufferCI1() : BereiteSchnellPufferRGB())
        return r;
    HoleSchnellParameter(ints, doubles, zeiger.feld);
    // The whole image has no inner edges, so both border values are 0 here.
    if (ohneRand)
        ints[4] = ints[5] = 0;
    interpolation->SetzeParameter(kKettenParameter, ints, doubles);
    interpolation->SetzeZeigerParameter(kKettenParameter, &zeiger);
    const int r = ci1 ? interpolation->FuehreBildEntwicklungAus(version, ein, aus8)
                      : interpolation->FuehreBildEntwicklungAus2(version, ein, aus);
    HaengeZeitenAn(StreifenKopie::Interpolation, 0, version);
    SetzeWeissAngewandt();
    bloecke.b6000d[4] = lichtAuswahl.farbtemperatur;
    bloecke.b6000d[5] = lichtAuswahl.tint;
    SetzeSchnellZustand(ci1);
    if (!ci1 && luts.ausgabe.werte)
        bloecke.b6000[2] = luts.ausgabe.werte[luts.ausgabe.laenge];
    return r ? 4 : 0;
}

// The last argument only chooses between the serial and the strip run; the result type depends on
// the number alone.
int B::ProcessingBM_RGB_I2_InterpolationFast(int a) { return SchnellInterpolation(36, a, false); }
int B::ProcessingBM_RGB_I2_InterpolationFastParallel(int a) { return SchnellInterpolation(36, a, true); }
int B::ProcessingBM_RGB_I2_InterpolationFastOhneRand(int a) { return SchnellInterpolation(98, a, false); }
int B::ProcessingBM_RGB_I2_InterpolationFastOhneRandParallel(int a) { return SchnellInterpolation(98, a, true); }
int B::ProcessingBM_RGB_I2_InterpolationFast2(int a) { return SchnellInterpolation(37, a, false); }
int B::ProcessingBM_RGB_I2_InterpolationFast2Parallel(int a) { return SchnellInterpolation(37, a, true); }
int B::ProcessingBM_RGB_I2_InterpolationFast2OhneRand(int a) { return SchnellInterpolation(97, a, false); }
int B::ProcessingBM_RGB_I2_InterpolationFast2OhneRandParallel(int a) { return SchnellInterpolation(97, a, true); }

// Zoom stages: the current image of a kind scaled into its zoom target by the ratio of their
// columns, which then becomes the current image.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "general/bildalgorithmeninterface1.h"

#include <numeric>

using B = BildEntwicklungInterface1;

namespace {

// The scaling pair (p, q) = (t / g, c / g) with g the greatest common divisor.
struct Verhaeltnis
{
    int p, q;
};

Verhaeltnis Paar(int ziel, int aktuell)
{
    const int g = std::gcd(ziel, aktuell);
    return {ziel / g, aktuell / g};
}

}  // namespace

template <class Bild, class Skalierung>
int B::Zoom(BildRollen<Bild>& rollen, Skalierung skaliere)
{
    Bild* ziel = rollen.zoomZiel;
    Bild* aktuell = rollen.aktuell;
    if (!ziel)
        return 4;
    // No ratio without columns on both sides.
    if (!aktuell || ziel->columns < 1 || aktuell->columns < 1)
        return 3;
    const Verhaeltnis v = Paar(ziel->columns, aktuell->columns);
    algorithmen->SetzeStreifenAnzahl(streifenAnzahl);
    if (skaliere(v.p, v.q, *aktuell, *ziel))
        return 3;
    rollen.aktuell = ziel;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return 0;
}

int B::ProcessingRGB_ZoomTransformation(int a)
{
    return Zoom(referenzen.rgb16, [&](int p, int q, C3I2Matrizen& ein, C3I2Matrizen& aus) {
        int summe = 0;
        for (int k = 0; k < 3; ++k) {
            const I2Matrix e{ein.rows, ein.columns, ein.planes[k]};
            I2Matrix o{aus.rows, aus.columns, aus.planes[k]};
            summe += algorithmen->PixelVerdopplung(p, q, &e, &o, a);
        }
        return summe;
    });
}

int B::ProcessingBM_ZoomTransformation(int a)
{
    return Zoom(referenzen.bm16, [&](int p, int q, I2Matrix& ein, I2Matrix& aus) {
        return algorithmen->PixelVerdopplung(p, q, &ein, &aus, a);
    });
}

int B::ProcessingI2_ZoomTransformation(int a) { return ProcessingBM_ZoomTransformation(a); }

int B::ProcessingRGBC1_ZoomTransformation(int a)
{
    return Zoom(referenzen.rgb8, [&](int p, int q, C3I1Matrix& ein, C3I1Matrix& aus) {
        return algorithmen->BildSkalierung(p, q, &ein, &aus, a);
    });
}

int B::ProcessingI1_ZoomTransformation(int a)
{
    return Zoom(referenzen.bm8, [&](int p, int q, I1Matrix& ein, I1Matrix& aus) {
        return algorithmen->BildSkalierungI1(p, q, &ein, &aus, a);
    });
}

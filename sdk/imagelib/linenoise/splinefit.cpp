/*
 * Fits a ten-knot line curve to a profile by least squares and rates how well each interval
 * matches. Fit places the knots, sums the normal equations, solves them, and then sweeps the
 * points twice more for residuals and weights. Each sweep restarts at interval 0 and moves only
 * forward, so the abscissae must ascend.
 */
#include "splinefit.h"

#include <cmath>

namespace {

constexpr int kIntervalle = SplineFit::kKnoten - 1;
constexpr double kRand = 0.001;
// One ninth and 0.002 / 9 both assume nine intervals and the margin kRand at each end, so they
// must change together with kKnoten and kRand.
constexpr double kNeuntel = 0.1111111111111111;
constexpr double kZugabe = 0.0002222222222222222;
constexpr double kSchwelle = 2.5;
constexpr double kG = 0.5555555555555556;

} // namespace

void SplineFit::Knoten(std::uint32_t n, double t[kKnoten])
{
    const double x0 = 0.0;
    const double xn = static_cast<double>(n) - 1.0;
    const double h = (xn - x0) * kNeuntel + kZugabe;
    t[0] = x0 - kRand;
    for (int k = 1; k < kKnoten; ++k)
        t[k] = t[k - 1] + h;
}

int SplineFit::Intervall(const double t[kKnoten], double x, int k)
{
    while (k < kIntervalle - 1 && x > t[k + 1])
        ++k;
    return k;
}

int SplineFit::Fit(double f, const double* x, const double* y, std::uint32_t n, double* residuals, double* weights)
{
    double* r = results.Resize(3 * n);
    if (r == nullptr && n != 0)
        return -4;
    factor = f;
    double* w = workspace.Resize(90);
    if (w == nullptr)
        return -4;
    double* diag = w;            // 10
    double* neben = w + 10;      // 9
    double* rechts = w + 20;     // 10
    double* werte = w + 30;      // 10
    double* quadrate = w + 40;   // 9
    double* anzahl = w + 50;     // 9
    for (int i = 0; i < 60; ++i)
        w[i] = 0.0;
    double t[kKnoten];
    Knoten(n, t);

    int k = 0;
    for (std::uint32_t p = 0; p < n; ++p) {
        k = Intervall(t, x[p], k);
        const double d = t[k + 1] - t[k];
        // a and b are the shares of the two knots around the point and sum to 1. A point touches
        // only neighbouring knots, which keeps the system tridiagonal; halfway between them it
        // adds 0.25 to both diagonal entries and to neben.
        const double a = (t[k + 1] - x[p]) / d;
        const double b = (x[p] - t[k]) / d;
        diag[k] += a * a;
        diag[k + 1] += b * b;
        neben[k] += a * b;
        rechts[k] += a * y[p];
        rechts[k + 1] += b * y[p];
    }
    // Tridiagonal elimination from knot 0 to 9 without pivoting, then back substitution.
    for (int m = 1; m < kKnoten; ++m) {
        const double q = neben[m - 1] / diag[m - 1];
        diag[m] -= q * neben[m - 1];
        rechts[m] -= q * rechts[m - 1];
    }
    werte[kKnoten - 1] = rechts[kKnoten - 1] / diag[kKnoten - 1];
    for (int m = kKnoten - 2; m >= 0; --m)
        werte[m] = (rechts[m] - neben[m] * werte[m + 1]) / diag[m];

    double* angepasst = r;
    double* steigung = r + n;
    double* fehler = r + 2 * n;
    k = 0;
    for (std::uint32_t p = 0; p < n; ++p) {
        k = Intervall(t, x[p], k);
        const double d = t[k + 1] - t[k];
        angepasst[p] = werte[k] * (t[k + 1] - x[p]) / d + werte[k + 1] * (x[p] - t[k]) / d;
        steigung[p] = (werte[k + 1] - werte[k]) / d;
        const double e = angepasst[p] - y[p];
        residuals[p] = e;
        quadrate[k] += e * e;
        anzahl[k] += 1.0;
    }
    const double grenze = kSchwelle * f;
    const double g = kG * f;
    k = 0;
    for (std::uint32_t p = 0; p < n; ++p) {
        k = Intervall(t, x[p], k);
        // anzahl[k] is at least 1 here, since this very point was counted in the same interval.
        const double e = std::sqrt(quadrate[k] / anzahl[k]);
        fehler[p] = e;
        double gewicht = 1.0;
        if (!(e < grenze)) {
            // The weight falls smoothly from 1 at the limit. For f = 2 the limit is 5 and g is
            // 1.111, so an error of 10 gives 1.111 / 6.111 = 0.18.
            gewicht = g / (e - grenze + g);
            // Written as a negation so that NaN also becomes 0, which happens for f = 0 and a
            // perfect fit (0 / 0).
            if (!(gewicht >= 0.0))
                gewicht = 0.0;
        }
        weights[p] = gewicht;
    }
    return 0;
}

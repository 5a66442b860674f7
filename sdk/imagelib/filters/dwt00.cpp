/*
 * Splits a signal level by level into approximation and detail halves and rebuilds it in the
 * opposite order. The base class owns the buffers, the length handling and the level loops; the
 * derived classes supply a single analysis and synthesis step. Lengths that are no power of two
 * take a detour through erweitert and ergebnis. The transforms return 0 whether or not they wrote
 * anything, so only Bereit() and the length tell.
 */
#include "dwt00.h"

#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Smallest k with 2^k >= n: 6 and 8 both give 3. Up to kMaxLaenge it is at most 13, so 2^k still
// fits the work buffers.
int Exponent(int n)
{
    int k = 0;
    while ((1 << k) < n)
        ++k;
    return k;
}
} // namespace

DWT00::DWT00()
    : puffer1(new (std::nothrow) double[kMaxLaenge]), puffer2(new (std::nothrow) double[kMaxLaenge]),
      erweitert(new (std::nothrow) double[kMaxLaenge]), ergebnis(new (std::nothrow) double[kMaxLaenge])
{
}

DWT00::~DWT00()
{
    delete[] puffer1;
    delete[] puffer2;
    delete[] erweitert;
    delete[] ergebnis;
}

int DWT00::Verschraenke(int m, const double* a, const double* b, double* aus)
{
    for (int i = 0; i < m; ++i)
    {
        aus[2 * i] = a[i];
        aus[2 * i + 1] = b[i];
    }
    return 0;
}

// Each level writes its details to their final place in aus and passes its approximations on in a
// buffer. For k = 3 the step m = 8 fills aus[4..7] and puffer1[0..3], then the closing step fills
// aus[0..3]. ein must not overlap aus: details are stored while the input is still being read.
int DWT00::VorwaertsPotenz(int k, const double* ein, double* aus)
{
    if (k < 2 || !Bereit())
        return 0;
    const double* aktuell = ein;
    double* ziel = puffer1;
    for (int m = 1 << k; m >= 8; m /= 2)
    {
        Analyseschritt(m, aktuell, ziel, aus + m / 2);
        aktuell = ziel;
        // Source and target must differ, because DWT01 reads x[0] and x[1] again for its last
        // pair, after s[0] has been stored.
        ziel = ziel == puffer1 ? puffer2 : puffer1;
    }
    Analyseschritt(4, aktuell, aus, aus + 2);
    return 0;
}

int DWT00::RueckwaertsPotenz(int k, const double* koeffizienten, double* aus)
{
    if (k < 2 || !Bereit())
        return 0;
    const int n = 1 << k;
    // Step m overwrites only aus[0..m-1], and its details at m/2 .. m-1 are interleaved into
    // puffer1 first; that is what permits working in place. It also limits 2^k to kMaxLaenge.
    for (int m = 4; m <= n; m *= 2)
        Syntheseschritt(m, m == 4 ? koeffizienten : aus, koeffizienten + m / 2, aus);
    return 0;
}

int DWT00::Vorwaerts(int n, const double* ein, double* aus)
{
    if (n < 4 || n > kMaxLaenge || !Bereit())
        return 0;
    const int k = Exponent(n);
    const int f = 1 << k;
    if (f == n)
        return VorwaertsPotenz(k, ein, aus);
    std::memcpy(erweitert, ein, sizeof(double) * static_cast<unsigned>(n));
    // n = 6 gives f = 8, with samples 6 and 7 copied from 5 and 4. As f < 2n, the mirrored index
    // never drops below 0.
    for (int j = 0; n + j < f; ++j)
        erweitert[n + j] = ein[n - 1 - j];
    VorwaertsPotenz(k, erweitert, ergebnis);
    std::memcpy(aus, ergebnis, sizeof(double) * static_cast<unsigned>(n));
    return 0;
}

int DWT00::Rueckwaerts(int n, const double* koeffizienten, double* aus)
{
    if (n < 4 || n > kMaxLaenge || !Bereit())
        return 0;
    const int k = Exponent(n);
    const int f = 1 << k;
    if (f == n)
        return RueckwaertsPotenz(k, koeffizienten, aus);
    std::memcpy(ergebnis, koeffizienten, sizeof(double) * static_cast<unsigned>(n));
    std::memset(ergebnis + n, 0, sizeof(double) * static_cast<unsigned>(f - n));
    RueckwaertsPotenz(k, ergebnis, ergebnis);
    std::memcpy(aus, ergebnis, sizeof(double) * static_cast<unsigned>(n));
    return 0;
}

DWT01::DWT01()
{
    const double w3 = std::sqrt(3.0), nenner = 4.0 * std::sqrt(2.0);
    h[0] = (1 + w3) / nenner;
    h[1] = (3 + w3) / nenner;
    h[2] = (3 - w3) / nenner;
    h[3] = (1 - w3) / nenner;
    // g is h reversed with alternating signs, which makes the step orthogonal, so its inverse is
    // the transpose. gerade and ungerade are the transpose's rows for even and odd samples,
    // ordered to match the interleaved s, d of the previous and the current pair.
    const double gw[4] = {h[3], -h[2], h[1], -h[0]};
    const double ge[4] = {h[2], h[1], h[0], h[3]};
    const double un[4] = {h[3], -h[0], h[1], -h[2]};
    for (int i = 0; i < 4; ++i)
    {
        g[i] = gw[i];
        gerade[i] = ge[i];
        ungerade[i] = un[i];
    }
}

int DWT01::Analyseschritt(int m, const double* x, double* s, double* d)
{
    const int halb = m / 2;
    for (int k = 0; k < halb - 1; ++k)
    {
        const double* p = x + 2 * k;
        s[k] = h[0] * p[0] + h[1] * p[1] + h[2] * p[2] + h[3] * p[3];
        d[k] = g[0] * p[0] + g[1] * p[1] + g[2] * p[2] + g[3] * p[3];
    }
    // Only the last pair wraps around.
    const double a = x[m - 2], b = x[m - 1], c = x[0], e = x[1];
    s[halb - 1] = h[0] * a + h[1] * b + h[2] * c + h[3] * e;
    d[halb - 1] = g[0] * a + g[1] * b + g[2] * c + g[3] * e;
    return 0;
}

int DWT01::Syntheseschritt(int m, const double* s, const double* d, double* x)
{
    const int halb = m / 2;
    Verschraenke(halb, s, d, puffer1);
    const double* w = puffer1;
    for (int k = 0; k < halb; ++k)
    {
        // Sample pair k was covered by windows k - 1 and k; for k = 0 the earlier one is the
        // wrapped last window.
        const int v = k == 0 ? halb - 1 : k - 1;
        const double sv = w[2 * v], dv = w[2 * v + 1], sk = w[2 * k], dk = w[2 * k + 1];
        x[2 * k] = gerade[0] * sv + gerade[1] * dv + gerade[2] * sk + gerade[3] * dk;
        x[2 * k + 1] = ungerade[0] * sv + ungerade[1] * dv + ungerade[2] * sk + ungerade[3] * dk;
    }
    return 0;
}

// Scaled sums and differences of neighbours. kFaktor squared is one half, so the synthesis gives
// (s + d) * kFaktor = x[2k] again, up to rounding.
int DWT02::Analyseschritt(int m, const double* x, double* s, double* d)
{
    for (int k = 0; k < m / 2; ++k)
    {
        s[k] = (x[2 * k] + x[2 * k + 1]) * kFaktor;
        d[k] = (x[2 * k] - x[2 * k + 1]) * kFaktor;
    }
    return 0;
}

int DWT02::Syntheseschritt(int m, const double* s, const double* d, double* x)
{
    const int halb = m / 2;
    Verschraenke(halb, s, d, puffer1);
    for (int k = 0; k < halb; ++k)
    {
        const double sk = puffer1[2 * k], dk = puffer1[2 * k + 1];
        x[2 * k] = (sk + dk) * kFaktor;
        x[2 * k + 1] = (sk - dk) * kFaktor;
    }
    return 0;
}

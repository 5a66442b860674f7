/*
 * Builds its sine, cosine and bit-reversal tables once in the constructor and reuses them for each
 * transform. The row entry points both lead to Gespiegelt, which mirrors the row into the input
 * buffers, transforms these into the output buffers and copies the leading bins out. Those buffers
 * belong to the object, so row calls on one object must not run at the same time; Transformiere
 * only reads the tables and works in the caller's arrays.
 */
#include "filters/fft01.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{

constexpr int kTabelle = 8192;
constexpr double kPi = 3.14159265358979323846;

// Hands out uninitialised memory or null; it must go back through std::free and suits only element
// types that need no construction.
template <class T>
T* Neu(std::size_t n)
{
    return static_cast<T*>(std::malloc(n * sizeof(T)));
}

// Finds the smallest level whose power of two holds n: 5 gives 3, because 4 is too short and 8 is
// enough; 8 also gives 3.
int StufeVon(int n)
{
    if (n < 2 || n > FFT01::kMaxLaenge)
        return -1;
    int stufe = 0;
    while ((1 << stufe) < n)
        ++stufe;
    return stufe;
}

}  // namespace

FFT01::FFT01()
{
    // Kept in a local until everything is filled, because Bereit() tests sinus: an early return
    // must leave that member null.
    double* s = Neu<double>(kTabelle);
    cosinus = Neu<double>(kTabelle);
    reEingang = Neu<double>(kMaxLaenge);
    imEingang = Neu<double>(kMaxLaenge);
    reAusgang = Neu<double>(kMaxLaenge);
    imAusgang = Neu<double>(kMaxLaenge);
    umkehr = Neu<std::uint16_t>(kMaxLaenge);
    if (!s || !cosinus || !reEingang || !imEingang || !reAusgang || !imAusgang || !umkehr) {
        std::free(s);
        return;  // the destructor frees the rest; Bereit() is false
    }
    // Half a turn is enough: the largest index a butterfly asks for is (h - 1) * schritt, which is
    // 8191 at level 14.
    for (int k = 0; k < kTabelle; ++k) {
        s[k] = std::sin(k * kPi / kTabelle);
        cosinus[k] = std::cos(k * kPi / kTabelle);
    }
    for (int i = 0; i < kMaxLaenge; ++i) {
        int r = 0;
        // Bit b moves to place 13 - b, so i = 1 becomes 8192 and i = 3 becomes 12288.
        for (int b = 0; b < kMaxStufe; ++b)
            r |= ((i >> b) & 1) << (kMaxStufe - 1 - b);
        umkehr[i] = static_cast<std::uint16_t>(r);
    }
    sinus = s;
}

FFT01::~FFT01()
{
    std::free(sinus);
    std::free(cosinus);
    std::free(reEingang);
    std::free(imEingang);
    std::free(reAusgang);
    std::free(imAusgang);
    std::free(umkehr);
}

int FFT01::Transformiere(int stufe, const double* reEin, const double* imEin, double* reAus, double* imAus)
{
    if (!Bereit())
        return 2;
    if (stufe < 1 || stufe > kMaxStufe)
        return 1;
    const int n = 1 << stufe;
    // Dropping the low bits turns the 14-bit reversal into one of stufe bits. For stufe 3, index 1
    // reads 8192 >> 11 = 4, and the full order is 0, 4, 2, 6, 1, 5, 3, 7.
    const int verschiebung = kMaxStufe - stufe;
    // Bit-reversed order: the leaves of the even/odd recursion, left to right.
    if (reEin == reAus && imEin == imAus) {
        for (int i = 0; i < n; ++i) {
            const int j = umkehr[i] >> verschiebung;
            // Each pair is met twice, from i and from j; swapping only when j > i keeps the second
            // visit from undoing the first.
            if (j > i) {
                std::swap(reAus[i], reAus[j]);
                std::swap(imAus[i], imAus[j]);
            }
        }
    } else {
        // Copies in permuted order, so here the result arrays must not overlap the inputs: a write
        // would destroy values still to be read.
        for (int i = 0; i < n; ++i) {
            const int j = umkehr[i] >> verschiebung;
            reAus[i] = reEin[j];
            imAus[i] = imEin[j];
        }
    }
    // Length 2: plain sum and difference.
    for (int i = 0; i < n; i += 2) {
        // The factor at this level is 1, so no table is needed. All four values are read first
        // because the results replace them.
        const double er = reAus[i], ei = imAus[i], or_ = reAus[i + 1], oi = imAus[i + 1];
        reAus[i] = er + or_;
        imAus[i] = ei + oi;
        reAus[i + 1] = er - or_;
        imAus[i + 1] = ei - oi;
    }
    // Length 2^l from its even half (first h places) and odd half (next h places).
    for (int l = 2; l <= stufe; ++l) {
        const int laenge = 1 << l;
        const int h = laenge / 2;
        // Table stride for this level: angle 2 pi j / 2^l equals entry j * 2^(14 - l). At l = 3
        // the stride is 2048, and j = 1 gives pi / 4.
        const int schritt = 1 << (kMaxStufe - l);
        for (int basis = 0; basis < n; basis += laenge) {
            double* er = reAus + basis;
            double* ei = imAus + basis;
            double* orr = er + h;
            double* oi = ei + h;
            for (int j = 0; j < h; ++j) {
                const double c = cosinus[j * schritt];
                const double q = sinus[j * schritt];
                // Complex product (c + i q) times the odd value; the plus sign on q is what makes
                // the exponent positive.
                const double tr = c * orr[j] - q * oi[j];
                const double ti = q * orr[j] + c * oi[j];
                const double a = er[j], b = ei[j];
                er[j] = a + tr;
                ei[j] = b + ti;
                orr[j] = a - tr;
                oi[j] = b - ti;
            }
        }
    }
    return 0;
}

int FFT01::Erweitere(int n, const double* re, const double* im)
{
    const int stufe = StufeVon(n);
    if (stufe < 0)
        return -1;
    const int c = 1 << stufe;
    std::memcpy(reEingang, re, static_cast<std::size_t>(n) * sizeof(double));
    // Mirrors with the last value repeated: n = 5 fills places 5, 6, 7 from 4, 3, 2. Since c < 2n,
    // the index never falls below 0.
    for (int i = n; i < c; ++i)
        reEingang[i] = re[2 * n - 1 - i];
    if (im) {
        std::memcpy(imEingang, im, static_cast<std::size_t>(n) * sizeof(double));
        for (int i = n; i < c; ++i)
            imEingang[i] = im[2 * n - 1 - i];
    } else {
        // Must be cleared each time, as the buffer still holds the previous row's imaginary part.
        std::memset(imEingang, 0, static_cast<std::size_t>(c) * sizeof(double));
    }
    return stufe;
}

int FFT01::TransformiereReellGespiegelt(int n, const double* zeile, double* re, double* im)
{
    return Gespiegelt(n, zeile, nullptr, re, im);
}

int FFT01::TransformiereKomplexGespiegelt(int n, const double* reEin, const double* imEin, double* reAus,
                                          double* imAus)
{
    return Gespiegelt(n, reEin, imEin, reAus, imAus);
}

int FFT01::Gespiegelt(int n, const double* reEin, const double* imEin, double* reAus, double* imAus)
{
    if (!Bereit())
        return 2;
    const int stufe = Erweitere(n, reEin, imEin);
    if (stufe < 0)
        return 1;
    // The result can be ignored: Bereit() was checked above and Erweitere yields only levels from
    // 1 to 14.
    Transformiere(stufe, reEingang, imEingang, reAusgang, imAusgang);
    // The caller's arrays are written only after the input was copied and transformed, so they may
    // be the input arrays. The bins belong to the extended length: for n = 5, bin k has frequency
    // k / 8.
    PasseLaengeAn(1 << stufe, n, reAusgang, reAus);
    PasseLaengeAn(1 << stufe, n, imAusgang, imAus);
    return 0;
}

// c takes no part in the copy; the caller guarantees c >= n. memmove lets source and target
// overlap.
int FFT01::PasseLaengeAn(int c, int n, const double* ergebnis, double* aus)
{
    (void)c;
    std::memmove(aus, ergebnis, static_cast<std::size_t>(n) * sizeof(double));
    return 0;
}

/*
 * Computes luminance rows from Bayer, RGB or planar images and maps images to a limited output
 * range with a global or local tone curve. The luminance strip functions run first, each writing
 * its rows and returning their sum. A ToneMappingAuftrag then gets its row tables and parameters,
 * and its kernels run strip by strip, reading the record and writing only the output rows of their
 * own strip. Colour kernels derive one gain per pixel or cell from the luminance and scale its
 * samples through the record's power table.
 */
#include "tonemappingkerne.h"

#include <cstddef>

namespace
{

template <class T>
inline T* Zeile(ZeilenTabelle tabelle, int y)
{
    // The table entry is used as an address as it stands, so it must point to a row aligned for T
    // that stays alive during the run.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(tabelle[y]));
}

// min(r, M) truncated; below 0 or NaN (a negative key) gives 0, never a wrapped value.
template <class T>
inline T Speichere(double r, double M)
{
    // Written as a negated comparison because NaN fails every comparison; r < 0.0 would let it
    // through to the integer conversion.
    if (!(r >= 0.0))
        return 0;
    // The limit is applied before the conversion, since converting a double outside the integer's
    // range is undefined. M must fit T, which SetzeParameter ensures: with M = 255, 300.7 gives
    // 255 and 254.9 gives 254.
    return static_cast<T>(static_cast<std::uint32_t>(r < M ? r : M));
}

template <class T>
inline void Bayerzellen(const T* oben, const T* unten, int W, int phase, T* aus)
{
    // Red at row phase / 2, column phase % 2 of the cell, blue opposite, greens in between.
    const int rz = (phase >> 1) & 1;
    // Phase 1, for example, gives rz = 0 and rs = 1: red is in the upper row at column 1, blue in
    // the lower row at column 0, and the greens are at upper column 0 and lower column 1.
    const int rs = phase & 1;
    const T* rot = rz ? unten : oben;
    const T* blau = rz ? oben : unten;
    for (int j = 0; j < W / 2; ++j) {
        const int c = 2 * j;
        const std::uint32_t r = rot[c + rs];
        const std::uint32_t b = blau[c + 1 - rs];
        const std::uint32_t g = static_cast<std::uint32_t>(rot[c + 1 - rs]) + blau[c + rs];
        // The weights, with green counted twice, add up to 32768. The largest 16-bit sum is 65535
        // * 32768 = 2147450880, which exceeds a signed 32-bit int but fits the unsigned type used
        // here.
        aus[j] = static_cast<T>((9617u * g + 9798u * r + 3736u * b) >> 15);
    }
}

template <class T>
inline void Ebenenzeile(const T* r, const T* g, const T* b, int W, T* aus)
{
    for (int x = 0; x < W; ++x)
        aus[x] = static_cast<T>((4899u * r[x] + 9617u * g[x] + 1868u * b[x]) >> 14);
}

template <class T>
inline void Rgbzeile(const T* p, int W, T* aus, int reihenfolge)
{
    // Green stays in the middle, so only the outer two samples swap: a nonzero order reads red
    // from p[2] and blue from p[0].
    const int ir = reihenfolge == 0 ? 0 : 2;
    for (int x = 0; x < W; ++x, p += 3)
        aus[x] = static_cast<T>((4899u * p[ir] + 9617u * p[1] + 1868u * p[2 - ir]) >> 14);
}

template <class T>
inline double Summe(const T* zeile, int W)
{
    std::uint64_t s = 0;
    for (int x = 0; x < W; ++x)
        s += zeile[x];
    // Lossless: even a row of the largest int width with 16-bit samples sums to less than 2^47,
    // well within the 53 bits of a double.
    return static_cast<double>(s);
}

// The denominator of the global or local curve.
template <bool lokal>
inline double Nenner(double L, double A, double k)
{
    if (!lokal)
        return L + k;
    // Where the pixel equals its window mean, the logarithms cancel and the global denominator L +
    // k remains. For A = 200 and L = 100 the extra term is ln(2) * 200, about 138.6, so a pixel
    // darker than its surroundings comes out darker than with the global curve. A mean of 0
    // removes the term, because the finite table entry is multiplied by 0.
    return ((LogTabelle[static_cast<std::size_t>(A)] - LogTabelle[static_cast<std::size_t>(L)]) * A + k) + L;
}

template <class T, bool lokal>
void Grau(const ToneMappingAuftrag& a, int s)
{
    const Streifen st = StreifenGrenzen(a.hoehe, s, a.streifen);
    for (int y = st.erste; y < st.ende; ++y) {
        const T* p = Zeile<const T>(a.luminanz, y);
        // Global kernels leave the mean table unread, so it may be null for them.
        const T* m = lokal ? Zeile<const T>(a.mittel, y) : nullptr;
        T* o = Zeile<T>(a.aus, y);
        for (int x = 0; x < a.breite; ++x) {
            const double v = p[x];
            // Zero is answered before the division, as with k = 0 the global curve would compute 0
            // / 0. Otherwise the result is M * v / (v + k) in the global case: M = 255, v = 100
            // and k = 100 give 127.5, stored as 127.
            o[x] = v == 0.0 ? T(0) : Speichere<T>(a.M * v / Nenner<lokal>(v, lokal ? m[x] : 0.0, a.k), a.M);
        }
    }
}

// Gain of a pixel or cell with luminance L (> 0) and window mean A.
template <bool lokal>
inline double Verstaerkung(const ToneMappingAuftrag& a, const double* P, double L, double A)
{
    // Multiplied by P[e], this gives the curve value of L times (e / L)^g for a nonzero sample e.
    // A sample equal to L thus gets the grey result, and exponent 0 gives all samples of a pixel
    // the same value. L must not be 0; the callers sort that case out first.
    return a.M * L / (Nenner<lokal>(L, A, a.k) * P[static_cast<std::size_t>(L)]);
}

template <class T, bool lokal>
void Bayer(const ToneMappingAuftrag& a, int s)
{
    const double* P = a.potenz.get();
    Streifen st = StreifenGrenzen(a.hoehe, s, a.streifen);
    // Both bounds are rounded down to even rows so that no cell is split. Neighbouring strips
    // share the same bound and still join up: 10 rows in 4 strips have bounds 0, 3, 5, 8, 10,
    // which become 0, 2, 4, 8, 10. Luminance strips divide the cell rows instead and can end
    // elsewhere, so all of them must be finished before the first tone strip starts.
    st.erste &= ~1;
    st.ende &= ~1;
    for (int y = st.erste; y < st.ende; y += 2) {
        const T* l = Zeile<const T>(a.luminanz, y / 2);
        const T* m = lokal ? Zeile<const T>(a.mittel, y / 2) : nullptr;
        const T* e0 = Zeile<const T>(a.ein, y);
        const T* e1 = Zeile<const T>(a.ein, y + 1);
        T* o0 = Zeile<T>(a.aus, y);
        T* o1 = Zeile<T>(a.aus, y + 1);
        for (int j = 0; j < a.breite / 2; ++j) {
            const int c = 2 * j;
            const double L = l[j];
            if (L == 0.0) {
                o0[c] = o0[c + 1] = o1[c] = o1[c + 1] = 0;
                continue;
            }
            // All four samples of a cell share this gain, which is why the kernel needs no Bayer
            // phase.
            const double G = Verstaerkung<lokal>(a, P, L, lokal ? m[j] : 0.0);
            o0[c] = Speichere<T>(G * P[e0[c]], a.M);
            o0[c + 1] = Speichere<T>(G * P[e0[c + 1]], a.M);
            o1[c] = Speichere<T>(G * P[e1[c]], a.M);
            o1[c + 1] = Speichere<T>(G * P[e1[c + 1]], a.M);
        }
    }
}

template <class T, bool lokal>
void Rgb(const ToneMappingAuftrag& a, int s)
{
    const double* P = a.potenz.get();
    const Streifen st = StreifenGrenzen(a.hoehe, s, a.streifen);
    for (int y = st.erste; y < st.ende; ++y) {
        const T* l = Zeile<const T>(a.luminanz, y);
        const T* m = lokal ? Zeile<const T>(a.mittel, y) : nullptr;
        const T* e = Zeile<const T>(a.ein, y);
        T* o = Zeile<T>(a.aus, y);
        for (int x = 0; x < a.breite; ++x, e += 3, o += 3) {
            const double L = l[x];
            if (L == 0.0) {
                o[0] = o[1] = o[2] = 0;
                continue;
            }
            // The gain is the same for all three samples, so the channel order matters only when
            // the luminance is formed.
            const double G = Verstaerkung<lokal>(a, P, L, lokal ? m[x] : 0.0);
            o[0] = Speichere<T>(G * P[e[0]], a.M);
            o[1] = Speichere<T>(G * P[e[1]], a.M);
            o[2] = Speichere<T>(G * P[e[2]], a.M);
        }
    }
}

template <class T, bool lokal>
void Ebenen(const ToneMappingAuftrag& a, int s)
{
    const double* P = a.potenz.get();
    const Streifen st = StreifenGrenzen(a.hoehe, s, a.streifen);
    for (int y = st.erste; y < st.ende; ++y) {
        const T* l = Zeile<const T>(a.luminanz, y);
        const T* m = lokal ? Zeile<const T>(a.mittel, y) : nullptr;
        // Row addresses are looked up once per row; the inner loop then pairs each input plane
        // with the output plane of the same index.
        const T* e[3] = {Zeile<const T>(a.ebene1, y), Zeile<const T>(a.ebene2, y), Zeile<const T>(a.ebene3, y)};
        T* o[3] = {Zeile<T>(a.aus1, y), Zeile<T>(a.aus2, y), Zeile<T>(a.aus3, y)};
        for (int x = 0; x < a.breite; ++x) {
            const double L = l[x];
            if (L == 0.0) {
                o[0][x] = o[1][x] = o[2][x] = 0;
                continue;
            }
            const double G = Verstaerkung<lokal>(a, P, L, lokal ? m[x] : 0.0);
            for (int k = 0; k < 3; ++k)
                o[k][x] = Speichere<T>(G * P[e[k][x]], a.M);
        }
    }
}

// Runs kernel K for the record's sample size.
#define KESTRIX_TONE_KERN(NAME, KERN, LOKAL)                                                                           \
    void ToneMappingAuftrag::NAME(int s) const                                                                         \
    {                                                                                                                  \
        if (samplegroesse == 2)                                                                                        \
            KERN<std::uint16_t, LOKAL>(*this, s);                                                                      \
        else                                                                                                           \
            KERN<std::uint8_t, LOKAL>(*this, s);                                                                       \
    }

}  // namespace

// The end of strip s uses the same formula as the start of strip s + 1, so strips neither overlap
// nor leave gaps. With more strips than rows some are empty: 2 rows in 4 strips give [0, 1), [1,
// 1), [1, 2), [2, 2). The index s is not checked and must lie in 0..T - 1.
Streifen StreifenGrenzen(int n, int s, int T)
{
    if (n <= 0 || T <= 0)
        return {0, 0};
    const double q = static_cast<double>(n) / T;
    return {static_cast<int>(s * q + 0.5), static_cast<int>((s + 1) * q + 0.5)};
}

void LuminanzZeilenpaarBayer16(const std::uint16_t* oben, const std::uint16_t* unten, int W, int phase,
                               std::uint16_t* aus)
{
    Bayerzellen(oben, unten, W, phase, aus);
}

void LuminanzZeilenpaarBayer8(const std::uint8_t* oben, const std::uint8_t* unten, int W, int phase, std::uint8_t* aus)
{
    Bayerzellen(oben, unten, W, phase, aus);
}

void LuminanzZeileEbenen16(const std::uint16_t* r, const std::uint16_t* g, const std::uint16_t* b, int W,
                           std::uint16_t* aus)
{
    Ebenenzeile(r, g, b, W, aus);
}

void LuminanzZeileEbenen8(const std::uint8_t* r, const std::uint8_t* g, const std::uint8_t* b, int W, std::uint8_t* aus)
{
    Ebenenzeile(r, g, b, W, aus);
}

void LuminanzZeileRgb16(const std::uint16_t* pixel, int W, std::uint16_t* aus, int reihenfolge)
{
    Rgbzeile(pixel, W, aus, reihenfolge);
}

void LuminanzZeileRgb8(const std::uint8_t* pixel, int W, std::uint8_t* aus, int reihenfolge)
{
    Rgbzeile(pixel, W, aus, reihenfolge);
}

double ZeilenSumme8(const std::uint8_t* zeile, int W)
{
    return Summe(zeile, W);
}

double ZeilenSumme16(const std::uint16_t* zeile, int W)
{
    return Summe(zeile, W);
}

// Each call resets its sum, so strips running in parallel need a separate sum variable each, to be
// added up afterwards.
void LuminanzBayerStreifen(ZeilenTabelle ein, ZeilenTabelle lum, int W, int H, int phase, int samplegroesse, int s,
                           int T, double& summe)
{
    summe = 0.0;
    if (W < 0)
        W = 0;
    const Streifen st = StreifenGrenzen(H > 0 ? H / 2 : 0, s, T);
    for (int i = st.erste; i < st.ende; ++i) {
        if (samplegroesse == 2) {
            std::uint16_t* l = Zeile<std::uint16_t>(lum, i);
            // Cell row i comes from image rows 2i and 2i + 1. With H = 5 there are two cell rows,
            // and image row 4 is not read.
            LuminanzZeilenpaarBayer16(Zeile<const std::uint16_t>(ein, 2 * i), Zeile<const std::uint16_t>(ein, 2 * i + 1),
                                      W, phase, l);
            summe += ZeilenSumme16(l, W / 2);
        } else {
            std::uint8_t* l = Zeile<std::uint8_t>(lum, i);
            LuminanzZeilenpaarBayer8(Zeile<const std::uint8_t>(ein, 2 * i), Zeile<const std::uint8_t>(ein, 2 * i + 1), W,
                                     phase, l);
            summe += ZeilenSumme8(l, W / 2);
        }
    }
}

void LuminanzRgbStreifen(ZeilenTabelle ein, ZeilenTabelle lum, int W, int H, int samplegroesse, int s, int T,
                         int reihenfolge, double& summe)
{
    summe = 0.0;
    if (W < 0)
        W = 0;
    const Streifen st = StreifenGrenzen(H, s, T);
    for (int y = st.erste; y < st.ende; ++y) {
        if (samplegroesse == 2) {
            std::uint16_t* l = Zeile<std::uint16_t>(lum, y);
            LuminanzZeileRgb16(Zeile<const std::uint16_t>(ein, y), W, l, reihenfolge);
            summe += ZeilenSumme16(l, W);
        } else {
            std::uint8_t* l = Zeile<std::uint8_t>(lum, y);
            LuminanzZeileRgb8(Zeile<const std::uint8_t>(ein, y), W, l, reihenfolge);
            summe += ZeilenSumme8(l, W);
        }
    }
}

void LuminanzEbenenStreifen(ZeilenTabelle r, ZeilenTabelle g, ZeilenTabelle b, ZeilenTabelle lum, int W, int H,
                            int samplegroesse, int s, int T, double& summe)
{
    summe = 0.0;
    if (W < 0)
        W = 0;
    const Streifen st = StreifenGrenzen(H, s, T);
    for (int y = st.erste; y < st.ende; ++y) {
        if (samplegroesse == 2) {
            std::uint16_t* l = Zeile<std::uint16_t>(lum, y);
            LuminanzZeileEbenen16(Zeile<const std::uint16_t>(r, y), Zeile<const std::uint16_t>(g, y),
                                  Zeile<const std::uint16_t>(b, y), W, l);
            summe += ZeilenSumme16(l, W);
        } else {
            std::uint8_t* l = Zeile<std::uint8_t>(lum, y);
            LuminanzZeileEbenen8(Zeile<const std::uint8_t>(r, y), Zeile<const std::uint8_t>(g, y),
                                 Zeile<const std::uint8_t>(b, y), W, l);
            summe += ZeilenSumme8(l, W);
        }
    }
}

// Stores only the pointers, so the tables must outlive the run. These input and output tables
// serve the grey, Bayer and RGB kernels, though grey reads luminanz instead of ein; the planar
// kernels use those set by SetzeEbenen.
void ToneMappingAuftrag::SetzeZeilen(ZeilenTabelle e, ZeilenTabelle l, ZeilenTabelle m, ZeilenTabelle a)
{
    ein = e;
    luminanz = l;
    mittel = m;
    aus = a;
}

// The output tables arrive in the order 2, 3, 1. All parameters have the same type, so passing
// them as 1, 2, 3 compiles and mixes up the planes.
void ToneMappingAuftrag::SetzeEbenen(ZeilenTabelle e1, ZeilenTabelle e2, ZeilenTabelle e3, ZeilenTabelle l,
                                     ZeilenTabelle m, ZeilenTabelle a2, ZeilenTabelle a3, ZeilenTabelle a1)
{
    ebene1 = e1;
    ebene2 = e2;
    ebene3 = e3;
    luminanz = l;
    mittel = m;
    aus2 = a2;
    aus3 = a3;
    aus1 = a1;
}

// Must run before any colour kernel, because the power table handle is null until then, and not
// while strips of this record are running, since it replaces values they read.
void ToneMappingAuftrag::SetzeParameter(int b, int h, int groesse, int maximum, double mw, double schl, double ex,
                                        int t)
{
    breite = b > 0 ? b : 0;
    hoehe = h > 0 ? h : 0;
    samplegroesse = groesse;
    mittelwert = mw;
    schluessel = schl;
    exponent = ex;
    streifen = t < 1 ? 1 : t;
    k = mw * schl;
    const int oben = groesse == 2 ? 65535 : 255;
    // Capping at the sample type's largest value lets the kernels store any result up to M: 300
    // with 8-bit samples becomes 255.
    M = maximum < 0 ? 0.0 : static_cast<double>(maximum > oben ? oben : maximum);
    // The record keeps this handle, so the raw pointer taken by the kernels stays valid while the
    // record holds it.
    potenz = BerechnePotenzTabelle(ex);
}

// The sample size selects one type for input, luminance, mean and output rows alike, so all tables
// of a record must hold samples of that size.
KESTRIX_TONE_KERN(GlobalGrau, Grau, false)
KESTRIX_TONE_KERN(LokalGrau, Grau, true)
KESTRIX_TONE_KERN(GlobalBayer, Bayer, false)
KESTRIX_TONE_KERN(LokalBayer, Bayer, true)
KESTRIX_TONE_KERN(GlobalRgb, Rgb, false)
KESTRIX_TONE_KERN(LokalRgb, Rgb, true)
KESTRIX_TONE_KERN(GlobalEbenen, Ebenen, false)
KESTRIX_TONE_KERN(LokalEbenen, Ebenen, true)

#undef KESTRIX_TONE_KERN

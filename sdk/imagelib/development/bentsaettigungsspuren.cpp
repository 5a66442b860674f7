#include "bentsaettigungsspuren.h"

#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstdlib>

namespace
{

using spuren::IV;
using spuren::kSpuren;
using Z = const std::uint16_t*;

// Steps of a block: the work rows of a block stay in the first-level cache.
constexpr int kBlockSchritte = 256;

// One step (T = std::int32_t, a sample read as it is) or eight (T = IV, every second sample).
template <class T>
struct Art;

template <>
struct Art<std::int32_t>
{
    static std::int32_t Lade(Z p) { return *p; }
    static std::int32_t Lade(const std::int32_t* p) { return *p; }
    static void Speichere(std::int32_t* p, std::int32_t v) { *p = v; }
};

template <>
struct Art<IV>
{
    [[gnu::always_inline]] static IV Lade(Z p) { return spuren::Gerade(p); }
    [[gnu::always_inline]] static IV Lade(const std::int32_t* p) { return spuren::Acht(p); }
    [[gnu::always_inline]] static void Speichere(std::int32_t* p, IV v) { spuren::SpeichereAcht(p, v); }
};

template <class T>
[[gnu::always_inline]] inline T Min(T a, T b)
{
    return a < b ? a : b;
}

template <class T>
[[gnu::always_inline]] inline T Max(T a, T b)
{
    return a > b ? a : b;
}

template <class T>
[[gnu::always_inline]] inline T Betrag(T v)
{
    return v < 0 ? -v : v;
}

template <class T>
[[gnu::always_inline]] inline T Faktor(T v, std::int32_t f)
{
    return (v * f) >> 10;
}

// Colour-minus-green difference shrunk toward zero by t.
template <class T>
[[gnu::always_inline]] inline T Schrumpfe(T d, T t)
{
    return d > 0 ? Max<T>(d - t, T{} + 0) : Min<T>(d + t, T{} + 0);
}

// Green-green difference of the green site at column pointer z against its diagonal mean (a and
// b the rows above and below at the same column).
template <class T>
[[gnu::always_inline]] inline T GruenDifferenz(Z a, Z z, Z b)
{
    using A = Art<T>;
    return Betrag<T>((A::Lade(a - 1) + A::Lade(a + 1) + A::Lade(b - 1) + A::Lade(b + 1) - 4 * A::Lade(z)) >> 3);
}

// A row's rows y - 2 .. y + 2 and its walk.
struct Reihen
{
    Z a2, a, z, b, b2;
};

// The green-green differences of step k (colour site x) into the work rows at index i.
template <class T>
[[gnu::always_inline]] inline void GruenDifferenzen(const Reihen& r, int x, std::int32_t* akt, std::int32_t* oben,
                                                   std::int32_t* unten, int i)
{
    const int gx = x + 1;
    Art<T>::Speichere(akt + i, GruenDifferenz<T>(r.a + gx, r.z + gx, r.b + gx));
    Art<T>::Speichere(oben + i, GruenDifferenz<T>(r.a2 + gx + 1, r.a + gx + 1, r.z + gx + 1));
    Art<T>::Speichere(unten + i, GruenDifferenz<T>(r.z + gx + 1, r.b + gx + 1, r.b2 + gx + 1));
}

// Green interpolated at the colour site c of row z (white-balanced) and the colour minus it.
template <class T>
[[gnu::always_inline]] inline void GruenUndDifferenz(const BKontext& k, const Reihen& r, bool erweitert,
                                                    std::int32_t f, int c, std::int32_t* gruen,
                                                    std::int32_t* differenz)
{
    using A = Art<T>;
    const T s4 = A::Lade(r.a + c) + A::Lade(r.b + c) + A::Lade(r.z + c - 1) + A::Lade(r.z + c + 1);
    T g;
    if (erweitert) {
        const T k8 = A::Lade(r.a + c - 2) + A::Lade(r.a + c + 2) + A::Lade(r.b + c - 2) + A::Lade(r.b + c + 2) +
                     A::Lade(r.a2 + c - 1) + A::Lade(r.a2 + c + 1) + A::Lade(r.b2 + c - 1) + A::Lade(r.b2 + c + 1);
        g = Faktor<T>(Min<T>(Max<T>(((10 * s4 - k8) >> 5) - k.schwarz, T{} + 0), T{} + k.maximum), k.f[1]);
    } else {
        g = Faktor<T>((s4 >> 2) - k.schwarz, k.f[1]);
    }
    A::Speichere(gruen + (c >> 1), g);
    A::Speichere(differenz + (c >> 1), Faktor<T>(A::Lade(r.z + c) - k.schwarz, f) - g);
}

// Matrix, limits 0 .. maximum: the table indices of one pixel, channel c at ziel[c x block + i].
template <class T>
[[gnu::always_inline]] inline void Indizes(const BKontext& k, T r, T g, T b, std::int32_t* ziel, int i)
{
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
        const T v = (k.k[3 * c] * r + k.k[3 * c + 1] * g + k.k[3 * c + 2] * b) >> 10;
        Art<T>::Speichere(ziel + c * kBlockSchritte + i, Min<T>(Max<T>(v, T{} + 0), T{} + k.maximum));
    }
}

// Step i of a block (colour site x, green site x + 1): the tables' indices of both pixels, the
// colour pixel's three channels from ziel, the green pixel's after them. akt, oben, unten: the
// block's green-green differences, entry i + 2 this step's, i + 1 the step before it.
template <class T>
[[gnu::always_inline]] inline void Schritt(const BKontext& k, const BDifferenzZeile& q, const Reihen& r, int x,
                                           const std::int32_t* akt, const std::int32_t* oben,
                                           const std::int32_t* unten, int i, std::int32_t* ziel)
{
    using A = Art<T>;
    const T M = T{} + k.maximum;
    const int gx = x + 1;
    const T g = A::Lade(r.z + gx);
    const T dia = A::Lade(r.a + gx - 1) + A::Lade(r.a + gx + 1) + A::Lade(r.b + gx - 1) + A::Lade(r.b + gx + 1);
    T sGruen;  // smoothed green of the green site, black subtracted
    if (q.erweitert) {
        const T a4 = A::Lade(r.z + gx - 2) + A::Lade(r.z + gx + 2) + A::Lade(r.a2 + gx) + A::Lade(r.b2 + gx);
        const T d4 = A::Lade(r.a2 + gx - 2) + A::Lade(r.a2 + gx + 2) + A::Lade(r.b2 + gx - 2) + A::Lade(r.b2 + gx + 2);
        sGruen = Min<T>(Max<T>(((44 * g + 8 * dia - 2 * a4 - d4) >> 6) - k.schwarz, T{} + 0), M);
    } else {
        sGruen = ((4 * g + dia) >> 3) - k.schwarz;
    }
    const T dAkt = A::Lade(akt + i + 2), dLinks = A::Lade(akt + i + 1), dLinks2 = A::Lade(akt + i);
    const T dObenN = A::Lade(oben + i + 2), dOben = A::Lade(oben + i + 1);
    const T dUntenN = A::Lade(unten + i + 2), dUnten = A::Lade(unten + i + 1);
    const std::int32_t fg = k.f[1];
    T tFarbe, tGruen;
    if (q.erweitert) {
        tFarbe = Faktor<T>((dOben + 4 * dAkt + dUnten + dLinks + dLinks2) >> 3, fg);
        tGruen = Faktor<T>((dObenN + 4 * dAkt + dUntenN + dOben + dUnten) >> 3, fg);
    } else {
        tFarbe = Faktor<T>((dOben + dUnten + dLinks + dAkt) >> 2, fg);
        tGruen = Faktor<T>((dOben + dObenN + dUnten + dUntenN) >> 2, fg);
    }
    // The kept differences: the row's own at x and x + 2, the other rows' at x - 1 and x + 1.
    const int jx = x >> 1, lo = (x - 1) >> 1, hi = lo + 1;
    const std::int32_t *da = q.differenz[0], *d0 = q.differenz[1], *db = q.differenz[2];
    const T gHier = A::Lade(q.gruen + jx);
    const T eigen = A::Lade(d0 + jx);
    const T anders = (A::Lade(da + lo) + A::Lade(da + hi) + A::Lade(db + lo) + A::Lade(db + hi)) >> 2;
    const T zeile = (eigen + A::Lade(d0 + jx + 1)) >> 1;
    const T spalte = (A::Lade(da + hi) + A::Lade(db + hi)) >> 1;
    const T vz = Min<T>(gHier + Schrumpfe<T>(eigen, tFarbe), M), vs = Min<T>(gHier + Schrumpfe<T>(anders, tFarbe), M);
    Indizes<T>(k, q.zeileRot ? vz : vs, Min<T>(gHier, M), q.zeileRot ? vs : vz, ziel, i);
    const T gGruen = Faktor<T>(sGruen, fg);
    const T wz = Min<T>(gGruen + Schrumpfe<T>(zeile, tGruen), M), ws = Min<T>(gGruen + Schrumpfe<T>(spalte, tGruen), M);
    Indizes<T>(k, q.zeileRot ? wz : ws, Min<T>(gGruen, M), q.zeileRot ? ws : wz, ziel + 3 * kBlockSchritte, i);
}

}  // namespace

// The bounds of every lane value: samples minus the black level lie within S = 65535 + |black|,
// clipped greens within the maximum; a white factor's product of such a value must fit, which
// bounds each factored value by Q, a kept difference by 2 Q, a shrinking amount (from green
// differences of at most 32767) by T, a channel by 3 Q + T or the maximum; the matrix rows'
// absolute sums times that must fit as well.
bool BDifferenzenInSpuren(const BKontext& k)
{
    if (!spuren::Aktiv() || k.shift < 0 || k.shift > 31)
        return false;
    constexpr std::int64_t kGrenze = std::int64_t{1} << 31;
    const std::int64_t a = std::max<std::int64_t>(65535 + std::llabs(std::int64_t{k.schwarz}), std::llabs(std::int64_t{k.maximum}));
    std::int64_t f = 0;
    for (std::int32_t v : k.f)
        f = std::max<std::int64_t>(f, std::llabs(std::int64_t{v}));
    if (a * f >= kGrenze)
        return false;
    const std::int64_t q = a * f / 1024 + 1, t = 32767 * f / 1024 + 1;
    const std::int64_t kanal = std::max<std::int64_t>(3 * q + t, std::llabs(std::int64_t{k.maximum}));
    for (int c = 0; c < 3; ++c) {
        const std::int64_t zeile = std::llabs(std::int64_t{k.k[3 * c]}) + std::llabs(std::int64_t{k.k[3 * c + 1]}) +
                                   std::llabs(std::int64_t{k.k[3 * c + 2]});
        if (zeile * kanal >= kGrenze)
            return false;
    }
    return true;
}

void BDifferenzZeileInSpuren(const BKontext& k, const BDifferenzZeile& q, std::uint8_t* o)
{
    const std::ptrdiff_t s = q.spalten;
    const Reihen r{q.z - 2 * s, q.z - s, q.z, q.z + s, q.z + 2 * s};
    // Work rows of a block: entries 0 and 1 carry the last two steps of the block before.
    alignas(32) std::int32_t akt[kBlockSchritte + 2] = {}, oben[kBlockSchritte + 2] = {}, unten[kBlockSchritte + 2] = {};
    alignas(32) std::int32_t ziel[6 * kBlockSchritte];
    for (int b0 = 0; b0 < q.schritte; b0 += kBlockSchritte) {
        const int n = std::min(kBlockSchritte, q.schritte - b0);
        const int x0 = q.start + 2 * b0;
        // A group of eight steps reads columns up to its first colour site + 18.
        int i = 0;
        spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
            int j = 0;
            for (; j + kSpuren <= n && x0 + 2 * j + 18 < q.spalten; j += kSpuren)
                GruenDifferenzen<IV>(r, x0 + 2 * j, akt, oben, unten, j + 2);
            for (int m = j; m < n; ++m)
                GruenDifferenzen<std::int32_t>(r, x0 + 2 * m, akt, oben, unten, m + 2);
            for (j = 0; j + kSpuren <= n && x0 + 2 * j + 18 < q.spalten; j += kSpuren)
                Schritt<IV>(k, q, r, x0 + 2 * j, akt, oben, unten, j, ziel);
            i = j;
        });
        for (; i < n; ++i)
            Schritt<std::int32_t>(k, q, r, x0 + 2 * i, akt, oben, unten, i, ziel);
        // Locals: the byte stores could alias anything read through k.
        const std::uint16_t* const lut = k.lut;
        const int shift = k.shift;
        std::uint8_t* p = o + 3 * x0;
        for (int j = 0; j < n; ++j, p += 6)
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<std::uint8_t>(lut[ziel[c * kBlockSchritte + j]] >> shift);
                p[3 + c] = static_cast<std::uint8_t>(lut[ziel[(3 + c) * kBlockSchritte + j]] >> shift);
            }
        for (std::int32_t* w : {akt, oben, unten}) {
            w[0] = w[n];
            w[1] = w[n + 1];
        }
    }
}

void BFarbzeileInSpuren(const BKontext& k, const std::uint16_t* z, int spalten, int erste, bool erweitert,
                        std::int32_t f, std::int32_t* gruen, std::int32_t* differenz)
{
    const std::ptrdiff_t s = spalten;
    const Reihen r{z - 2 * s, z - s, z, z + s, z + 2 * s};
    int c = erste;
    // Eight sites read up to the first + 17.
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
        int x = erste;
        for (; x + 14 <= spalten - 3 && x + 17 < spalten; x += 2 * kSpuren)
            GruenUndDifferenz<IV>(k, r, erweitert, f, x, gruen, differenz);
        c = x;
    });
    for (; c <= spalten - 3; c += 2)
        GruenUndDifferenz<std::int32_t>(k, r, erweitert, f, c, gruen, differenz);
}

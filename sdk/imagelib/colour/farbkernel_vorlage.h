#pragma once

// The colour kernels written once over the vector operations of vektorhelfer.h; each
// instruction set's source instantiates them. Rows end in a part narrower than a vector:
// it is copied into a vector-wide buffer, run and copied back, so that no scalar form is
// needed beside the reference loops. The small loops over vectors are unrolled by pragma: left
// to the compiler they stay loops over arrays kept in memory.

#include "colour/farbkernel_vektor.h"
#include "base/vektorhelfer.h"
#include "filters/lutanwendung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace farbkernel {
// Internal linkage for the same reason as the vector helpers.
namespace {

// Clamped sum shifted by 10, as 32-bit lanes of 0 .. 65535. Clip limit and overflow value
// are not negative: a negative sum stays below the limit.
template <class T>
struct Ausgang
{
    typename T::V kappe, ueber, stufe;

    explicit Ausgang(const Vektorform& v)
        : kappe(T::Setze32(static_cast<std::uint32_t>(v.kappe))), ueber(T::Setze32(static_cast<std::uint32_t>(v.ueber))),
          stufe(T::Setze16(static_cast<std::uint16_t>(v.ueber >> kSchieben)))
    {
    }

    // Before a saturating pack to 16 bits, which turns a negative sum into 0 by itself.
    typename T::V VorDemPacken(typename T::V y) const
    {
        return T::SchiebeArith32(T::Waehle(T::Groesser32(y, kappe), ueber, y), kSchieben);
    }

    // Two halves of sums (Unten16, Oben16 order) as 16-bit outputs. With the clip limit and
    // the overflow value in one step of the shift, a sum above the limit shifts to at least
    // that step, so the clip is a minimum after the pack.
    template <bool kEineStufe>
    typename T::V Packe(typename T::V unten, typename T::V oben) const
    {
        if constexpr (kEineStufe)
            return T::MinU16(T::PackeHaelften32zu16(T::SchiebeArith32(unten, kSchieben), T::SchiebeArith32(oben, kSchieben)),
                             stufe);
        return T::PackeHaelften32zu16(VorDemPacken(unten), VorDemPacken(oben));
    }

    typename T::V operator()(typename T::V y) const { return T::Max32(VorDemPacken(y), T::Null()); }
};

inline bool EineStufe(const Vektorform& v)
{
    return v.kappe >> kSchieben == v.ueber >> kSchieben;
}

// Held samples of one plane: min(p, grenze) - offset in signed 16-bit lanes.
template <class T>
inline typename T::V Gehalten(typename T::V p, typename T::V grenze, typename T::V offset)
{
    return T::Sub16(T::MinU16(p, grenze), offset);
}

// Three output planes of one vector of held samples x0, x1, x2 under the coefficient pairs
// (one per output row: c0 c1 and c2 0).
template <class T, bool kEineStufe>
KESTRIX_IMMER_INLINE inline void Drei(const typename T::V* paar01, const typename T::V* paar2, const Ausgang<T>& aus,
                                      typename T::V x0, typename T::V x1, typename T::V x2, typename T::V* y)
{
    using V = typename T::V;
    const V a0 = T::Unten16(x0, x1);
    const V a1 = T::Oben16(x0, x1);
    const V b0 = T::Unten16(x2, T::Null());
    const V b1 = T::Oben16(x2, T::Null());
#pragma GCC unroll 3
    for (int r = 0; r < 3; ++r) {
        const V unten = T::Add32(T::PaarProdukt16(a0, paar01[r]), T::PaarProdukt16(b0, paar2[r]));
        const V oben = T::Add32(T::PaarProdukt16(a1, paar01[r]), T::PaarProdukt16(b1, paar2[r]));
        y[r] = aus.template Packe<kEineStufe>(unten, oben);
    }
}

// Runs `schritt` once on samples i .. i + m - 1 (m up to a vector) through a vector-wide buffer.
template <class T, class Schritt>
KESTRIX_IMMER_INLINE inline void ImPuffer(std::int64_t i, std::int64_t m, const std::uint16_t* const* q,
                                          std::uint16_t* const* a, Schritt& schritt)
{
    constexpr int L = T::k16;
    const std::size_t bytes = static_cast<std::size_t>(m) * sizeof(std::uint16_t);
    std::uint16_t puffer[3][L] = {};
    for (int k = 0; k < 3; ++k)
        std::memcpy(puffer[k], q[k] + i, bytes);
    schritt(puffer[0], puffer[1], puffer[2], puffer[0], puffer[1], puffer[2]);
    for (int k = 0; k < 3; ++k)
        std::memcpy(a[k] + i, puffer[k], bytes);
}

// Samples before the first vector boundary of the planes where all six lie the same distance
// from one (separately allocated planes do), else 0. The vectors after them then never straddle
// a cache line: with 64-byte vectors on planes off a boundary every load and store would.
template <class T>
inline std::int64_t KopfBisGrenze(std::int64_t n, const std::uint16_t* const* q, std::uint16_t* const* a)
{
    constexpr std::uintptr_t kBreite = T::k16 * sizeof(std::uint16_t);
    const std::uintptr_t abstand = reinterpret_cast<std::uintptr_t>(a[0]) % kBreite;
    if (abstand == 0 || abstand % sizeof(std::uint16_t) != 0)
        return 0;
    for (int k = 0; k < 3; ++k)
        if (reinterpret_cast<std::uintptr_t>(q[k]) % kBreite != abstand ||
            reinterpret_cast<std::uintptr_t>(a[k]) % kBreite != abstand)
            return 0;
    return std::min<std::int64_t>(n, static_cast<std::int64_t>((kBreite - abstand) / sizeof(std::uint16_t)));
}

// Walks n samples of three source planes into three destination planes (which may be the
// sources) a vector at a time; the rest, and with kZurGrenze the samples before the planes' first
// vector boundary, go through a buffer. Every output sample depends on its own input samples
// alone, so where the vectors start does not change the planes.
template <class T, class Schritt, bool kZurGrenze = true>
KESTRIX_IMMER_INLINE inline void Ebenenweise(std::int64_t n, const std::uint16_t* const* q, std::uint16_t* const* a,
                                             Schritt schritt)
{
    constexpr int L = T::k16;
    std::int64_t i = 0;
    if constexpr (kZurGrenze) {
        i = KopfBisGrenze<T>(n, q, a);
        if (i > 0)
            ImPuffer<T>(0, i, q, a, schritt);
    }
    for (; i + L <= n; i += L)
        schritt(q[0] + i, q[1] + i, q[2] + i, a[0] + i, a[1] + i, a[2] + i);
    if (i < n)
        ImPuffer<T>(i, n - i, q, a, schritt);
}

template <class T>
struct Koeffizienten
{
    typename T::V grenze[3], offset, paar01[3], paar2[3];

    explicit Koeffizienten(const Vektorform& v) : offset(T::Setze16(v.offset))
    {
        for (int r = 0; r < 3; ++r) {
            grenze[r] = T::Setze16(v.grenze[r]);
            paar01[r] = T::Setze32(static_cast<std::uint32_t>(v.paar01[r]));
            paar2[r] = T::Setze32(static_cast<std::uint32_t>(v.paar2[r]));
        }
    }
};

template <class T, bool kEineStufe>
void EbenenMit(const Vektorform& v, std::int64_t n, const std::uint16_t* const* q, std::uint16_t* const* a,
               const std::uint16_t* lut)
{
    using V = typename T::V;
    const Koeffizienten<T> k(v);
    const Ausgang<T> aus(v);
    const auto schritt = [&](const std::uint16_t* q0, const std::uint16_t* q1, const std::uint16_t* q2,
                             std::uint16_t* a0, std::uint16_t* a1, std::uint16_t* a2) KESTRIX_IMMER_INLINE {
        V y[3];
        Drei<T, kEineStufe>(k.paar01, k.paar2, aus, Gehalten<T>(T::Lade(q0), k.grenze[0], k.offset),
                            Gehalten<T>(T::Lade(q1), k.grenze[1], k.offset),
                            Gehalten<T>(T::Lade(q2), k.grenze[2], k.offset), y);
        T::Speichere(a0, y[0]);
        T::Speichere(a1, y[1]);
        T::Speichere(a2, y[2]);
    };
    if (!lut) {
        Ebenenweise<T>(n, q, a, schritt);
        return;
    }
    // The table is read while a block just written is still in the first-level cache.
    for (std::int64_t start = 0; start < n; start += kBlock) {
        const std::int64_t m = std::min<std::int64_t>(kBlock, n - start);
        const std::uint16_t* const qb[3] = {q[0] + start, q[1] + start, q[2] + start};
        std::uint16_t* const ab[3] = {a[0] + start, a[1] + start, a[2] + start};
        // Blocks of whole vectors: a head at each block's start would cost a buffer pass a block.
        Ebenenweise<T, decltype(schritt), false>(m, qb, ab, schritt);
        for (std::uint16_t* p : ab)
            WendeLutAufEbeneAn(static_cast<int>(m), 1, p, 65535, lut);
    }
}

template <class T>
void Ebenen(const Vektorform& v, std::int64_t n, const std::uint16_t* const* q, std::uint16_t* const* a,
            const std::uint16_t* lut)
{
    EineStufe(v) ? EbenenMit<T, true>(v, n, q, a, lut) : EbenenMit<T, false>(v, n, q, a, lut);
}

// Both forms share holding and clip limits; the coefficients are chosen per pixel. Each
// sample is split into the share of the first form (where it is chosen) and of the second, so
// that one pair product per sample and output takes the chosen coefficient without a select.
// The planes compared are constants, so that the held planes stay in registers.
template <class T>
struct Formpaare
{
    // Per output row r and sample k: the first form's coefficient in the low half, the second's
    // in the high.
    typename T::V c[3][3];

    Formpaare(const Vektorform& erste, const Vektorform& zweite)
    {
        const auto koeffizient = [](const Vektorform& v, int r, int k) {
            return k == 2 ? v.paar2[r] & 0xFFFF : (k == 0 ? v.paar01[r] & 0xFFFF : (v.paar01[r] >> 16) & 0xFFFF);
        };
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                c[r][k] = T::Setze32(static_cast<std::uint32_t>(koeffizient(erste, r, k)) |
                                     (static_cast<std::uint32_t>(koeffizient(zweite, r, k)) << 16));
    }
};

template <class T, int a, int b, bool kEineStufe>
void ZweiEbenenMit(const Vektorform& erste, const Vektorform& zweite, std::int64_t n, std::uint16_t* p0,
                   std::uint16_t* p1, std::uint16_t* p2)
{
    using V = typename T::V;
    const Koeffizienten<T> k1(erste);
    const Formpaare<T> paare(erste, zweite);
    const Ausgang<T> aus(erste);
    std::uint16_t* const p[3] = {p0, p1, p2};
    Ebenenweise<T>(n, p, p, [&](const std::uint16_t* q0, const std::uint16_t* q1, const std::uint16_t* q2,
                                std::uint16_t* z0, std::uint16_t* z1, std::uint16_t* z2) KESTRIX_IMMER_INLINE {
        const V x[3] = {Gehalten<T>(T::Lade(q0), k1.grenze[0], k1.offset),
                        Gehalten<T>(T::Lade(q1), k1.grenze[1], k1.offset),
                        Gehalten<T>(T::Lade(q2), k1.grenze[2], k1.offset)};
        const V ersteForm = T::Groesser16(x[b], x[a]);
        V unten[3], oben[3];
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const V e = T::Und(ersteForm, x[k]);
            const V z = T::UndNicht(ersteForm, x[k]);
            unten[k] = T::Unten16(e, z);
            oben[k] = T::Oben16(e, z);
        }
        V y[3];
#pragma GCC unroll 3
        for (int r = 0; r < 3; ++r) {
            const auto summe = [&](const V* h) KESTRIX_IMMER_INLINE {
                return T::Add32(T::Add32(T::PaarProdukt16(h[0], paare.c[r][0]), T::PaarProdukt16(h[1], paare.c[r][1])),
                                T::PaarProdukt16(h[2], paare.c[r][2]));
            };
            const V s0 = summe(unten);
            const V s1 = summe(oben);
            y[r] = aus.template Packe<kEineStufe>(s0, s1);
        }
        T::Speichere(z0, y[0]);
        T::Speichere(z1, y[1]);
        T::Speichere(z2, y[2]);
    });
}

template <class T, int a, int b>
void ZweiEbenenFuer(const Vektorform& erste, const Vektorform& zweite, std::int64_t n, std::uint16_t* p0,
                    std::uint16_t* p1, std::uint16_t* p2)
{
    EineStufe(erste) ? ZweiEbenenMit<T, a, b, true>(erste, zweite, n, p0, p1, p2)
                     : ZweiEbenenMit<T, a, b, false>(erste, zweite, n, p0, p1, p2);
}

// The kernels compare blue with green, red with blue or red with green.
template <class T>
void ZweiEbenen(const Vektorform& erste, const Vektorform& zweite, int a, int b, std::int64_t n, std::uint16_t* p0,
                std::uint16_t* p1, std::uint16_t* p2)
{
    if (a == 2 && b == 1)
        ZweiEbenenFuer<T, 2, 1>(erste, zweite, n, p0, p1, p2);
    else if (a == 0 && b == 2)
        ZweiEbenenFuer<T, 0, 2>(erste, zweite, n, p0, p1, p2);
    else
        ZweiEbenenFuer<T, 0, 1>(erste, zweite, n, p0, p1, p2);
}

// Which of R, Gr, Gb, B sits at row, column of a block. The four patterns differ in red's
// place, row rot / 2 and column rot % 2, which is also the pattern's number.
struct Blockordnung
{
    int wo[2][2];
};

constexpr Blockordnung OrdnungVon(int rot)
{
    const BayerLage lage = LageVon(rot);
    Blockordnung o{};
    for (int j = 0; j < 4; ++j)
        o.wo[lage.zeile[j]][lage.spalte[j]] = j;
    return o;
}

// Runs lauf(std::integral_constant<int, rot>) for red's place in the block, so that the steps
// know the places as constants and keep the block's colours in registers.
template <class Lauf>
void NachRot(const BayerLage& lage, Lauf lauf)
{
    switch (lage.zeile[0] * 2 + lage.spalte[0]) {
    case 1: lauf(std::integral_constant<int, 1>()); break;
    case 2: lauf(std::integral_constant<int, 2>()); break;
    case 3: lauf(std::integral_constant<int, 3>()); break;
    default: lauf(std::integral_constant<int, 0>()); break;
    }
}

// Row pairs of a mosaic, a vector of columns at a time: each 32-bit lane holds the two
// samples of a block in a row. Outputs per block R, Gr, Gb, B as in the scalar block step.
template <class T, int rot>
struct Bayerschritt
{
    using V = typename T::V;
    static constexpr Blockordnung kOrdnung = OrdnungVon(rot);
    Koeffizienten<T> k;
    Ausgang<T> aus;
    V grenze[2];

    explicit Bayerschritt(const Vektorform& v) : k(v), aus(v)
    {
        constexpr BayerLage lage = LageVon(rot);
        const int kanal[4] = {0, 1, 1, 2};
        std::uint16_t g[2][2] = {};
        for (int j = 0; j < 4; ++j)
            g[lage.zeile[j]][lage.spalte[j]] = v.grenze[kanal[j]];
        for (int z = 0; z < 2; ++z)
            grenze[z] = T::Setze32(g[z][0] | (static_cast<std::uint32_t>(g[z][1]) << 16));
    }

    // Held R, Gr, Gb, B of the blocks, sign-extended into 32-bit lanes.
    KESTRIX_IMMER_INLINE void Lies(const std::uint16_t* z0, const std::uint16_t* z1, V* x) const
    {
        const std::uint16_t* zeile[2] = {z0, z1};
#pragma GCC unroll 2
        for (int z = 0; z < 2; ++z) {
            const V h = Gehalten<T>(T::Lade(zeile[z]), grenze[z], k.offset);
            x[kOrdnung.wo[z][0]] = T::SchiebeArith32(T::SchiebeLinks32(h, 16), 16);
            x[kOrdnung.wo[z][1]] = T::SchiebeArith32(h, 16);
        }
    }

    // The four outputs; the green ones take red rg and blue bg.
    KESTRIX_IMMER_INLINE void Rechne(const V* x, V rg, V bg, V* y) const
    {
        const V maske = T::Setze32(0xFFFF);
        const V gm = T::SchiebeArith32(T::Add32(x[1], x[2]), 1);
        const V rgm = T::Oder(T::Und(x[0], maske), T::SchiebeLinks32(gm, 16));
        const V r = T::Und(rg, maske);
        const V gruen = T::PaarProdukt16(bg, k.paar2[1]);
        y[0] = aus(T::Add32(T::PaarProdukt16(rgm, k.paar01[0]), T::PaarProdukt16(x[3], k.paar2[0])));
        y[1] = aus(T::Add32(T::PaarProdukt16(T::Oder(r, T::SchiebeLinks32(x[1], 16)), k.paar01[1]), gruen));
        y[2] = aus(T::Add32(T::PaarProdukt16(T::Oder(r, T::SchiebeLinks32(x[2], 16)), k.paar01[1]), gruen));
        y[3] = aus(T::Add32(T::PaarProdukt16(rgm, k.paar01[2]), T::PaarProdukt16(x[3], k.paar2[2])));
    }

    KESTRIX_IMMER_INLINE void Schreibe(std::uint16_t* z0, std::uint16_t* z1, const V* y) const
    {
        constexpr Blockordnung o = kOrdnung;
        T::Speichere(z0, T::Oder(y[o.wo[0][0]], T::SchiebeLinks32(y[o.wo[0][1]], 16)));
        T::Speichere(z1, T::Oder(y[o.wo[1][0]], T::SchiebeLinks32(y[o.wo[1][1]], 16)));
    }

    KESTRIX_IMMER_INLINE void operator()(std::uint16_t* const* z) const
    {
        V x[4];
        V y[4];
        Lies(z[0], z[1], x);
        Rechne(x, x[0], x[3], y);
        Schreibe(z[0], z[1], y);
    }
};

// Squares of 2 x 2 blocks over two row pairs (one at the end of the mosaic): the green
// outputs take the means of the square's reds and blues. Vectors start at even blocks, so
// that the two blocks of a square share one vector. The pair count is a constant, so that
// the loops over the pairs unroll.
template <class T, int rot, int paare>
struct Bayer4x4schritt
{
    using V = typename T::V;
    Bayerschritt<T, rot> b;

    KESTRIX_IMMER_INLINE void operator()(std::uint16_t* const* z) const
    {
        V x[2][4] = {};
        V y[4];
#pragma GCC unroll 2
        for (int p = 0; p < paare; ++p)
            b.Lies(z[2 * p], z[2 * p + 1], x[p]);
        V sr = x[0][0];
        V sb = x[0][3];
        if constexpr (paare == 2) {
            sr = T::Add32(sr, x[1][0]);
            sb = T::Add32(sb, x[1][3]);
        }
        sr = T::SchiebeArith32(T::Add32(sr, T::PaarTausch32(sr)), paare);
        sb = T::SchiebeArith32(T::Add32(sb, T::PaarTausch32(sb)), paare);
#pragma GCC unroll 2
        for (int p = 0; p < paare; ++p) {
            b.Rechne(x[p], sr, sb, y);
            b.Schreibe(z[2 * p], z[2 * p + 1], y);
        }
    }
};

// Runs the step over groups of `hoehe` rows a vector of columns at a time. The rest of a row
// goes through a buffer; a lone block at its end is doubled into the next block's place,
// which keeps a square's mean the block's own.
template <class T, class Schritt>
void Mosaikweise(std::uint16_t* pixel, int zeilen, int spalten, int hoehe, const Schritt& schritt)
{
    constexpr int L = T::k16;
    for (int z = 0; z < zeilen; z += hoehe) {
        const int h = std::min(hoehe, zeilen - z);
        // Rows past the group stay at its first row: never touched by the step.
        std::uint16_t* zeile[4];
        for (int r = 0; r < 4; ++r)
            zeile[r] = pixel + static_cast<std::ptrdiff_t>(z + (r < h ? r : 0)) * spalten;
        int s = 0;
        for (; s + L <= spalten; s += L) {
            std::uint16_t* const teil[4] = {zeile[0] + s, zeile[1] + s, zeile[2] + s, zeile[3] + s};
            schritt(teil);
        }
        if (s < spalten) {
            const int rest = spalten - s;
            std::uint16_t puffer[4][L] = {};
            std::uint16_t* const teil[4] = {puffer[0], puffer[1], puffer[2], puffer[3]};
            for (int r = 0; r < h; ++r) {
                std::memcpy(puffer[r], zeile[r] + s, static_cast<std::size_t>(rest) * sizeof(std::uint16_t));
                if (rest % 4 == 2)
                    std::memcpy(puffer[r] + rest, puffer[r] + rest - 2, 2 * sizeof(std::uint16_t));
            }
            schritt(teil);
            for (int r = 0; r < h; ++r)
                std::memcpy(zeile[r] + s, puffer[r], static_cast<std::size_t>(rest) * sizeof(std::uint16_t));
        }
    }
}

template <class T>
void Bayer(const Vektorform& v, const BayerLage& lage, std::uint16_t* pixel, int zeilen, int spalten,
           const std::uint16_t* lut)
{
    NachRot(lage, [&](auto rot) {
        const Bayerschritt<T, decltype(rot)::value> schritt(v);
        if (!lut) {
            Mosaikweise<T>(pixel, zeilen, spalten, 2, schritt);
            return;
        }
        // Row pair by row pair, so that the table reads the pair while it is in the cache.
        for (int z = 0; z < zeilen; z += 2) {
            std::uint16_t* paar = pixel + static_cast<std::ptrdiff_t>(z) * spalten;
            const int h = std::min(2, zeilen - z);
            Mosaikweise<T>(paar, h, spalten, 2, schritt);
            WendeLutAufEbeneAn(spalten, h, paar, 65535, lut);
        }
    });
}

template <class T>
void Bayer4x4(const Vektorform& v, const BayerLage& lage, std::uint16_t* pixel, int zeilen, int spalten)
{
    NachRot(lage, [&](auto rot) {
        constexpr int r = decltype(rot)::value;
        const Bayer4x4schritt<T, r, 2> zwei{Bayerschritt<T, r>(v)};
        const Bayer4x4schritt<T, r, 1> eins{Bayerschritt<T, r>(v)};
        const int voll = zeilen / 4 * 4;
        Mosaikweise<T>(pixel, voll, spalten, 4, zwei);
        Mosaikweise<T>(pixel + static_cast<std::ptrdiff_t>(voll) * spalten, zeilen - voll, spalten, 2, eins);
    });
}

// Written out without arrays of vectors, which the compiler would keep in memory. Where every
// sum lies within +-2^30 its truncation is exact, so the output is held in the integers: the
// saturating pack turns a negative one into 0 and a minimum of the packed lanes holds it at
// the maximum (a sum above the maximum truncates to at least the maximum).
template <class T, bool kNachDemPacken>
void GleitkommaMit(const float* matrix, int maximum, std::int64_t n, std::uint16_t* const* ebenen)
{
    using V = typename T::V;
    using F = typename T::F;
    const F m0 = T::SetzeF(matrix[0]), m1 = T::SetzeF(matrix[1]), m2 = T::SetzeF(matrix[2]);
    const F m3 = T::SetzeF(matrix[3]), m4 = T::SetzeF(matrix[4]), m5 = T::SetzeF(matrix[5]);
    const F m6 = T::SetzeF(matrix[6]), m7 = T::SetzeF(matrix[7]), m8 = T::SetzeF(matrix[8]);
    const V grenze = T::Setze16(static_cast<std::uint16_t>(maximum));
    const F hoechster = T::SetzeF(static_cast<float>(maximum));
    const F null = T::SetzeF(0.0f);
    const auto ausgabe = [&](F x0, F x1, F x2, F c0, F c1, F c2) KESTRIX_IMMER_INLINE {
        const F s = T::AddF(T::AddF(T::MulF(x0, c0), T::MulF(x1, c1)), T::MulF(x2, c2));
        if constexpr (kNachDemPacken)
            return T::GanzF(s);
        return T::GanzF(T::MinF(T::MaxF(s, null), hoechster));
    };
    const auto packe = [&](V unten, V oben) KESTRIX_IMMER_INLINE {
        const V p = T::PackeHaelften32zu16(unten, oben);
        return kNachDemPacken ? T::MinU16(p, grenze) : p;
    };
    Ebenenweise<T>(n, ebenen, ebenen, [&](const std::uint16_t* q0, const std::uint16_t* q1, const std::uint16_t* q2,
                                          std::uint16_t* a0, std::uint16_t* a1, std::uint16_t* a2) KESTRIX_IMMER_INLINE {
        const V x0 = T::MinU16(T::Lade(q0), grenze);
        const V x1 = T::MinU16(T::Lade(q1), grenze);
        const V x2 = T::MinU16(T::Lade(q2), grenze);
        // Each half of the lanes as Unten16 and Oben16 leave them; the pack puts them back.
        const F u0 = T::ZuF(T::Unten16(x0, T::Null())), o0 = T::ZuF(T::Oben16(x0, T::Null()));
        const F u1 = T::ZuF(T::Unten16(x1, T::Null())), o1 = T::ZuF(T::Oben16(x1, T::Null()));
        const F u2 = T::ZuF(T::Unten16(x2, T::Null())), o2 = T::ZuF(T::Oben16(x2, T::Null()));
        T::Speichere(a0, packe(ausgabe(u0, u1, u2, m0, m1, m2), ausgabe(o0, o1, o2, m0, m1, m2)));
        T::Speichere(a1, packe(ausgabe(u0, u1, u2, m3, m4, m5), ausgabe(o0, o1, o2, m3, m4, m5)));
        T::Speichere(a2, packe(ausgabe(u0, u1, u2, m6, m7, m8), ausgabe(o0, o1, o2, m6, m7, m8)));
    });
}

template <class T>
void Gleitkomma(const float* matrix, int maximum, std::int64_t n, std::uint16_t* const* ebenen)
{
    // Held samples times the coefficients' magnitudes, with room for the float sums' rounding;
    // a NaN or infinite coefficient fails the test.
    bool klein = true;
    for (int r = 0; r < 3; ++r) {
        double summe = 0;
        for (int k = 0; k < 3; ++k)
            summe += std::fabs(static_cast<double>(matrix[3 * r + k]));
        klein = klein && summe * maximum < 1073741824.0;
    }
    klein ? GleitkommaMit<T, true>(matrix, maximum, n, ebenen) : GleitkommaMit<T, false>(matrix, maximum, n, ebenen);
}

template <class T>
constexpr FarbKerne Kerne()
{
    return {&Ebenen<T>, &ZweiEbenen<T>, &Bayer<T>, &Bayer4x4<T>, &Gleitkomma<T>};
}

}  // namespace
}  // namespace farbkernel

/*
 * Interpolates three colour planes from a mosaic in 2x2 blocks and passes every computed value
 * through a clamp table. Durchlauf works on row pairs: groups of eight blocks go through the lane
 * helpers, the greens of the whole row before its colours, and the columns left over go through
 * Block one at a time. Both paths have to give the same values, so a changed formula in Block
 * needs the same change in Mittel, AchtBloeckeGruen or AchtBloeckeFarbe. BlockInterpolation
 * handles a single block through the same Block.
 */
#include "bmfarbinterpolation043.h"

#include "core/zeilenspuren.h"

#include <cstdlib>
#include <type_traits>

BMFarbinterpolation043::BMFarbinterpolation043()
    : tabelle(tabellen + kTabellenLaenge)
{
    // One index i fills all three sections, and tabelle points at the middle one, so negative
    // indices are valid. With the limits 1 and 16383, index -20 reads 1, index 0 reads 1, index
    // 500 reads 500 and index 16390 reads 16383.
    for (int i = 0; i < kTabellenLaenge; ++i) {
        tabellen[i] = static_cast<std::uint16_t>(minimum);
        tabellen[kTabellenLaenge + i] = static_cast<std::uint16_t>(i < minimum ? minimum : (i < maximum ? i : maximum));
        tabellen[2 * kTabellenLaenge + i] = static_cast<std::uint16_t>(maximum);
    }
}

namespace {

using spuren::Gerade;
using spuren::IV;

constexpr int K = BMFarbinterpolation043::kTabellenLaenge;

// The three tables as Block reads them: a plain clamp to [lo, hi] where they hold one (as the
// constructor builds them), else the table entries.
struct Tabellen
{
    const std::uint16_t* t;
    int lo, hi;
    bool klemme;
};

// Takes lo and hi from the two outermost entries, then compares all 3 * K entries with the clamp
// they imply and stops at the first mismatch. The tables are public members and can be refilled,
// so the form is tested rather than assumed.
Tabellen Untersuche(const std::uint16_t* t)
{
    Tabellen a{t, t[-K], t[2 * K - 1], true};
    for (int i = -K; i < 2 * K && a.klemme; ++i)
        a.klemme = t[i] == (i < a.lo ? a.lo : (i > a.hi ? a.hi : i));
    return a;
}

// Table reads per lane, indices kept inside the three tables as Block keeps them; with the
// clamp form no lane reads memory.
template <bool kKlemme>
[[gnu::always_inline]] inline IV Tabelle(const Tabellen& a, IV i)
{
    // Also right for indices outside the tables: below -K both forms give lo, above 2 * K - 1 both
    // give hi, because Untersuche accepts only tables whose ends hold these values.
    if constexpr (kKlemme)
        return i < a.lo ? a.lo : (i > a.hi ? a.hi : i);
    const std::uint16_t* t = a.t;
    i = i < -K ? -K : (i > 2 * K - 1 ? 2 * K - 1 : i);
    return IV{t[i[0]], t[i[1]], t[i[2]], t[i[3]], t[i[4]], t[i[5]], t[i[6]], t[i[7]]};
}

// The green at eight samples c, c + 2, ... (unclamped), as Block's `mittel`.
[[gnu::always_inline]] inline IV Mittel(const std::uint16_t* c, std::ptrdiff_t M)
{
    const IV c0 = Gerade(c);
    const IV dh = 2 * c0 - Gerade(c - 2) - Gerade(c + 2);
    const IV dv = 2 * c0 - Gerade(c - 2 * M) - Gerade(c + 2 * M);
    // Both means are computed and the lane mask selects one; equal differences choose the vertical
    // mean, as the strict comparison in Block does.
    return spuren::Betrag(dh) < spuren::Betrag(dv) ? (Gerade(c - 1) + Gerade(c + 1)) >> 1
                                                   : (Gerade(c - M) + Gerade(c + M)) >> 1;
}

// Eight blocks from column c, split as 017 splits them: the greens of the row pair first
// (the colours read only greens of this and earlier blocks); every store covers exactly the
// values Block writes.
template <bool kKlemme>
[[gnu::always_inline]] inline void AchtBloeckeGruen(const Tabellen& t, const BlockSchritte& s, const std::uint16_t* m,
                                                    std::uint16_t* p2, std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // Computed greens land on the even columns of the upper row and the odd columns of the lower
    // row, measured greens in between.
    spuren::Verschraenke(p2 + c, Tabelle<kKlemme>(t, Mittel(m + c, M)), Gerade(m + c + 1));
    spuren::Verschraenke(p2 + P + c, Gerade(m + M + c), Tabelle<kKlemme>(t, Mittel(m + M + 1 + c, M)));
}

template <bool kKlemme>
[[gnu::always_inline]] inline void AchtBloeckeFarbe(const Tabellen& t, const BlockSchritte& s,
                                                    const std::uint16_t* m, std::uint16_t* p1,
                                                    const std::uint16_t* p2, std::uint16_t* p3, std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // The greens of neighbouring blocks were clamped when stored, so they are read back from p2
    // and not computed again.
    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) __attribute__((always_inline)) {
        return Gerade(m + y * M + x + c) - Gerade(p2 + y * P + x + c);
    };
    auto T = [&t](IV v) __attribute__((always_inline)) { return Tabelle<kKlemme>(t, v); };
    // The block's own differences use the unclamped green, like g00 and g11 in Block. Reading p2
    // here would change the result wherever the table altered a green.
    const IV d00 = Gerade(m + c) - Mittel(m + c, M);
    const IV d11 = Gerade(m + M + 1 + c) - Mittel(m + M + 1 + c, M);
    const IV d0m = d(0, -2), dm0 = d(-2, 0);
    spuren::Verschraenke(p1 + c - 1, T(Gerade(m + c - 1) + ((d00 + d0m) >> 1)), Gerade(m + c));
    spuren::Verschraenke(p1 - P + c - 1, T(Gerade(p2 - P + c - 1) + ((d(-2, -2) + dm0 + d0m + d00) >> 2)),
                         T(Gerade(m - M + c) + ((d00 + dm0) >> 1)));
    spuren::Verschraenke(p3 + c, T(Gerade(p2 + c) + ((d(-1, -1) + d(1, -1) + d(-1, 1) + d11) >> 2)),
                         T(Gerade(m + c + 1) + ((d11 + d(-1, 1)) >> 1)));
    spuren::Verschraenke(p3 + P + c, T(Gerade(m + M + c) + ((d11 + d(1, -1)) >> 1)), Gerade(m + M + c + 1));
}

} // namespace

void BMFarbinterpolation043::Durchlauf()
{
    const BlockSchritte s = Schritte();
    const std::uint16_t* t = tabelle;
    // Done once per call because the test walks the whole table.
    const Tabellen tabellenForm = Untersuche(t);
    const std::ptrdiff_t breite = 2 * spuren::kSpuren;
    const std::ptrdiff_t gruppen = spuren::Aktiv() ? spuren::GruppenSpalten(spalten) : 0;
    while (mosaikZeile < mosaikEnde) {
        const std::uint16_t* m = mosaikZeile;
        std::uint16_t* p1 = ebenenZeile[0];
        std::uint16_t* p2 = ebenenZeile[1];
        std::uint16_t* p3 = ebenenZeile[2];
        auto zeile = [&](auto klemme) __attribute__((always_inline)) {
            constexpr bool kKlemme = decltype(klemme)::value;
            // Greens of the full row come first: a lane's colours need the green of the block to
            // its left, which belongs to the neighbouring lane of the same group.
            for (std::ptrdiff_t c = 0; c < gruppen; c += breite)
                AchtBloeckeGruen<kKlemme>(tabellenForm, s, m, p2, c);
            for (std::ptrdiff_t c = 0; c < gruppen; c += breite)
                AchtBloeckeFarbe<kKlemme>(tabellenForm, s, m, p1, p2, p3, c);
        };
        if (tabellenForm.klemme)
            spuren::MitBefehlssatz([&]() __attribute__((always_inline)) { zeile(std::true_type{}); });
        else
            spuren::MitBefehlssatz([&]() __attribute__((always_inline)) { zeile(std::false_type{}); });
        // Starts at column 0 when the lanes are inactive; otherwise the first block here reads
        // greens the lanes have just stored.
        for (std::ptrdiff_t c = gruppen; c < spalten; c += 2)
            Block(t, s, m + c, p1 + c, p2 + c, p3 + c);
        Fortschritt();
        NaechsteZeile();
    }
}

int BMFarbinterpolation043::BlockInterpolation()
{
    Block(tabelle, Schritte(), block, ebenenBlock[0][0], ebenenBlock[1][0], ebenenBlock[2][0]);
    return 1;
}

void BMFarbinterpolation043::Block(const std::uint16_t* t, const BlockSchritte& s, const std::uint16_t* m,
                                   std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // Indices are kept inside the three tables, also for samples above 16383.
    auto T = [t](int i) { return t[i < -kTabellenLaenge ? -kTabellenLaenge : (i > 2 * kTabellenLaenge - 1 ? 2 * kTabellenLaenge - 1 : i)]; };
    p1[0] = m[0];
    p2[1] = m[1];
    p2[P] = m[M];
    p3[P + 1] = m[M + 1];

    // Samples 90, 100, 110 along the row give dh = 0, samples 60, 100, 100 down the column give dv
    // = 40, so the two horizontal neighbours are averaged.
    auto mittel = [M](const std::uint16_t* c) {
        const int dh = 2 * c[0] - c[-2] - c[2];
        const int dv = 2 * c[0] - c[-2 * M] - c[2 * M];
        return std::abs(dh) < std::abs(dv) ? (c[-1] + c[1]) >> 1 : (c[-M] + c[M]) >> 1;
    };
    const int g00 = mittel(m);
    const int g11 = mittel(m + M + 1);
    p2[0] = T(g00);
    p2[P + 1] = T(g11);

    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) { return m[y * M + x] - p2[y * P + x]; };
    const int d00 = m[0] - g00;
    const int d11 = m[M + 1] - g11;
    // Plane 1 is completed to the left of and above the block, where the samples on both sides are
    // already known; plane 3 is completed inside the block for the same reason. With m[-1] = 200,
    // d00 = 40 and d(0, -2) = 20 the entry becomes T(230).
    p1[-1] = T(m[-1] + ((d00 + d(0, -2)) >> 1));
    p1[-P] = T(m[-M] + ((d00 + d(-2, 0)) >> 1));
    p1[-P - 1] = T(p2[-P - 1] + ((d(-2, -2) + d(-2, 0) + d(0, -2) + d00) >> 2));
    p3[1] = T(m[1] + ((d11 + d(-1, 1)) >> 1));
    p3[P] = T(m[M] + ((d11 + d(1, -1)) >> 1));
    p3[0] = T(p2[0] + ((d(-1, -1) + d(1, -1) + d(-1, 1) + d11) >> 2));
}

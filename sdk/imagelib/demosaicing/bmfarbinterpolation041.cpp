/*
 * Computes the three colour planes from the mosaic in steps that build on each other: cross-mean
 * greens at colour samples, re-estimated greens at green samples, then colours from differences
 * against green. The static block methods define the result, and the helpers in the unnamed
 * namespace do the same arithmetic for eight blocks at once. Durchgaenge chooses between them and
 * also drives the 042 variant. A change to a block method therefore needs the same change in its
 * eight-block counterpart, including rounding and clamping, or the two routes give different
 * images.
 */
#include "bmfarbinterpolation041.h"

#include "bmfarbinterpolation042.h"
#include "core/zeilenspuren.h"

#include <cstdlib>

BMFarbinterpolation041::BMFarbinterpolation041()
{
    // The steps reach back up to three rows and columns from a block, which a border of 4 covers.
    randbreite[0] = randbreite[1] = 4;
    // The lagging colour steps never write the last row and column: mirror them instead.
    endSchrumpf = 2;
}

void BMFarbinterpolation041::Durchlauf()
{
    Durchgaenge(false);
}

// Handles just the block at the current pointers, whose neighbours above and to the left must have
// been done before, since the steps read their greens.
int BMFarbinterpolation041::BlockInterpolation()
{
    Block(Schritte(), block, ebenenBlock[0][0], ebenenBlock[1][0], ebenenBlock[2][0]);
    return 1;
}

void BMFarbinterpolation041::Kreuzmittel(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // The four direct neighbours of a colour sample are green samples. The second line does the
    // same around the sample at row 1, column 1, hence the reach to row 2 and column 2.
    p2[0] = static_cast<std::uint16_t>((m[-M] + m[M] + m[-1] + m[1]) >> 2);
    p2[P + 1] = static_cast<std::uint16_t>((m[1] + m[2 * M + 1] + m[M] + m[M + 2]) >> 2);
}

// Writes the green samples at (0, -1) and (-1, 0), not the block's own at (0, 1) and (1, 0), whose
// right or lower cross means do not exist yet. The six plane values read are all at colour
// positions and are complete once Kreuzmittel has run for this block.
void BMFarbinterpolation041::Nachschaetzung(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // Green sample c (mosaic) at plane position g: direction choice on the mosaic, means of
    // the plane greens beside it.
    auto gruen = [&](const std::uint16_t* c, const std::uint16_t* g) {
        const int dh = 2 * c[0] - c[-2] - c[2];
        const int dv = 2 * c[0] - c[-2 * M] - c[2 * M];
        // The direction with the smaller second difference wins, a tie going to the vertical. With
        // a sample of 120, horizontal neighbours 100 and 120, and a larger dv, dh is 20; plane
        // greens 104 and 108 then give 106 + 5 = 111. So the sample itself is not copied but only
        // sharpens the mean.
        const int v = std::abs(dh) < std::abs(dv) ? ((g[-1] + g[1]) >> 1) + dh / 4 : ((g[-P] + g[P]) >> 1) + dv / 4;
        return static_cast<std::uint16_t>(BlockClamp(v, s));
    };
    p2[-1] = gruen(m - 1, p2 - 1);
    p2[-P] = gruen(m - M, p2 - P);
}

void BMFarbinterpolation041::GruenSchritte(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2)
{
    Kreuzmittel(s, m, p2);
    Nachschaetzung(s, m, p2);
}

// Fills rows -2 and -1, columns -2 and -1 of planes 1 and 3. Plane 1 has its samples at even rows
// and columns, plane 3 at odd ones.
void BMFarbinterpolation041::Farben(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                    const std::uint16_t* p2, std::uint16_t* p3)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // Used only at colour positions, where p2 holds cross means; the re-estimated greens enter
    // through setze.
    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) { return m[y * M + x] - p2[y * P + x]; };
    auto setze = [&](std::uint16_t* e, std::ptrdiff_t y, std::ptrdiff_t x, int diff) {
        e[y * P + x] = static_cast<std::uint16_t>(BlockClamp(p2[y * P + x] + diff, s));
    };
    p1[-2 * P - 2] = m[-2 * M - 2];
    // Differences 30 and 10 around a green of 95 give 95 + 20 = 115. Division truncates toward
    // zero for negative sums, which the eight-block version has to match.
    setze(p1, -2, -1, (d(-2, -2) + d(-2, 0)) / 2);
    setze(p1, -1, -2, (d(-2, -2) + d(0, -2)) / 2);
    setze(p1, -1, -1, (d(0, 0) + d(0, -2) + d(-2, 0) + d(-2, -2)) / 4);
    p3[-P - 1] = m[-M - 1];
    setze(p3, -2, -1, (d(-1, -1) + d(-3, -1)) / 2);
    setze(p3, -1, -2, (d(-1, -1) + d(-1, -3)) / 2);
    setze(p3, -2, -2, (d(-3, -3) + d(-1, -3) + d(-3, -1) + d(-1, -1)) / 4);
}

void BMFarbinterpolation041::Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                   std::uint16_t* p2, std::uint16_t* p3)
{
    GruenSchritte(s, m, p2);
    Farben(s, m, p1, p2, p3);
}

namespace {

using spuren::Gerade;
using spuren::Halb;
using spuren::IV;
using spuren::Viertel;

// Eight blocks from column c in each pass. Every store covers exactly the values the block
// kernels write, or keeps the others as they are.
[[gnu::always_inline]] inline void AchtKreuzmittel(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2,
                                                   std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    const std::uint16_t* a = m + c;
    // Gerade takes every second value, so one load gathers the same position of eight consecutive
    // blocks. A plain shift suffices here because sums of samples are never negative.
    spuren::SpeichereGerade(p2 + c, (Gerade(a - M) + Gerade(a + M) + Gerade(a - 1) + Gerade(a + 1)) >> 2);
    spuren::SpeichereGerade(p2 + P + c + 1,
                            (Gerade(a + 1) + Gerade(a + 2 * M + 1) + Gerade(a + M) + Gerade(a + M + 2)) >> 2);
}

// 042's diagonal means of the other colour at the two colour samples.
[[gnu::always_inline]] inline void AchtDiagonalen(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                                  std::uint16_t* p3, std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    const std::uint16_t* a = m + c;
    // Only every second position may change: p3 gets its mean at even columns of row 0, p1 at odd
    // columns of row 1.
    spuren::SpeichereGerade(p3 + c, (Gerade(a - M - 1) + Gerade(a - M + 1) + Gerade(a + M - 1) + Gerade(a + M + 1)) >> 2);
    spuren::SpeichereGerade(p1 + P + c + 1, (Gerade(a) + Gerade(a + 2) + Gerade(a + 2 * M) + Gerade(a + 2 * M + 2)) >> 2);
}

// Nachschaetzung's green at eight green samples c, c + 2, ... (plane greens around g, g + 2, ...).
[[gnu::always_inline]] inline IV AchtGruene(const BlockSchritte& s, const std::uint16_t* c, const std::uint16_t* g)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    const IV c0 = Gerade(c);
    const IV dh = 2 * c0 - Gerade(c - 2) - Gerade(c + 2);
    const IV dv = 2 * c0 - Gerade(c - 2 * M) - Gerade(c + 2 * M);
    // The same strict comparison as in the block method, so ties fall to the vertical here too. dh
    // and dv can be negative, and a shift would round them down: -3 >> 1 is -2, while -3 / 2 is
    // -1. Viertel therefore stands where the block method divides by 4.
    const IV v = spuren::Betrag(dh) < spuren::Betrag(dv) ? ((Gerade(g - 1) + Gerade(g + 1)) >> 1) + Viertel(dh)
                                                         : ((Gerade(g - P) + Gerade(g + P)) >> 1) + Viertel(dv);
    return spuren::Klemme(v, s.lo, s.hi);
}

// The re-estimated greens at both green samples behind eight blocks, with the cross means
// beside them: stores taking those keep every colour position as it is.
struct Nachschaetzungen
{
    IV zeile0, zeile0Kreuz, zeile1, zeile1Kreuz;
};

[[gnu::always_inline]] inline Nachschaetzungen AchtNachschaetzungen(const BlockSchritte& s, const std::uint16_t* m,
                                                                    const std::uint16_t* p2, std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // The first pair starts at column c - 1 and the second at column c of the row above, so in
    // both the green comes first and its colour neighbour second, as the interleaving store needs.
    return {AchtGruene(s, m + c - 1, p2 + c - 1), Gerade(p2 + c), AchtGruene(s, m - M + c, p2 - P + c),
            Gerade(p2 - P + c + 1)};
}

[[gnu::always_inline]] inline void SpeichereNachschaetzungen(const BlockSchritte& s, std::uint16_t* p2,
                                                             std::ptrdiff_t c, const Nachschaetzungen& n)
{
    // This store covers the columns c - 1 to c + 14; the cross means go back with the values they
    // were loaded with.
    spuren::Verschraenke(p2 + c - 1, n.zeile0, n.zeile0Kreuz);
    spuren::Verschraenke(p2 - s.p + c, n.zeile1, n.zeile1Kreuz);
}

// The clamped green plus a difference at (y, x) of eight blocks.
[[gnu::always_inline]] inline IV Setze(const BlockSchritte& s, const std::uint16_t* p2, std::ptrdiff_t y,
                                       std::ptrdiff_t x, std::ptrdiff_t c, IV diff)
{
    return spuren::Klemme(Gerade(p2 + y * s.p + x + c) + diff, s.lo, s.hi);
}

[[gnu::always_inline]] inline void AchtFarben041(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                                 const std::uint16_t* p2, std::uint16_t* p3, std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // Differences depend only on m and p2, so storing into p1 and p3 cannot disturb those of the
    // following groups.
    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) __attribute__((always_inline)) {
        return Gerade(m + y * M + x + c) - Gerade(p2 + y * P + x + c);
    };
    const IV dmm = d(-2, -2), dm0 = d(-2, 0), d0m = d(0, -2), d00 = d(0, 0);
    // The even lanes take the copied samples and the odd ones the interpolated values. All four
    // stores fill both halves with new values, so nothing has to be loaded and kept, unlike in
    // 042.
    spuren::Verschraenke(p1 - 2 * P + c - 2, Gerade(m - 2 * M + c - 2), Setze(s, p2, -2, -1, c, Halb(dmm + dm0)));
    spuren::Verschraenke(p1 - P + c - 2, Setze(s, p2, -1, -2, c, Halb(dmm + d0m)),
                         Setze(s, p2, -1, -1, c, Viertel(d00 + d0m + dm0 + dmm)));
    const IV e11 = d(-1, -1), e31 = d(-3, -1), e13 = d(-1, -3), e33 = d(-3, -3);
    spuren::Verschraenke(p3 - 2 * P + c - 2, Setze(s, p2, -2, -2, c, Viertel(e33 + e13 + e31 + e11)),
                         Setze(s, p2, -2, -1, c, Halb(e11 + e31)));
    spuren::Verschraenke(p3 - P + c - 2, Setze(s, p2, -1, -2, c, Halb(e11 + e13)), Gerade(m - M + c - 1));
}

// 042's colours of eight blocks; the values kept at the diagonal positions of the rows stored
// half come along.
struct Farben042
{
    IV p3Zeile2, p3Zeile2Diagonale, p3Zeile1Gerade, p3Zeile1Ungerade;
    IV p1Zeile2Gerade, p1Zeile2Ungerade, p1Zeile1, p1Zeile1Diagonale;
};

[[gnu::always_inline]] inline Farben042 AchtFarben042(const BlockSchritte& s, const std::uint16_t* p1,
                                                      const std::uint16_t* p2, const std::uint16_t* p3,
                                                      std::ptrdiff_t c)
{
    const std::ptrdiff_t P = s.p;
    auto e = [&](const std::uint16_t* ebene, std::ptrdiff_t y, std::ptrdiff_t x) __attribute__((always_inline)) {
        return Gerade(ebene + y * P + x + c) - Gerade(p2 + y * P + x + c);
    };
    // Plane 3 is read at even rows and columns, plane 1 at odd ones, because that is where
    // Diagonalen put its means.
    const IV amm = e(p3, -2, -2), am0 = e(p3, -2, 0), a0m = e(p3, 0, -2), a00 = e(p3, 0, 0);
    const IV b11 = e(p1, -1, -1), b31 = e(p1, -3, -1), b13 = e(p1, -1, -3), b33 = e(p1, -3, -3);
    return {Setze(s, p2, -2, -1, c, Halb(amm + am0)),
            Gerade(p3 - 2 * P + c),
            Setze(s, p2, -1, -2, c, Halb(amm + a0m)),
            Setze(s, p2, -1, -1, c, Viertel(a00 + a0m + am0 + amm)),
            Setze(s, p2, -2, -2, c, Viertel(b33 + b13 + b31 + b11)),
            Setze(s, p2, -2, -1, c, Halb(b11 + b31)),
            Setze(s, p2, -1, -2, c, Halb(b11 + b13)),
            Gerade(p1 - P + c - 1)};
}

[[gnu::always_inline]] inline void SpeichereFarben042(const BlockSchritte& s, std::uint16_t* p1, std::uint16_t* p3,
                                                      std::ptrdiff_t c, const Farben042& f)
{
    const std::ptrdiff_t P = s.p;
    // Starts one column further right than the other stores: the new value at column -1 comes
    // first, followed by the kept mean at column 0.
    spuren::Verschraenke(p3 - 2 * P + c - 1, f.p3Zeile2, f.p3Zeile2Diagonale);
    spuren::Verschraenke(p3 - P + c - 2, f.p3Zeile1Gerade, f.p3Zeile1Ungerade);
    spuren::Verschraenke(p1 - 2 * P + c - 2, f.p1Zeile2Gerade, f.p1Zeile2Ungerade);
    spuren::Verschraenke(p1 - P + c - 2, f.p1Zeile1, f.p1Zeile1Diagonale);
}

// One row pair of 041 or 042 (kDiagonal) in its three passes. The pointers and strides come by
// value so that the loops hold them in registers across the stores; the blocks beyond the
// groups run one by one after each pass, on their own copy of the strides.
template <bool kDiagonal>
[[gnu::always_inline]] inline void DreiDurchgaenge(const BlockSchritte s, const std::uint16_t* m, std::uint16_t* p1,
                                                   std::uint16_t* p2, std::uint16_t* p3, std::ptrdiff_t spalten)
{
    // A block is two columns wide, so a group advances by two columns per lane.
    const std::ptrdiff_t breite = 2 * spuren::kSpuren;
    const std::ptrdiff_t gruppen = spuren::GruppenSpalten(spalten);
    const BlockSchritte rest = s;
    for (std::ptrdiff_t c = 0; c < gruppen; c += breite) {
        AchtKreuzmittel(s, m, p2, c);
        if constexpr (kDiagonal)
            AchtDiagonalen(s, m, p1, p3, c);
    }
    // Takes over where the groups end: with 40 columns and gruppen = 32, the blocks at 32, 34, 36
    // and 38 run singly. This remainder must finish before the next pass starts, since that pass
    // reads its cross means.
    for (std::ptrdiff_t c = gruppen; c < spalten; c += 2) {
        BMFarbinterpolation041::Kreuzmittel(rest, m + c, p2 + c);
        if constexpr (kDiagonal)
            BMFarbinterpolation042::Diagonalen(rest, m + c, p1 + c, p3 + c);
    }
    // The re-estimation writes only green positions and reads only colour ones.
    spuren::GruppenVersetzt(
        gruppen, [&](std::ptrdiff_t c) __attribute__((always_inline)) { return AchtNachschaetzungen(s, m, p2, c); },
        [&](std::ptrdiff_t c, const Nachschaetzungen& n)
            __attribute__((always_inline)) { SpeichereNachschaetzungen(s, p2, c, n); });
    for (std::ptrdiff_t c = gruppen; c < spalten; c += 2)
        BMFarbinterpolation041::Nachschaetzung(rest, m + c, p2 + c);
    if constexpr (kDiagonal) {
        // 042's colours write no position they read: the diagonal means and the samples stay.
        spuren::GruppenVersetzt(
            gruppen, [&](std::ptrdiff_t c) __attribute__((always_inline)) { return AchtFarben042(s, p1, p2, p3, c); },
            [&](std::ptrdiff_t c, const Farben042& f)
                __attribute__((always_inline)) { SpeichereFarben042(s, p1, p3, c, f); });
        for (std::ptrdiff_t c = gruppen; c < spalten; c += 2)
            BMFarbinterpolation042::Farben(rest, p1 + c, p2 + c, p3 + c);
    } else {
        // Runs last because the colours add their differences to the re-estimated greens of the
        // blocks behind.
        for (std::ptrdiff_t c = 0; c < gruppen; c += breite)
            AchtFarben041(s, m, p1, p2, p3, c);
        for (std::ptrdiff_t c = gruppen; c < spalten; c += 2)
            BMFarbinterpolation041::Farben(rest, m + c, p1 + c, p2 + c, p3 + c);
    }
}

} // namespace

void BMFarbinterpolation041::Durchgaenge(bool diagonal)
{
    const BlockSchritte s = Schritte();
    // The scalar choice runs the reference: each block whole, one after the other.
    if (!spuren::Aktiv()) {
        Zeilenpaare([&s, diagonal](const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3) {
            // Block is static and not dispatched virtually, so 042's version has to be named
            // explicitly; the plain name means 041's.
            if (diagonal)
                BMFarbinterpolation042::Block(s, m, p1, p2, p3);
            else
                Block(s, m, p1, p2, p3);
        });
        return;
    }
    while (mosaikZeile < mosaikEnde) {
        // The row pointers are copied afresh for each pair, because NaechsteZeile moves the
        // members on. The loop ends only through that step, and Fortschritt reports the pair
        // before it.
        const std::uint16_t* m = mosaikZeile;
        std::uint16_t* p1 = ebenenZeile[0];
        std::uint16_t* p2 = ebenenZeile[1];
        std::uint16_t* p3 = ebenenZeile[2];
        const std::ptrdiff_t n = spalten;
        spuren::MitBefehlssatz([&]() __attribute__((always_inline)) {
            if (diagonal)
                DreiDurchgaenge<true>(s, m, p1, p2, p3, n);
            else
                DreiDurchgaenge<false>(s, m, p1, p2, p3, n);
        });
        Fortschritt();
        NaechsteZeile();
    }
}

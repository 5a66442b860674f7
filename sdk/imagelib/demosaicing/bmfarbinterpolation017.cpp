/*
 * Interpolates a mosaic in a single pass with gradient-chosen greens and colour differences
 * against them. Start checks the planes, and Durchlauf then handles one row pair at a time. Within
 * a row pair, all greens are stored before any colour is computed, using groups of eight blocks
 * first and single blocks for the rest. The scalar and the grouped code must give equal results,
 * because the row width alone decides which of them handles a block. Block, BlockAbgeschnitten and
 * BlockFarben offer the same arithmetic for one block to code that does its own traversal.
 */
#include "bmfarbinterpolation017.h"

#include "core/befehlssatz.h"
#include "core/zeilenspuren.h"

#include <cstdlib>

namespace {

// The two halves of the block at column c of a row pair: copies and greens, then the colours
// from the stored greens. The four buffers are distinct, so the blocks of a row can run side
// by side.
// Quotients by 2^k: floor (arithmetic shift) or truncated towards zero (the legacy line).
template <bool Abschneiden>
inline int Teile(int v, int k)
{
    // The two differ for negative values only: -5 with k = 1 gives -2 when truncated and -3 when
    // floored.
    if constexpr (Abschneiden)
        return v / (1 << k);
    else
        return v >> k;
}

template <bool Abschneiden = false>
[[gnu::always_inline]] inline void BlockGruen(const BlockSchritte& s, const std::uint16_t* __restrict m,
                                              std::uint16_t* __restrict p1, std::uint16_t* __restrict p2,
                                              std::uint16_t* __restrict p3, std::ptrdiff_t c)
{
    // Reads reach from two rows and columns before the block to two after it, so the caller has to
    // keep that margin inside the mosaic.
    const std::ptrdiff_t M = s.m, P = s.p;
    const int lo = s.lo, hi = s.hi;
    p1[c] = m[c];
    p2[c + 1] = m[c + 1];
    p2[P + c] = m[M + c];
    p3[P + c + 1] = m[M + c + 1];

    // Green at the colour sample x: the flatter direction, with its second-derivative term.
    auto gruen = [m, M](std::ptrdiff_t x) {
        const int dh = 2 * m[x] - m[x - 2] - m[x + 2];
        const int dv = 2 * m[x] - m[x - 2 * M] - m[x + 2 * M];
        // A sample of 100 between two 80s gives dh = 40; greens of 90 and 94 then yield 92 + 10 =
        // 102. Equal gradients select the vertical value.
        const int h = ((m[x - 1] + m[x + 1]) >> 1) + Teile<Abschneiden>(dh, 2);
        const int v = ((m[x - M] + m[x + M]) >> 1) + Teile<Abschneiden>(dv, 2);
        return std::abs(dh) < std::abs(dv) ? h : v;
    };
    p2[c] = static_cast<std::uint16_t>(BlockClamp(gruen(c), lo, hi));
    p2[P + 1 + c] = static_cast<std::uint16_t>(BlockClamp(gruen(M + 1 + c), lo, hi));
}

template <bool Abschneiden = false>
[[gnu::always_inline]] inline void BlockFarbe(const BlockSchritte& s, const std::uint16_t* __restrict m,
                                              std::uint16_t* __restrict p1, const std::uint16_t* __restrict p2,
                                              std::uint16_t* __restrict p3, std::ptrdiff_t c)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    const int lo = s.lo, hi = s.hi;
    // Colour differences against the green already stored.
    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) { return m[y * M + x + c] - p2[y * P + x + c]; };
    auto setze = [&](std::uint16_t* e, std::ptrdiff_t stelle, int v) {
        e[stelle + c] = static_cast<std::uint16_t>(BlockClamp(v, lo, hi));
    };
    auto t = [](int v, int k) { return Teile<Abschneiden>(v, k); };
    // Plane 1 is written behind the block, to the left and above, because its missing sites there
    // need the greens of this block's (0,0) as well as earlier ones. With a green of 100 and
    // differences 20 and 11, the site to the left becomes 100 + 15 = 115.
    setze(p1, -1, m[c - 1] + t(d(0, 0) + d(0, -2), 1));
    setze(p1, -P, m[c - M] + t(d(0, 0) + d(-2, 0), 1));
    // This site and p3's (0,0) hold no green sample, so the interpolated green in p2 is the base
    // and four diagonal differences are averaged.
    setze(p1, -P - 1, p2[c - P - 1] + t(d(-2, -2) + d(-2, 0) + d(0, -2) + d(0, 0), 2));
    setze(p3, 1, m[c + 1] + t(d(1, 1) + d(-1, 1), 1));
    setze(p3, P, m[c + M] + t(d(1, 1) + d(1, -1), 1));
    setze(p3, 0, p2[c] + t(d(-1, -1) + d(1, -1) + d(-1, 1) + d(1, 1), 2));
}

// Eight blocks from column c on, as BlockGruen and BlockFarbe compute them; every store
// covers exactly the values those write.
[[gnu::always_inline]] inline void AchtBloeckeGruen(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2,
                                                    std::ptrdiff_t c)
{
    using spuren::Gerade;
    using spuren::IV;
    const std::ptrdiff_t M = s.m, P = s.p;
    const int lo = s.lo, hi = s.hi;
    // Repeats the scalar rule lane by lane, including the strict comparison that gives ties to the
    // vertical value. A change to BlockGruen has to be made here too, or results would depend on
    // the column.
    auto gruen = [m, M](std::ptrdiff_t x) {
        const IV mx = Gerade(m + x);
        const IV dh = 2 * mx - Gerade(m + x - 2) - Gerade(m + x + 2);
        const IV dv = 2 * mx - Gerade(m + x - 2 * M) - Gerade(m + x + 2 * M);
        const IV h = ((Gerade(m + x - 1) + Gerade(m + x + 1)) >> 1) + (dh >> 2);
        const IV v = ((Gerade(m + x - M) + Gerade(m + x + M)) >> 1) + (dv >> 2);
        return spuren::Betrag(dh) < spuren::Betrag(dv) ? h : v;
    };
    // Verschraenke alternates its two value arguments, so the interpolated and copied greens of a
    // row leave in one store.
    spuren::Verschraenke(p2 + c, spuren::Klemme(gruen(c), lo, hi), Gerade(m + c + 1));
    spuren::Verschraenke(p2 + P + c, Gerade(m + M + c), spuren::Klemme(gruen(M + 1 + c), lo, hi));
}

[[gnu::always_inline]] inline void AchtBloeckeFarbe(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                                    const std::uint16_t* p2, std::uint16_t* p3, std::ptrdiff_t c)
{
    using spuren::Gerade;
    using spuren::IV;
    const std::ptrdiff_t M = s.m, P = s.p;
    const int lo = s.lo, hi = s.hi;
    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) { return Gerade(m + y * M + x + c) - Gerade(p2 + y * P + x + c); };
    auto k = [lo, hi](IV v) { return spuren::Klemme(v, lo, hi); };
    // In these names m stands for -2 in the first line and for -1 in the second; dmm1 is the (-1,
    // -1) difference.
    const IV d00 = d(0, 0), d0m = d(0, -2), dm0 = d(-2, 0), dmm = d(-2, -2);
    const IV d11 = d(1, 1), dm1 = d(-1, 1), d1m = d(1, -1), dmm1 = d(-1, -1);
    // The copies of the colour samples into planes 1 and 3 happen here for grouped blocks, whereas
    // BlockGruen makes them for single ones. The store starts at c - 1, so the interpolated sites
    // to the left come first and each is followed by a sample.
    spuren::Verschraenke(p1 + c - 1, k(Gerade(m + c - 1) + ((d00 + d0m) >> 1)), Gerade(m + c));
    spuren::Verschraenke(p1 - P + c - 1, k(Gerade(p2 - P + c - 1) + ((dmm + dm0 + d0m + d00) >> 2)),
                         k(Gerade(m - M + c) + ((d00 + dm0) >> 1)));
    spuren::Verschraenke(p3 + c, k(Gerade(p2 + c) + ((dmm1 + d1m + dm1 + d11) >> 2)),
                         k(Gerade(m + c + 1) + ((d11 + dm1) >> 1)));
    spuren::Verschraenke(p3 + P + c, k(Gerade(m + M + c) + ((d11 + d1m) >> 1)), Gerade(m + M + c + 1));
}

// Greens of the whole row pair first: the colour steps read only greens of this and earlier
// blocks, so the split keeps every result. Groups of eight blocks run while a further block
// follows (their whole-word reads stay inside what that block reads), the rest one by one.
[[gnu::always_inline]] inline void Zeilenpaar(const BlockSchritte& s, const std::uint16_t* __restrict m,
                                              std::uint16_t* __restrict p1, std::uint16_t* __restrict p2,
                                              std::uint16_t* __restrict p3, int spalten)
{
    const std::ptrdiff_t breite = 2 * spuren::kSpuren;
    const std::ptrdiff_t gruppen = spuren::GruppenSpalten(spalten);
    for (std::ptrdiff_t c = 0; c < gruppen; c += breite)
        AchtBloeckeGruen(s, m, p2, c);
    for (std::ptrdiff_t c = gruppen; c < spalten; c += 2)
        BlockGruen(s, m, p1, p2, p3, c);
    // Starts only after the green loops, since a colour group reads the greens just stored,
    // including those of the group to its left.
    for (std::ptrdiff_t c = 0; c < gruppen; c += breite)
        AchtBloeckeFarbe(s, m, p1, p2, p3, c);
    for (std::ptrdiff_t c = gruppen; c < spalten; c += 2)
        BlockFarbe(s, m, p1, p2, p3, c);
}

void ZeilenpaarBasis(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2,
                     std::uint16_t* p3, int spalten)
{
    Zeilenpaar(s, m, p1, p2, p3, spalten);
}

[[gnu::target("avx2")]] void ZeilenpaarAvx2(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                            std::uint16_t* p2, std::uint16_t* p3, int spalten)
{
    // Zeilenpaar is forced inline, so its body is compiled here with AVX2 enabled and once more in
    // ZeilenpaarBasis without it. This variant must run only on a processor that has AVX2.
    Zeilenpaar(s, m, p1, p2, p3, spalten);
}

} // namespace

BMFarbinterpolation017::BMFarbinterpolation017()
{
    iterationen = 1;
    randbreite[0] = randbreite[1] = 2;
    teiler[0] = teiler[1] = 10000;
}

int BMFarbinterpolation017::InitGeometrie()
{
    const int ergebnis = BMFarbinterpolation000::InitGeometrie();
    mosaikLinksUnten = mosaikSpalten - 1;
    mosaikRechtsUnten = mosaikSpalten + 1;
    mosaikLinksUnten2 = 2 * mosaikSpalten - 2;
    mosaikRechtsUnten2 = 2 * mosaikSpalten + 2;
    ebeneLinksUnten = ebenenSpalten - 1;
    ebeneRechtsUnten = ebenenSpalten + 1;
    ebeneLinksUnten2 = 2 * ebenenSpalten - 2;
    ebeneRechtsUnten2 = 2 * ebenenSpalten + 2;
    return ergebnis;
}

bool BMFarbinterpolation017::PufferGetrennt() const
{
    // The row code declares its pointers __restrict, which promises the compiler that a store
    // through one is not read through another. A shared buffer would break that promise, so Start
    // refuses it with 1. The comparison covers the base addresses.
    const std::uint16_t* puffer[4] = {mosaik->pixels, ausgabe1->pixels, ausgabe2->pixels, ausgabe3->pixels};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (puffer[i] == puffer[j])
                return false;
    return true;
}

int BMFarbinterpolation017::GesamtRandbreite()
{
    return 6;
}

int BMFarbinterpolation017::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    region = r;
    mosaik = m;
    ausgabe1 = e1;
    ausgabe2 = e2;
    ausgabe3 = e3;
    const int ergebnis = InitGeometrie();
    if (ergebnis != 0) {
        Freigabe();
        return ergebnis;
    }
    if (!EbenenPassen(endSchrumpf) || !PufferGetrennt()) {
        Freigabe();
        return 1;
    }
    aktuelleIteration = 0;
    NaechsteIterationZeiger();
    Durchlauf();
    RandReduktion(endSchrumpf, endSchrumpf, endSchrumpf, endSchrumpf);
    Freigabe();
    return 0;
}

int BMFarbinterpolation017::BlockInterpolation()
{
    Block(Schritte(), block, ebenenBlock[0][0], ebenenBlock[1][0], ebenenBlock[2][0]);
    return 1;
}

void BMFarbinterpolation017::Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                   std::uint16_t* p2, std::uint16_t* p3)
{
    // The colour half reads p2 to the left and above as well, so blocks must be visited left to
    // right and top to bottom.
    BlockGruen(s, m, p1, p2, p3, 0);
    BlockFarbe(s, m, p1, p2, p3, 0);
}

void BMFarbinterpolation017::BlockAbgeschnitten(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                                std::uint16_t* p2, std::uint16_t* p3)
{
    // Truncation exists in the scalar code only; the eight-block versions shift and therefore
    // floor.
    BlockGruen<true>(s, m, p1, p2, p3, 0);
    BlockFarbe<true>(s, m, p1, p2, p3, 0);
}

void BMFarbinterpolation017::BlockFarben(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                         const std::uint16_t* p2, std::uint16_t* p3)
{
    // The caller must already have stored all four greens of the block in p2, and the two colour
    // samples in p1 and p3, because BlockFarbe writes only the interpolated sites.
    BlockFarbe(s, m, p1, p2, p3, 0);
}

void BMFarbinterpolation017::Durchlauf()
{
    const BlockSchritte s = Schritte();
    // The choice is made once per pass; both variants share a signature, so the loop does not
    // depend on it.
    const auto zeilenpaar = MitAvx2() ? ZeilenpaarAvx2 : ZeilenpaarBasis;
    while (mosaikZeile < mosaikEnde) {
        zeilenpaar(s, mosaikZeile, ebenenZeile[0], ebenenZeile[1], ebenenZeile[2], spalten);
        Fortschritt();
        NaechsteZeile();
    }
}

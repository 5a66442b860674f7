/*
 * Produces the planes with 041's greens but forms red and blue from diagonal means instead of
 * copied samples. Each block makes its greens, then the diagonal means, then the colours of the
 * block behind it. The full run is shared with 041 and selected by a flag.
 */
#include "bmfarbinterpolation042.h"

void BMFarbinterpolation042::Durchlauf()
{
    Durchgaenge(true);
}

int BMFarbinterpolation042::BlockInterpolation()
{
    Block(Schritte(), block, ebenenBlock[0][0], ebenenBlock[1][0], ebenenBlock[2][0]);
    return 1;
}

void BMFarbinterpolation042::Diagonalen(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                        std::uint16_t* p3)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    // The four diagonal neighbours of a colour sample all carry the other colour.
    p3[0] = static_cast<std::uint16_t>((m[-M - 1] + m[-M + 1] + m[M - 1] + m[M + 1]) >> 2);
    p1[P + 1] = static_cast<std::uint16_t>((m[0] + m[2] + m[2 * M] + m[2 * M + 2]) >> 2);
}

// Reads plane 3 only at even rows and columns and plane 1 only at odd ones, and writes none of
// these places, so the six assignments do not depend on each other.
void BMFarbinterpolation042::Farben(const BlockSchritte& s, std::uint16_t* p1, const std::uint16_t* p2,
                                    std::uint16_t* p3)
{
    const std::ptrdiff_t P = s.p;
    // Differences of the plane values (not the samples) against green.
    auto e = [&](const std::uint16_t* ebene, std::ptrdiff_t y, std::ptrdiff_t x) {
        return ebene[y * P + x] - p2[y * P + x];
    };
    auto setze = [&](std::uint16_t* ebene, std::ptrdiff_t y, std::ptrdiff_t x, int diff) {
        ebene[y * P + x] = static_cast<std::uint16_t>(BlockClamp(p2[y * P + x] + diff, s));
    };
    setze(p3, -2, -1, (e(p3, -2, -2) + e(p3, -2, 0)) / 2);
    setze(p3, -1, -2, (e(p3, -2, -2) + e(p3, 0, -2)) / 2);
    setze(p3, -1, -1, (e(p3, 0, 0) + e(p3, 0, -2) + e(p3, -2, 0) + e(p3, -2, -2)) / 4);
    setze(p1, -2, -1, (e(p1, -1, -1) + e(p1, -3, -1)) / 2);
    setze(p1, -1, -2, (e(p1, -1, -1) + e(p1, -1, -3)) / 2);
    setze(p1, -2, -2, (e(p1, -3, -3) + e(p1, -1, -3) + e(p1, -3, -1) + e(p1, -1, -1)) / 4);
}

void BMFarbinterpolation042::Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                   std::uint16_t* p2, std::uint16_t* p3)
{
    // Farben reads the green and the plane 3 mean at this block's own position (0, 0), so both
    // earlier steps must come first.
    GruenSchritte(s, m, p2);
    Diagonalen(s, m, p1, p3);
    Farben(s, p1, p2, p3);
}

#include "bmfarbinterpolation041.h"

#include <cstdlib>

BMFarbinterpolation041::BMFarbinterpolation041()
{
    randbreite[0] = randbreite[1] = 4;
    // The lagging colour steps never write the last row and column: mirror them instead.
    endSchrumpf = 2;
}

void BMFarbinterpolation041::Durchlauf()
{
    const BlockSchritte s = Schritte();
    Zeilenpaare([&s](const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3) {
        Block(s, m, p1, p2, p3);
    });
}

int BMFarbinterpolation041::BlockInterpolation()
{
    Block(Schritte(), block, ebenenBlock[0][0], ebenenBlock[1][0], ebenenBlock[2][0]);
    return 1;
}

void BMFarbinterpolation041::GruenSchritte(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2)
{
    const std::ptrdiff_t M = s.m, P = s.p;
    p2[0] = static_cast<std::uint16_t>((m[-M] + m[M] + m[-1] + m[1]) >> 2);
    p2[P + 1] = static_cast<std::uint16_t>((m[1] + m[2 * M + 1] + m[M] + m[M + 2]) >> 2);

    // Green sample c (mosaic) at plane position g: direction choice on the mosaic, means of
    // the plane greens beside it.
    auto gruen = [&](const std::uint16_t* c, const std::uint16_t* g) {
        const int dh = 2 * c[0] - c[-2] - c[2];
        const int dv = 2 * c[0] - c[-2 * M] - c[2 * M];
        const int v = std::abs(dh) < std::abs(dv) ? ((g[-1] + g[1]) >> 1) + dh / 4 : ((g[-P] + g[P]) >> 1) + dv / 4;
        return static_cast<std::uint16_t>(BlockClamp(v, s));
    };
    p2[-1] = gruen(m - 1, p2 - 1);
    p2[-P] = gruen(m - M, p2 - P);
}

void BMFarbinterpolation041::Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1,
                                   std::uint16_t* p2, std::uint16_t* p3)
{
    GruenSchritte(s, m, p2);
    const std::ptrdiff_t M = s.m, P = s.p;
    auto d = [&](std::ptrdiff_t y, std::ptrdiff_t x) { return m[y * M + x] - p2[y * P + x]; };
    auto setze = [&](std::uint16_t* e, std::ptrdiff_t y, std::ptrdiff_t x, int diff) {
        e[y * P + x] = static_cast<std::uint16_t>(BlockClamp(p2[y * P + x] + diff, s));
    };
    p1[-2 * P - 2] = m[-2 * M - 2];
    setze(p1, -2, -1, (d(-2, -2) + d(-2, 0)) / 2);
    setze(p1, -1, -2, (d(-2, -2) + d(0, -2)) / 2);
    setze(p1, -1, -1, (d(0, 0) + d(0, -2) + d(-2, 0) + d(-2, -2)) / 4);
    p3[-P - 1] = m[-M - 1];
    setze(p3, -2, -1, (d(-1, -1) + d(-3, -1)) / 2);
    setze(p3, -1, -2, (d(-1, -1) + d(-1, -3)) / 2);
    setze(p3, -2, -2, (d(-3, -3) + d(-1, -3) + d(-3, -1) + d(-1, -1)) / 4);
}

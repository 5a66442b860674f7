#include "bmfarbinterpolation043.h"

#include <cstdlib>

BMFarbinterpolation043::BMFarbinterpolation043()
    : tabelle(tabellen + kTabellenLaenge)
{
    for (int i = 0; i < kTabellenLaenge; ++i) {
        tabellen[i] = static_cast<std::uint16_t>(minimum);
        tabellen[kTabellenLaenge + i] = static_cast<std::uint16_t>(i < minimum ? minimum : (i < maximum ? i : maximum));
        tabellen[2 * kTabellenLaenge + i] = static_cast<std::uint16_t>(maximum);
    }
}

void BMFarbinterpolation043::Durchlauf()
{
    const BlockSchritte s = Schritte();
    const std::uint16_t* t = tabelle;
    Zeilenpaare([&s, t](const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2, std::uint16_t* p3) {
        Block(t, s, m, p1, p2, p3);
    });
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
    p1[-1] = T(m[-1] + ((d00 + d(0, -2)) >> 1));
    p1[-P] = T(m[-M] + ((d00 + d(-2, 0)) >> 1));
    p1[-P - 1] = T(p2[-P - 1] + ((d(-2, -2) + d(-2, 0) + d(0, -2) + d00) >> 2));
    p3[1] = T(m[1] + ((d11 + d(-1, 1)) >> 1));
    p3[P] = T(m[M] + ((d11 + d(1, -1)) >> 1));
    p3[0] = T(p2[0] + ((d(-1, -1) + d(1, -1) + d(-1, 1) + d11) >> 2));
}

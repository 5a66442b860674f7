/*
 * Fills the caller's table either from the corner polyline or from a square law, setting the last
 * entry separately.
 */
#include "filters/kurvenstuetzpunkte.h"

namespace
{

// The 10-bit curve's corners (input, value); linear in between.
constexpr int kEcken[][2] = {{0, 0},     {43, 43},   {80, 117},  {116, 225},  {147, 349},
                             {178, 504}, {209, 690}, {240, 907}, {254, 1019}, {255, 1023}};

}  // namespace

int KopiereKurvenStuetzpunkte(int a, std::uint16_t* ziel)
{
    // A null target also returns 0, with nothing written.
    if (!ziel)
        return 0;
    if (a == 1023)
    {
        for (int k = 0; k + 1 < static_cast<int>(sizeof kEcken / sizeof kEcken[0]); ++k)
        {
            const int x0 = kEcken[k][0], y0 = kEcken[k][1], x1 = kEcken[k + 1][0], y1 = kEcken[k + 1][1];
            // Divides without remainder for every pair of corners, e.g. (117 - 43) / (80 - 43) =
            // 2, so each segment meets the next corner exactly.
            const int steigung = (y1 - y0) / (x1 - x0);
            for (int i = x0; i < x1; ++i)
                ziel[i] = static_cast<std::uint16_t>(y0 + steigung * (i - x0));
        }
        ziel[255] = 1023;
        return 0;
    }
    const int teiler = a == 4095 ? 16 : 4;
    for (int i = 0; i < 255; ++i)
        ziel[i] = static_cast<std::uint16_t>(i * i / teiler);
    // The square law stops short of the maximum: entry 254 is 4032 or 16129.
    ziel[255] = a == 4095 ? 4095 : 16383;
    return 0;
}

/*
 * Supplies the relative versions of the flicker search, which plug into the run inherited from
 * 001. The difference becomes per mille of the low-pass level around a neutral 1000, so thresholds
 * scale with brightness. 003 damps it in dark areas through a denominator offset, and 005 grades
 * the markers and weighs them in its own Behalten.
 */
#include "blemishblinkersuche00x.h"

#include "core/i2matrix.h"

#include <algorithm>

BlemishBlinkerSuche002::BlemishBlinkerSuche002()
{
    tb = 500;
    td = -300;
}

int BlemishBlinkerSuche002::SetzeParameter(const std::int32_t* block, const double*)
{
    if (block)
        n = block[0], tb = block[3], td = block[4];
    return 1;
}

int BlemishBlinkerSuche002::HoleParameter(std::int32_t* block, double*) const
{
    if (block)
        block[0] = n, block[3] = tb, block[4] = td;
    return 1;
}

int BlemishBlinkerSuche002::BildDifferenz(const I2Matrix& o, I2Matrix& g)
{
    if (maximum < 2)
        return -1;
    const std::int64_t anzahl = static_cast<std::int64_t>(o.rows) * o.columns;
    const std::int64_t offset = Nenneroffset();
    for (std::int64_t i = 0; i < anzahl; ++i)
    {
        // Raising the level to at least 1 keeps the denominator positive even when the offset is
        // 0.
        const std::int64_t gs = std::max<std::int64_t>(g.pixels[i], 1);
        // With o = 1200 and gs = 1000 this gives 200 without an offset and 160 with 250. The
        // lowest result is -1000, so adding 1000 never goes below 0.
        const std::int64_t e = (o.pixels[i] - gs) * 1000 / (offset + gs);
        g.pixels[i] = static_cast<std::uint16_t>(e < 9001 ? e + 1000 : 10000);
    }
    return 0;
}

int BlemishBlinkerSuche002::BlinkerMarkierung(const I2Matrix& v)
{
    return Markiere(v, true, false);
}

int BlemishBlinkerSuche003::SetzeParameter(const std::int32_t* block, const double* doubles)
{
    // Each level calls its base first and adds its own ints, so 005 ends up reading 0 and 3 to 8.
    BlemishBlinkerSuche002::SetzeParameter(block, doubles);
    if (block)
        d = block[5];
    return 1;
}

int BlemishBlinkerSuche003::HoleParameter(std::int32_t* block, double* doubles) const
{
    BlemishBlinkerSuche002::HoleParameter(block, doubles);
    if (block)
        block[5] = d;
    return 1;
}

int BlemishBlinkerSuche005::SetzeParameter(const std::int32_t* block, const double* doubles)
{
    BlemishBlinkerSuche003::SetzeParameter(block, doubles);
    if (block)
        l1 = block[6], l2 = block[7], l3 = block[8];
    return 1;
}

int BlemishBlinkerSuche005::HoleParameter(std::int32_t* block, double* doubles) const
{
    BlemishBlinkerSuche003::HoleParameter(block, doubles);
    if (block)
        block[6] = l1, block[7] = l2, block[8] = l3;
    return 1;
}

int BlemishBlinkerSuche005::BlinkerMarkierung(const I2Matrix& v)
{
    return Markiere(v, true, true);
}

bool BlemishBlinkerSuche005::Behalten(const std::uint8_t* m, std::int64_t i, std::int64_t C) const
{
    const int c = m[i];
    // Counts marked direct neighbours, whatever their grade; 9 - c recovers how many same-colour
    // neighbours deviate as well.
    const int g = (m[i - C - 1] != 0) + (m[i - C] != 0) + (m[i - C + 1] != 0) + (m[i - 1] != 0) + (m[i + 1] != 0) +
                  (m[i + C - 1] != 0) + (m[i + C] != 0) + (m[i + C + 1] != 0);
    // With l1 = 3, l2 = 2 and l3 = 2, marker 7 beside one marked pixel passes (2, 1, sum 3), but
    // beside two it fails on the sum of 4. All limits at 0 keep only fully isolated pixels.
    return c != 0 && 9 - c <= l3 && g <= l2 && g + 9 - c <= l1;
}

// The colour-plane transforms of CBereich that the noise and sharpening filters wrap around
// their work on green, and the further plane transforms of the general-algorithms facade.

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{

// Visits the region clipped to a, row by row; f(a, b, c) gets the three samples of one pixel
// (b and c at a's pixel index).
template <class Funktion>
void BereichsLauf(const CBereich& bereich, I2Matrix& a, const I2Matrix& b, const I2Matrix& c, Funktion f)
{
    // Only a's size limits the region. b and c must have a's column count and at least its rows,
    // because a's pixel index is used for all three.
    const int zeile0 = std::max(bereich.firstRow, 0);
    const int zeile1 = std::min(bereich.lastRow, a.rows - 1);
    const int spalte0 = std::max(bereich.firstColumn, 0);
    const int spalte1 = std::min(bereich.lastColumn, a.columns - 1);
    if (zeile0 > zeile1 || spalte0 > spalte1)
        return;
    const int breite = spalte1 - spalte0 + 1;
    for (int y = zeile0; y <= zeile1; ++y)
    {
        const std::int64_t start = static_cast<std::int64_t>(y) * a.columns + spalte0;
        std::uint16_t* pa = a.pixels + start;
        // The const of b and c covers the matrix, not the samples behind its pointer, so f may
        // write all three planes.
        std::uint16_t* pb = b.pixels + start;
        std::uint16_t* pc = c.pixels + start;
        for (int x = 0; x < breite; ++x)
            f(pa[x], pb[x], pc[x]);
    }
}

inline std::uint16_t Klemme(std::int32_t wert, std::int32_t maximum)
{
    return static_cast<std::uint16_t>(wert < 0 ? 0 : (wert > maximum ? maximum : wert));
}

inline std::uint16_t Tief16(std::int32_t wert)
{
    return static_cast<std::uint16_t>(wert);
}

}  // namespace

int CBereich::FarbDifferenzenPur(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const
{
    // The offset makes negative differences storable: with maximum = 16383, x = 100 and g = 300
    // give 16184. Samples in 0..maximum give 1..2 * maximum + 1, which fits 16 bits up to maximum
    // = 32767.
    const std::int32_t versatz = maximum + 1;
    BereichsLauf(*this, a, b, c, [versatz](std::uint16_t& x, std::uint16_t& g, std::uint16_t& z) {
        x = Tief16(x - g + versatz);
        z = Tief16(z - g + versatz);
    });
    return 1;
}

int CBereich::FarbSummenPurMitGrenze(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const
{
    const std::int32_t versatz = maximum + 1;
    BereichsLauf(*this, a, b, c, [versatz, maximum](std::uint16_t& x, std::uint16_t& g, std::uint16_t& z) {
        x = Klemme(x + g - versatz, maximum);
        z = Klemme(z + g - versatz, maximum);
    });
    return 1;
}

int CBereich::FarbDifferenzenHalb(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const
{
    // Halving drops the lowest bit and rounds towards zero: with maximum = 16383, x = 295 and g =
    // 300 give 8192 - 2 = 8190.
    const std::int32_t h = (maximum + 1) / 2;
    BereichsLauf(*this, a, b, c, [h](std::uint16_t& x, std::uint16_t& g, std::uint16_t& z) {
        x = Tief16(h + (x - g) / 2);
        z = Tief16(h + (z - g) / 2);
    });
    return 1;
}

int CBereich::FarbSummenHalbMitGrenze(I2Matrix& a, const I2Matrix& b, I2Matrix& c, int maximum) const
{
    // Twice the rounded half rather than maximum + 1, so it matches h for an even maximum too.
    // 8190 with green 300 gives 300 + 16380 - 16384 = 296, one off the 295 that went in.
    const std::int32_t h2 = 2 * ((maximum + 1) / 2);
    BereichsLauf(*this, a, b, c, [h2, maximum](std::uint16_t& x, std::uint16_t& g, std::uint16_t& z) {
        x = Klemme(g + 2 * x - h2, maximum);
        z = Klemme(g + 2 * z - h2, maximum);
    });
    return 1;
}

int CBereich::FarbDifferenzenDrei(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const
{
    const std::int32_t h = (maximum + 1) / 2;
    BereichsLauf(*this, a, b, c, [h](std::uint16_t& pa, std::uint16_t& pb, std::uint16_t& pc) {
        // Copied first, as pb still needs the old a and c after both are overwritten.
        const std::int32_t x = pa, y = pb, z = pc;
        pa = Tief16(h + (x - y) / 2);
        pc = Tief16(h + (z - y) / 2);
        pb = Tief16(h + (x - z) / 2);
    });
    return 1;
}

int CBereich::GegenfarbenHin(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const
{
    // The planes become half of x - y, the mean of all three, and half the distance from the mean
    // of x and y to z. With maximum = 16383 the samples 300, 100, 50 turn into 8292, 150, 8267.
    const std::int32_t h = (maximum + 1) / 2;
    BereichsLauf(*this, a, b, c, [h](std::uint16_t& pa, std::uint16_t& pb, std::uint16_t& pc) {
        const std::int32_t x = pa, y = pb, z = pc;
        pa = Tief16(h + (x - y) / 2);
        pb = Tief16((x + y + z) / 3);
        pc = Tief16(h + ((x + y) / 2 - z) / 2);
    });
    return 1;
}

int CBereich::GegenfarbenZurueck(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const
{
    const std::int32_t h = (maximum + 1) / 2;
    BereichsLauf(*this, a, b, c, [h, maximum](std::uint16_t& pa, std::uint16_t& pb, std::uint16_t& pc) {
        const std::int32_t x = pa, y = pb, z = pc;
        // o is x + y recovered from the mean and the third plane. For 8292, 150, 8267 it is 2 *
        // (450 + 150) / 3 = 400, which leads back to 300, 100 and 450 - 400 = 50.
        const std::int32_t o = 2 * (3 * y + 2 * (z - h)) / 3;
        pa = Klemme((o + 2 * (x - h)) / 2, maximum);
        pb = Klemme((o - 2 * (x - h)) / 2, maximum);
        pc = Klemme(3 * y - o, maximum);
    });
    return 1;
}

int CBereich::MittelAbweichungen(I2Matrix& a, I2Matrix& b, I2Matrix& c, int maximum) const
{
    const std::int32_t h = (maximum + 1) / 2;
    BereichsLauf(*this, a, b, c, [h](std::uint16_t& pa, std::uint16_t& pb, std::uint16_t& pc) {
        // The mean is taken before a plane is written and is not stored, so the level is lost:
        // 300, 100, 50 give h + 75, h - 25, h - 50.
        const std::int32_t t = (pa + pb + pc) / 3;
        pa = Tief16(h + (pa - t) / 2);
        pb = Tief16(h + (pb - t) / 2);
        pc = Tief16(h + (pc - t) / 2);
    });
    return 1;
}

int CBereich::MittelAbweichungenAbsolut(I2Matrix& a, I2Matrix& b, I2Matrix& c) const
{
    BereichsLauf(*this, a, b, c, [](std::uint16_t& pa, std::uint16_t& pb, std::uint16_t& pc) {
        const std::int32_t t = (pa + pb + pc) / 3;
        // Without a sign no offset is needed; 300, 100, 50 give 150, 50, 100.
        pa = Tief16(std::abs(pa - t));
        pb = Tief16(std::abs(pb - t));
        pc = Tief16(std::abs(pc - t));
    });
    return 1;
}

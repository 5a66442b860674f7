/*
 * Combines 16-bit images pixel by pixel. The functions that write the second image share one
 * template, which compares the sizes, applies a rule to each pixel pair and stores the low 16 bits
 * of its result. BildFaktorMitOffset writes the first image and so has its own loop, while maximum
 * and complement work on a single image. Two images without pixels pass as long as their
 * dimensions agree, since the loop then makes no turn.
 */
#include "bildhilfen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{

std::int64_t Anzahl(const I2Matrix* bild)
{
    // Widened before multiplying, so 70000 x 70000 does not overflow 32 bits; a zero or negative
    // dimension counts as no pixels.
    return bild->rows > 0 && bild->columns > 0 ? static_cast<std::int64_t>(bild->rows) * bild->columns : 0;
}

bool Ungleich(const I2Matrix* a, const I2Matrix* b)
{
    return a->rows != b->rows || a->columns != b->columns;
}

// b[i] = regel(a[i], b[i]) over every pixel; -1 on a size mismatch.
template <class Regel>
int Paarweise(const I2Matrix* a, I2Matrix* b, Regel regel)
{
    if (Ungleich(a, b))
        return -1;
    const std::uint16_t* x = a->pixels;
    std::uint16_t* y = b->pixels;
    for (std::int64_t i = 0, n = Anzahl(a); i < n; ++i)
        y[i] = static_cast<std::uint16_t>(regel(static_cast<std::int32_t>(x[i]), static_cast<std::int32_t>(y[i])));
    return 0;
}

}  // namespace

int BildMaximum(const I2Matrix* a, int* max)
{
    const std::int64_t n = Anzahl(a);
    if (n == 0)
        return -1;
    *max = *std::max_element(a->pixels, a->pixels + n);
    return 0;
}

int BildSummeBegrenzt(int limit, const I2Matrix* a, I2Matrix* b)
{
    if (limit < 2)
        return -1;
    return Paarweise(a, b, [limit](std::int32_t x, std::int32_t y) { return std::min(x + y, limit); });
}

int BildProdukt(const I2Matrix* a, I2Matrix* b)
{
    return Paarweise(a, b, [](std::int32_t x, std::int32_t y) {
        // 65535 * 65535 is 4294836225, too large for a signed 32-bit value but not for an unsigned
        // one.
        return static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(y);
    });
}

int BildKomplement(int m, I2Matrix* a)
{
    const std::int64_t n = Anzahl(a);
    // Without pixels there is no largest element to dereference, hence the test on n.
    if (m < 1 && n > 0)
        m = *std::max_element(a->pixels, a->pixels + n);
    std::uint16_t* p = a->pixels;
    for (std::int64_t i = 0; i < n; ++i)
    {
        const std::int32_t k = m - static_cast<std::int32_t>(p[i]);
        p[i] = static_cast<std::uint16_t>(k >= 1 ? k : 0);
    }
    return 1;
}

int BildDifferenzAbsolut(const I2Matrix* a, I2Matrix* b)
{
    return Paarweise(a, b, [](std::int32_t x, std::int32_t y) { return std::abs(x - y); });
}

int BildProduktShift(int s, const I2Matrix* a, I2Matrix* b)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so the count is
    // limited first.
    const int shift = std::clamp(s, 0, 31);
    return Paarweise(a, b, [shift](std::int32_t x, std::int32_t y) {
        // The product modulo 2^32 read as signed, so products above 2^31 shift as negatives.
        const auto produkt =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(y));
        return produkt >> shift;
    });
}

int BildFaktorMitOffset(int max, int offset, I2Matrix* a, const I2Matrix* b)
{
    if (Ungleich(a, b))
        return -1;
    std::uint16_t* x = a->pixels;
    const std::uint16_t* y = b->pixels;
    const std::int64_t hoch = max;
    for (std::int64_t i = 0, n = Anzahl(a); i < n; ++i)
    {
        // With x = 100, y = 130, offset = 128 this gives 100 * 2 + 128 = 328, which a max of 255
        // cuts to 255.
        const std::int64_t v = static_cast<std::int64_t>(x[i]) * (y[i] - std::int64_t{offset}) + offset;
        x[i] = static_cast<std::uint16_t>(std::max<std::int64_t>(0, std::min(v, hoch)));
    }
    return 0;
}

int BildMittelung(const I2Matrix* a, I2Matrix* b)
{
    return Paarweise(a, b, [](std::int32_t x, std::int32_t y) { return (x + y) >> 1; });
}

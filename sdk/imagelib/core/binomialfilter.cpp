/*
 * Smooths or sharpens 16-bit images with small integer kernels. The row functions trust their
 * caller to supply enough rows and columns; the image functions check the sizes and then pick, for
 * each row, a kernel that does not reach past the image. Sums are kept in 32 bits and truncated by
 * one final shift. Input and output must be different images, because later rows still read the
 * original values of earlier ones.
 */
#include "binomialfilter.h"

#include "core/i2matrix.h"

#include <algorithm>

namespace {

bool Passend(const I2Matrix* a, const I2Matrix* b)
{
    return a->rows == b->rows && a->columns == b->columns && a->rows >= 3 && a->columns >= 3;
}

}  // namespace

void BinomialZeile1x3(const std::uint16_t* e, std::uint16_t* a, int n)
{
    a[0] = e[0];
    for (int x = 1; x < n - 1; ++x)
        a[x] = static_cast<std::uint16_t>((e[x - 1] + 2u * e[x] + e[x + 1]) >> 2);
    a[n - 1] = e[n - 1];
}

void BinomialZeile3x3(const std::uint16_t* z, std::ptrdiff_t s, std::uint16_t* a, int n)
{
    // The rows above and below are read unconditionally, so the first and last image row must not
    // be passed here.
    const std::uint16_t* o = z - s;
    const std::uint16_t* u = z + s;
    a[0] = static_cast<std::uint16_t>((o[0] + 2u * z[0] + u[0]) >> 2);
    for (int x = 1; x < n - 1; ++x) {
        // l, m and r are vertical sums of weight 4. Weighting them 1 2 1 gives a total of 16,
        // hence the shift by 4, while the end columns use one vertical sum and shift by 2.
        const std::uint32_t l = o[x - 1] + 2u * z[x - 1] + u[x - 1];
        const std::uint32_t m = o[x] + 2u * z[x] + u[x];
        const std::uint32_t r = o[x + 1] + 2u * z[x + 1] + u[x + 1];
        a[x] = static_cast<std::uint16_t>((l + 2 * m + r) >> 4);
    }
    a[n - 1] = static_cast<std::uint16_t>((o[n - 1] + 2u * z[n - 1] + u[n - 1]) >> 2);
}

void BinomialZeile5x5(const std::uint16_t* z, std::ptrdiff_t s, std::uint16_t* a, int n)
{
    const std::uint16_t* o2 = z - 2 * s;
    const std::uint16_t* o1 = z - s;
    const std::uint16_t* u1 = z + s;
    const std::uint16_t* u2 = z + 2 * s;
    // The weights 1 4 6 4 1 add up to 16: a vertical sum alone is shifted by 4, and by 8 once it
    // is weighted horizontally as well. The largest total, 256 * 65535, fits in 32 bits.
    const auto v = [&](int x) { return o2[x] + 4u * o1[x] + 6u * z[x] + 4u * u1[x] + u2[x]; };
    // Below five columns no pixel has two neighbours on both sides, and with three columns v(3)
    // would read past the row.
    if (n < 5) {
        for (int x = 0; x < n; ++x)
            a[x] = static_cast<std::uint16_t>(v(x) >> 4);
        return;
    }
    // Rolling window of the vertical sums.
    std::uint32_t v0 = v(0), v1 = v(1), v2 = v(2), v3 = v(3);
    a[0] = static_cast<std::uint16_t>(v0 >> 4);
    a[1] = static_cast<std::uint16_t>(v1 >> 4);
    for (int x = 2; x < n - 2; ++x) {
        // Each step computes one new column sum; x + 2 reaches n - 1 at most.
        const std::uint32_t v4 = v(x + 2);
        a[x] = static_cast<std::uint16_t>((v0 + 4 * v1 + 6 * v2 + 4 * v3 + v4) >> 8);
        v0 = v1;
        v1 = v2;
        v2 = v3;
        v3 = v4;
    }
    // After the loop v0..v3 belong to columns n - 4..n - 1, so v2 and v3 are the last two.
    a[n - 2] = static_cast<std::uint16_t>(v2 >> 4);
    a[n - 1] = static_cast<std::uint16_t>(v3 >> 4);
}

int GaussFilter3x3(const I2Matrix* ein, I2Matrix* aus)
{
    if (!Passend(ein, aus))
        return 1;
    const int rows = ein->rows, n = ein->columns;
    for (int y = 0; y < rows; ++y) {
        const std::size_t o = static_cast<std::size_t>(y) * n;
        if (y == 0 || y == rows - 1)
            BinomialZeile1x3(ein->pixels + o, aus->pixels + o, n);
        else
            BinomialZeile3x3(ein->pixels + o, n, aus->pixels + o, n);
    }
    return 0;
}

int GaussFilter5x5(const I2Matrix* ein, I2Matrix* aus)
{
    if (!Passend(ein, aus))
        return 1;
    const int rows = ein->rows, n = ein->columns;
    for (int y = 0; y < rows; ++y) {
        const std::size_t o = static_cast<std::size_t>(y) * n;
        // Distance to the nearer horizontal border: five rows give 0, 1, 2, 1, 0, and only the
        // middle one has the two rows on each side that the 5x5 kernel reads.
        const int rand = std::min(y, rows - 1 - y);
        if (rand == 0)
            BinomialZeile1x3(ein->pixels + o, aus->pixels + o, n);
        else if (rand == 1)
            BinomialZeile3x3(ein->pixels + o, n, aus->pixels + o, n);
        else
            BinomialZeile5x5(ein->pixels + o, n, aus->pixels + o, n);
    }
    return 0;
}

int GaussSchaerfungsFilter(const I2Matrix* ein, I2Matrix* aus, int m)
{
    if (!Passend(ein, aus))
        return 1;
    const int rows = ein->rows, n = ein->columns;
    // Border pixels are copied as they are, even above m; the clip applies to the inside only.
    std::copy(ein->pixels, ein->pixels + n, aus->pixels);
    for (int y = 1; y < rows - 1; ++y) {
        const std::uint16_t* z = ein->pixels + static_cast<std::size_t>(y) * n;
        std::uint16_t* a = aus->pixels + static_cast<std::size_t>(y) * n;
        a[0] = z[0];
        for (int x = 1; x < n - 1; ++x) {
            const std::int32_t c = z[x];
            // The sum is cast back to signed before the subtraction, so the result can go below 0
            // and be clipped. With c = 100 and neighbours of 80 it is 200 - (720 >> 3) = 110; a
            // flat area stays unchanged.
            const std::int32_t v = 2 * c - static_cast<std::int32_t>((z[x - n] + z[x + n] + z[x - 1] + z[x + 1] + 4u * c) >> 3);
            a[x] = static_cast<std::uint16_t>(std::min(std::max(v, 0), m));
        }
        a[n - 1] = z[n - 1];
    }
    const std::size_t l = static_cast<std::size_t>(rows - 1) * n;
    std::copy(ein->pixels + l, ein->pixels + l + n, aus->pixels + l);
    return 0;
}

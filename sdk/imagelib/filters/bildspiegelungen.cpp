// Whole-image flips of 8-bit colour images and the quadrant swap of 16-bit images.
#include "core/c3i1matrix.h"
#include "core/i2matrix.h"

#include <cstddef>
#include <cstring>

namespace
{

constexpr std::int32_t kDreiByte = 0;
constexpr std::int32_t kUyvy = 11;

bool Passend(const C3I1Matrix& ein, const C3I1Matrix& aus, std::int32_t format)
{
    if (ein.rows != aus.rows || ein.columns != aus.columns || ein.rows < 1 || ein.columns < 1)
        return false;
    if (ein.format != format || aus.format != format || !ein.pixels || !aus.pixels)
        return false;
    // A UYVY group stores two pixels in four bytes, so an odd width would cut a group in half.
    return format != kUyvy || ein.columns % 2 == 0;
}

// Units of `groesse` bytes (a pixel, or a UYVY group) in reversed order, each unit moved by
// `einheit`. `proZeile` reverses within each row, otherwise over the whole image.
template <class Einheit>
void Umkehren(const C3I1Matrix& ein, C3I1Matrix& aus, std::size_t groesse, std::size_t einheitenProZeile,
              bool proZeile, Einheit einheit)
{
    const std::size_t zeilen = static_cast<std::size_t>(ein.rows);
    // Reversing the whole image as one run is a half turn: in a 2 x 3 image pixel 0 lands on index
    // 5, at row 1, column 2. This relies on rows following each other without padding.
    const std::size_t n = proZeile ? einheitenProZeile : einheitenProZeile * zeilen;
    const std::size_t abschnitte = proZeile ? zeilen : 1;
    for (std::size_t a = 0; a < abschnitte; ++a) {
        const std::uint8_t* q = ein.pixels + a * n * groesse;
        std::uint8_t* z = aus.pixels + a * n * groesse;
        // Input and output must be separate buffers. In place, the second half would read units
        // that the first half has already overwritten.
        for (std::size_t i = 0; i < n; ++i)
            einheit(q + (n - 1 - i) * groesse, z + i * groesse);
    }
}

void Pixel3(const std::uint8_t* q, std::uint8_t* z)
{
    z[0] = q[0];
    z[1] = q[1];
    z[2] = q[2];
}

// The two pixels of a group change places by swapping their brightness bytes 1 and 3, while the
// colour bytes they share stay put: 10, 50, 20, 60 becomes 10, 60, 20, 50.
void GruppeGetauscht(const std::uint8_t* q, std::uint8_t* z)
{
    z[0] = q[0];
    z[1] = q[3];
    z[2] = q[2];
    z[3] = q[1];
}

// Rows are copied whole with memcpy, which also requires buffers that do not overlap.
void ZeilenUmkehren(const C3I1Matrix& ein, C3I1Matrix& aus, std::size_t zeilenBytes)
{
    for (std::int32_t r = 0; r < ein.rows; ++r)
        std::memcpy(aus.pixels + static_cast<std::size_t>(r) * zeilenBytes,
                    ein.pixels + static_cast<std::size_t>(ein.rows - 1 - r) * zeilenBytes, zeilenBytes);
}

}  // namespace

int C3I1Matrix::Drehung180RGB(C3I1Matrix& aus) const
{
    if (!Passend(*this, aus, kDreiByte))
        return 1;
    Umkehren(*this, aus, 3, static_cast<std::size_t>(columns), false, Pixel3);
    return 0;
}

int C3I1Matrix::SpiegelungHorizontalRGB(C3I1Matrix& aus) const
{
    if (!Passend(*this, aus, kDreiByte))
        return 1;
    Umkehren(*this, aus, 3, static_cast<std::size_t>(columns), true, Pixel3);
    return 0;
}

int C3I1Matrix::SpiegelungVertikalRGB(C3I1Matrix& aus) const
{
    if (!Passend(*this, aus, kDreiByte))
        return 1;
    ZeilenUmkehren(*this, aus, 3 * static_cast<std::size_t>(columns));
    return 0;
}

int C3I1Matrix::Drehung180UYVY(C3I1Matrix& aus) const
{
    if (!Passend(*this, aus, kUyvy))
        return 1;
    Umkehren(*this, aus, 4, static_cast<std::size_t>(columns) / 2, false, GruppeGetauscht);
    return 0;
}

int C3I1Matrix::SpiegelungHorizontalUYVY(C3I1Matrix& aus) const
{
    if (!Passend(*this, aus, kUyvy))
        return 1;
    Umkehren(*this, aus, 4, static_cast<std::size_t>(columns) / 2, true, GruppeGetauscht);
    return 0;
}

int C3I1Matrix::SpiegelungVertikalUYVY(C3I1Matrix& aus) const
{
    if (!Passend(*this, aus, kUyvy))
        return 1;
    // Two bytes per pixel. The order within a row does not change, so the groups are copied as
    // they are.
    ZeilenUmkehren(*this, aus, 2 * static_cast<std::size_t>(columns));
    return 0;
}

int I2Matrix::QuadrantenTausch(I2Matrix& aus) const
{
    if (aus.rows != rows || aus.columns != columns)
        return 1;
    // With an odd size the halves round down, so 5 rows give h = 2 and the last row of aus keeps
    // its previous content.
    const std::int32_t h = rows / 2, w = columns / 2;
    // Sizes without a full half, or missing pixels, count as success with nothing written.
    if (h < 1 || w < 1 || !pixels || !aus.pixels)
        return 0;
    const std::size_t s = static_cast<std::size_t>(columns);
    const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(std::uint16_t);
    // Block (zeile, spalte) of the input goes to the diagonally opposite block.
    const auto block = [&](std::int32_t qz, std::int32_t qs, std::int32_t zz, std::int32_t zs) {
        for (std::int32_t r = 0; r < h; ++r)
            std::memcpy(aus.pixels + (zz + r) * s + zs, pixels + (qz + r) * s + qs, bytes);
    };
    // In a 4 x 6 image h is 2 and w is 3, so the block at (0, 0) goes to (2, 3). The four copies
    // read the unchanged input, so aus needs its own pixels.
    block(0, 0, h, w);
    block(h, w, 0, 0);
    block(0, w, h, 0);
    block(h, 0, 0, w);
    return 0;
}

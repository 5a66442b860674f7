// Alpha byte of 8-bit colour images: adding, spreading in place, packing back and moving an
// image into a second descriptor.

#include "core/c3i1matrix.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

std::int64_t PixelZahl(const C3I1Matrix& bild)
{
    return bild.rows > 0 && bild.columns > 0 ? static_cast<std::int64_t>(bild.rows) * bild.columns : 0;
}

// Three bytes a pixel to four in the same buffer, from the last pixel backward so that no
// byte is overwritten before it moved.
void Spreizen(std::uint8_t* b, std::int64_t n)
{
    for (std::int64_t i = n - 1; i >= 0; --i)
    {
        b[4 * i + 2] = b[3 * i + 2];
        b[4 * i + 1] = b[3 * i + 1];
        b[4 * i] = b[3 * i];
        b[4 * i + 3] = 255;
    }
}

}  // namespace

int C3I1Matrix::ErgaenzeAlfa(C3I1Matrix& ziel) const
{
    if (rows != ziel.rows || columns != ziel.columns || rows < 1 || columns < 1)
        return 1;
    const std::int64_t n = PixelZahl(*this);
    for (std::int64_t i = 0; i < n; ++i)
    {
        std::memcpy(ziel.pixels + 4 * i, pixels + 3 * i, 3);
        ziel.pixels[4 * i + 3] = 255;
    }
    return 0;
}

int C3I1Matrix::InitAlfaKanalModus1()
{
    if (alphaState != 1)
        return 1;
    // Each pixel moves as one word: its three bytes and the next pixel's first byte, whose
    // place the alpha byte takes.
    const std::int64_t n = PixelZahl(*this);
    for (std::int64_t i = n - 1; i >= 1; --i)
    {
        std::uint8_t wort[4];
        std::memcpy(wort, pixels + 3 * i, 4);
        wort[3] = 255;
        std::memcpy(pixels + 4 * i, wort, 4);
    }
    if (n > 0)
        pixels[3] = 255;
    alphaState = 2;
    return 0;
}

int C3I1Matrix::InitAlfaKanal()
{
    if (alphaState != 1)
        return 1;
    Spreizen(pixels, PixelZahl(*this));
    alphaState = 2;
    return 0;
}

int C3I1Matrix::ResetAlfaKanalModus1()
{
    return ResetAlfaKanal();
}

int C3I1Matrix::ResetAlfaKanal()
{
    if (alphaState != 2)
        return 1;
    const std::int64_t n = PixelZahl(*this);
    for (std::int64_t i = 0; i < n; ++i)
    {
        pixels[3 * i] = pixels[4 * i];
        pixels[3 * i + 1] = pixels[4 * i + 1];
        pixels[3 * i + 2] = pixels[4 * i + 2];
    }
    alphaState = 1;
    return 0;
}

int C3I1Matrix::VerschiebeNach(C3I1Matrix& ziel) const
{
    if (alphaState == 0)
        return 1;
    // A target that already describes this buffer must not free it.
    if (ziel.pixels != pixels)
        std::free(ziel.pixels);
    ziel.rows = rows;
    ziel.columns = columns;
    ziel.format = format;
    ziel.pixels = pixels;
    ziel.alphaState = 1;
    Spreizen(pixels, PixelZahl(*this));
    return 0;
}

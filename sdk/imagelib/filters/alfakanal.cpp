// Alpha byte of 8-bit colour images: adding, spreading in place, packing back and moving an
// image into a second descriptor.

#include "core/c3i1matrix.h"

#include "base/vektorhelfer.h"
#include "core/befehlssatz.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

std::int64_t PixelZahl(const C3I1Matrix& bild)
{
    return bild.rows > 0 && bild.columns > 0 ? static_cast<std::int64_t>(bild.rows) * bild.columns : 0;
}

using S = vektor::Sse2;
using V = S::V;

// Three bytes a pixel to four in the same buffer, from the last pixel backward so that no
// byte is overwritten before it moved: four pixels a vector, each group read whole before its
// four-byte pixels are stored (a group's 16 bytes read take 4 of the next pixel's, which the
// buffer's room for the alpha bytes holds), the first pixels one by one.
void Spreizen(std::uint8_t* b, std::int64_t n)
{
    std::int64_t i = n;
    if (spuren::Aktiv()) {
        const V alfa = S::Setze16(0xFFFF);
        for (; i >= 4; i -= 4)
            S::Speichere(b + 4 * (i - 4), S::VierAusDrei(S::Lade(b + 3 * (i - 4)), alfa));
    }
    for (--i; i >= 0; --i)
    {
        b[4 * i + 2] = b[3 * i + 2];
        b[4 * i + 1] = b[3 * i + 1];
        b[4 * i] = b[3 * i];
        b[4 * i + 3] = 255;
    }
}

// Four bytes a pixel back to three, from the first pixel on: sixteen pixels a group, read whole
// before they are stored behind them; each 12-byte store writes 16, so the lanes stop where
// that would pass the three-byte image's end and the last pixels go one by one.
void Packen(std::uint8_t* b, std::int64_t n)
{
    std::int64_t i = 0;
    if (spuren::Aktiv()) {
        for (; 3 * (i + 16) + 4 <= 3 * n; i += 16) {
            V v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = S::Lade(b + 4 * i + 16 * k);
            for (int k = 0; k < 4; ++k)
                S::Speichere(b + 3 * i + 12 * k, S::DreiVonVier(v[k]));
        }
    }
    for (; i < n; ++i)
    {
        b[3 * i] = b[4 * i];
        b[3 * i + 1] = b[4 * i + 1];
        b[3 * i + 2] = b[4 * i + 2];
    }
}

}  // namespace

int C3I1Matrix::ErgaenzeAlfa(C3I1Matrix& ziel) const
{
    if (rows != ziel.rows || columns != ziel.columns || rows < 1 || columns < 1)
        return 1;
    const std::int64_t n = PixelZahl(*this);
    std::int64_t i = 0;
    // Four pixels a vector; a load takes 16 bytes, so the lanes stop 4 bytes before the end.
    if (spuren::Aktiv()) {
        const V alfa = S::Setze16(0xFFFF);
        for (; 3 * i + 16 <= 3 * n; i += 4)
            S::Speichere(ziel.pixels + 4 * i, S::VierAusDrei(S::Lade(pixels + 3 * i), alfa));
    }
    for (; i < n; ++i)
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
    // Both modes give the same bytes.
    Spreizen(pixels, PixelZahl(*this));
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
    Packen(pixels, PixelZahl(*this));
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

#include "kontrastfilter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

inline std::int32_t Kontrast(std::int32_t n, std::int32_t c, std::int32_t offset)
{
    return (1024 * std::abs(n - c)) / (offset + (n < c ? n : c));
}

bool Pruefe(int swl, int offset, const I2Matrix& ein, const I2Matrix& aus)
{
    return offset >= 1 && swl >= 1 && ein.rows == aus.rows && ein.columns == aus.columns;
}

// Walks the visited pixels after clearing the output; bewerte(p, nachbarn, c, dunkel, links)
// returns the value of the pixel at p with centre value c, the side the left neighbour
// decides and the left neighbour's contrast.
template <class Bewertung>
void KontrastLauf(const I2Matrix& ein, I2Matrix& aus, int offset, Bewertung bewerte)
{
    const std::int64_t anzahl = static_cast<std::int64_t>(ein.rows) * ein.columns;
    if (anzahl > 0)
        std::memset(aus.pixels, 0, static_cast<std::size_t>(anzahl) * sizeof(std::uint16_t));
    const std::int32_t w = ein.columns;
    // Left first, then up, up-right, up-left, right, down, down-left, down-right.
    const std::int64_t nachbarn[8] = {-2,         -2 * w,     -2 * w + 2, -2 * w - 2,
                                      2,          2 * w,      2 * w - 2,  2 * w + 2};
    for (int y = 2; y <= ein.rows - 3; ++y)
    {
        const std::uint16_t* zeile = ein.pixels + static_cast<std::int64_t>(y) * w;
        std::uint16_t* ziel = aus.pixels + static_cast<std::int64_t>(y) * w;
        // Column pairs from 4 while the pair's first column is below columns - 2; a pair's
        // second column beyond columns - 3 (odd widths) would read past the row.
        for (int x = 4; x <= w - 3; ++x)
        {
            const std::uint16_t* p = zeile + x;
            const std::int32_t c = *p;
            const std::int32_t links = p[nachbarn[0]];
            ziel[x] = bewerte(p, nachbarn, c, c < links, Kontrast(links, c, offset));
        }
    }
}

}  // namespace

int KontrastFilter(int swl, int offset, int nachbarR2, const I2Matrix& ein, I2Matrix& aus)
{
    if (!Pruefe(swl, offset, ein, aus))
        return -1;
    KontrastLauf(ein, aus, offset,
                 [=](const std::uint16_t* p, const std::int64_t* nachbarn, std::int32_t c, bool dunkel,
                     std::int32_t kleinster) -> std::uint16_t {
        int fehler = kleinster < swl ? 1 : 0;
        if (fehler >= nachbarR2)
            return 0;
        for (int k = 1; k < 8; ++k)
        {
            const std::int32_t n = p[nachbarn[k]];
            const std::int32_t kontrast = Kontrast(n, c, offset);
            if (kontrast < kleinster)
                kleinster = kontrast;
            const bool falscheSeite = dunkel ? n < c : n >= c;
            if (kontrast < swl || falscheSeite)
            {
                if (++fehler >= nachbarR2)
                    return 0;
            }
        }
        return static_cast<std::uint16_t>(kleinster + 1);
    });
    return 1;
}

int KontrastFilterStreng(int swl, int offset, const I2Matrix& ein, I2Matrix& aus)
{
    if (!Pruefe(swl, offset, ein, aus))
        return -1;
    KontrastLauf(ein, aus, offset,
                 [=](const std::uint16_t* p, const std::int64_t* nachbarn, std::int32_t c, bool dunkel,
                     std::int32_t kleinster) -> std::uint16_t {
        if (kleinster <= swl)
            return 0;
        for (int k = 1; k < 8; ++k)
        {
            const std::int32_t n = p[nachbarn[k]];
            const std::int32_t kontrast = Kontrast(n, c, offset);
            if (kontrast <= swl || (dunkel ? n < c : n >= c))
                return 0;
            if (kontrast < kleinster)
                kleinster = kontrast;
        }
        return static_cast<std::uint16_t>(kleinster);
    });
    return 1;
}

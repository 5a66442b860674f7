/*
 * Both public functions run the same block summation and differ only in the limit they pass and in
 * whether passing it is reported. Binning validates, derives the offset e and the used input area,
 * then walks the blocks row by row. Each block is summed column by column, with e taken off each
 * column sum before it joins the total.
 */
#include "filters/summenbinning.h"

#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{

// Integer division cuts toward zero, so a negative quotient with a remainder needs one less: -4 /
// 3 gives -1 and becomes -2. Expects n > 0.
std::int64_t AbgerundetGeteilt(std::int64_t z, std::int64_t n)
{
    const std::int64_t q = z / n;
    return (z % n != 0 && z < 0) ? q - 1 : q;
}

// grenze: the largest stored sum; saettigung: whether reaching past it is reported (-4).
int Binning(std::uint64_t grenze, bool saettigung, int fv, int fh, int r0, int c0, int d, const I2Matrix* ein,
            I2Matrix* aus)
{
    if (!ein || !aus || !ein->pixels || !aus->pixels)
        return -3;
    if (fv < 1 || fh < 1 || static_cast<std::int64_t>(fv) * fh < 2)
        return -1;
    // With d = 10 and fv = 3 this is floor(10 / 3) * 2 = 6; a negative d can make e negative,
    // which raises the column sums.
    const std::int64_t e = AbgerundetGeteilt(static_cast<std::int64_t>(d) * (fv / 2), fv) * (fv - 1);
    const std::int64_t zeilen = ein->rows, spalten = ein->columns;
    // m and j are exclusive ends, capped by the output size so that R and C stay inside aus.
    const std::int64_t m = std::min(zeilen, r0 + static_cast<std::int64_t>(fv) * aus->rows);
    const std::int64_t j = std::min(spalten, c0 + static_cast<std::int64_t>(fh) * aus->columns);
    if (j < fh || m < fv)
        return -2;
    int ergebnis = 0;
    // Blocks starting before the input are skipped, so the walks start at the first inside.
    const std::int64_t R0 = r0 < 0 ? (-static_cast<std::int64_t>(r0) + fv - 1) / fv : 0;
    const std::int64_t C0 = c0 < 0 ? (-static_cast<std::int64_t>(c0) + fh - 1) / fh : 0;
    for (std::int64_t R = R0, r = r0 + R0 * fv; r + fv <= m; r += fv, ++R)
    {
        std::uint16_t* ziel = aus->pixels + R * aus->columns;
        for (std::int64_t C = C0, c = c0 + C0 * fh; c + fh <= j; c += fh, ++C)
        {
            std::uint64_t v = 0;
            for (std::int64_t k = c; k < c + fh; ++k)
            {
                std::int64_t s = 0;
                const std::uint16_t* p = ein->pixels + r * spalten + k;
                for (int i = 0; i < fv; ++i, p += spalten)
                    s += *p;
                const std::uint64_t beitrag = s > e ? static_cast<std::uint64_t>(s - e) : 0;
                // Once at the limit v stays there, since column contributions are not negative; a
                // total of exactly grenze is not reported.
                if (v + beitrag > grenze)
                {
                    v = grenze;
                    if (saettigung)
                        ergebnis = -4;
                }
                else
                    v += beitrag;
            }
            ziel[C] = static_cast<std::uint16_t>(v);
        }
    }
    return ergebnis;
}

}  // namespace

int SummenBinning(int fv, int fh, int r0, int c0, int d, const I2Matrix* ein, I2Matrix* aus)
{
    return Binning(65535, true, fv, fh, r0, c0, d, ein, aus);
}

int SummenBinningBegrenzt(int a, int fv, int fh, int r0, int c0, int d, const I2Matrix* ein, I2Matrix* aus)
{
    // A limit above 65535 (or negative, so huge unsigned) would let sums wrap in the 16-bit store.
    return Binning(std::min<std::uint32_t>(static_cast<std::uint32_t>(a), 65535), false, fv, fh, r0, c0, d, ein, aus);
}

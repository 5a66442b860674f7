/*
 * Shrinks Bayer mosaics so that the result is a Bayer mosaic again: a 4 x 4 block (2:1) or a 6 x 6
 * block (3:1) becomes a 2 x 2 output cell, each value computed from samples of its own colour. The
 * entry points first work out how far input and output allow blocks to go, let Raster turn this
 * into block ranges for rows and columns, and then loop over these ranges. ReduziereBloecke is the
 * shared loop for the kernels that stay inside a block, with the scaling passed in as a functor.
 * BayerEbenenVerschiebung differs in that it changes an image in place and keeps its size.
 */
#include "mosaikverkleinerung.h"

#include "blockraster.h"
#include "core/pixelhilfen.h"

#include <algorithm>
#include <cstring>

using namespace pixelhilfen;
using blockraster::Bloecke;
using blockraster::Raster;

namespace
{

// Weights of the four same-colour samples of a 4 x 4 block for one output colour: corner
// sample, its neighbour towards the centre in the row, in the column, and the diagonal one.
struct Kern
{
    int ecke;
    int zeile;
    int spalte;
    int diagonal;
};

// Reduces every block of the two rasters with `kern`; `formel` turns the weighted sum into
// the output value.
template <class Formel>
void ReduziereBloecke(const I2Matrix& ein, I2Matrix& aus, int startZeile, int startSpalte, Bloecke zeilen,
                      Bloecke spalten, Kern kern, Formel formel)
{
    // Only the cells of the given blocks are written; the rest of `aus` keeps its contents.
    const std::ptrdiff_t c = ein.columns;
    for (int bi = zeilen.erster; bi < zeilen.ende; ++bi)
    {
        for (int dy = 0; dy < 2; ++dy)
        {
            // The corner rows are 0 and 3 of the block. An offset of 3 has the parity of 1, so the
            // corner sample has the colour of output row dy; the same holds for dx and the
            // columns.
            const std::uint16_t* ecke = Zeile(ein, startZeile + 4 * bi + 3 * dy) + startSpalte;
            const std::ptrdiff_t innen = dy ? -2 * c : 2 * c;  // towards the block centre
            std::uint16_t* ziel = Zeile(aus, 2 * bi + dy);
            for (int bj = spalten.erster; bj < spalten.ende; ++bj)
            {
                const std::uint16_t* block = ecke + 4 * bj;
                for (int dx = 0; dx < 2; ++dx)
                {
                    const std::uint16_t* s = block + 3 * dx;
                    const std::ptrdiff_t seitlich = dx ? -2 : 2;
                    // For dy = 1, dx = 0 the samples are (3,0), (3,2), (1,0) and (1,2) of the
                    // block, so steps of 2 keep the colour and never leave the block.
                    const std::int32_t summe = kern.ecke * s[0] + kern.zeile * s[seitlich] + kern.spalte * s[innen] +
                                               kern.diagonal * s[innen + seitlich];
                    ziel[2 * bj + dx] = formel(summe);
                }
            }
        }
    }
}

// Processed extent of the 2:1 and 3:1 phase functions: the remaining length rounded down to
// even, reduced in steps of 2 to at most `faktor` times the output and the input minus
// `rand`.
std::int64_t PhasenAusdehnung(int eingabe, int start, int ausgabe, int faktor, int rand)
{
    // Clearing the lowest bit rounds down to even. With 101 input pixels, start 1, 60 output
    // pixels, factor 2 and margin 4, the length 100 meets the limit min(120, 97) and comes down to
    // 96.
    std::int64_t laenge = (static_cast<std::int64_t>(eingabe) - start) & ~std::int64_t{1};
    const std::int64_t grenze =
        std::min<std::int64_t>(static_cast<std::int64_t>(faktor) * ausgabe, static_cast<std::int64_t>(eingabe) - rand);
    return blockraster::ReduziereBis(laenge, grenze, 2);
}

template <class Formel>
int PhasenReduktion(int phase, const I2Matrix& ein, I2Matrix& aus, Kern kern, Formel formel)
{
    const int z0 = PhasenZeile(phase);
    const int s0 = PhasenSpalte(phase);
    const std::int64_t hoehe = PhasenAusdehnung(ein.rows, z0, aus.rows, 2, 4);
    const std::int64_t breite = PhasenAusdehnung(ein.columns, s0, aus.columns, 2, 4);
    // Checked before the loop, so a refused call leaves the output untouched.
    if (hoehe < 2 || breite < 2)
        return -2;
    const Bloecke zeilen = Raster(z0, 4, 4, z0 + hoehe, true, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(s0, 4, 4, s0 + breite, true, ein.columns, 2, aus.columns);
    ReduziereBloecke(ein, aus, z0, s0, zeilen, spalten, kern, formel);
    return 0;
}

// The weights add up to 16, so the shift by 4 yields a truncated weighted mean that fits 16 bits.
// The functions with an offset shift by only 2 and so get four times the mean.
constexpr Kern kKern8332{8, 3, 3, 2};

auto Sechzehntel = [](std::int32_t summe) { return static_cast<std::uint16_t>(summe >> 4); };

} // namespace

int I2Matrix::BayerVerkleinerung2zu1(I2Matrix& aus) const
{
    const Bloecke zeilen = Raster(0, 4, 4, rows, false, rows, 2, aus.rows);
    const Bloecke spalten = Raster(0, 4, 4, columns, false, columns, 2, aus.columns);
    ReduziereBloecke(*this, aus, 0, 0, zeilen, spalten, kKern8332, Sechzehntel);
    return 0;
}

int BayerVerkleinerung2zu1Phase(int phase, const I2Matrix& ein, I2Matrix& aus)
{
    return PhasenReduktion(phase, ein, aus, kKern8332, Sechzehntel);
}

int BayerVerkleinerung2zu1Zwoelftel(int phase, const I2Matrix& ein, I2Matrix& aus)
{
    // These weights add up to 12, hence the division. The kernel is not symmetric: the row
    // neighbour counts 2, the column neighbour 3.
    return PhasenReduktion(phase, ein, aus, Kern{6, 2, 3, 1},
                           [](std::int32_t summe) { return static_cast<std::uint16_t>(summe / 12); });
}

int BayerVerkleinerung2zu1Mittel(int phase, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    // These ends are positions in the input and already include the offset, unlike the lengths in
    // PhasenReduktion, to which the start is added later.
    const std::int64_t zeilenEnde = blockraster::ReduziereBis(ein.rows, zeilenOffset + 2LL * aus.rows, 2);
    const std::int64_t spaltenEnde = blockraster::ReduziereBis(ein.columns, spaltenOffset + 2LL * aus.columns, 2);
    if (zeilenEnde < 2 || spaltenEnde < 2)
        return -2;
    const Bloecke zeilen = Raster(zeilenOffset, 4, 4, zeilenEnde, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(spaltenOffset, 4, 4, spaltenEnde, false, ein.columns, 2, aus.columns);
    // The remainder of a negative sum is negative in C++; adding 2 and reducing again maps -1 to
    // 1, so d is 0 or 1.
    const int d = ((phase + zeilenOffset + spaltenOffset) % 2 + 2) % 2;
    const std::ptrdiff_t c = ein.columns;
    for (int bi = zeilen.erster; bi < zeilen.ende; ++bi)
    {
        const std::uint16_t* s0 = Zeile(ein, zeilenOffset + 4 * bi) + spaltenOffset;
        std::uint16_t* oben = Zeile(aus, 2 * bi);
        std::uint16_t* unten = Zeile(aus, 2 * bi + 1);
        for (int bj = spalten.erster; bj < spalten.ende; ++bj)
        {
            const std::uint16_t* s = s0 + 4 * bj;
            auto p = [&](int i, int j) -> std::int32_t { return s[i * c + j]; };
            if (d == 0)
            {
                // With d = 0 the sites with i + j even count as one colour, as the two green sites
                // of a Bayer cell do. Both their outputs take a single sample, (0,0) and (2,2);
                // the other two colours take the mean of two samples from the block.
                oben[2 * bj] = static_cast<std::uint16_t>(p(0, 0));
                oben[2 * bj + 1] = static_cast<std::uint16_t>((p(0, 1) + p(0, 3)) >> 1);
                unten[2 * bj] = static_cast<std::uint16_t>((p(1, 0) + p(3, 0)) >> 1);
                unten[2 * bj + 1] = static_cast<std::uint16_t>(p(2, 2));
            }
            else
            {
                // With d = 1 the sites with i + j odd take this role: (0,3) and (2,1) are copied,
                // the others averaged.
                oben[2 * bj] = static_cast<std::uint16_t>((p(0, 0) + p(0, 2)) >> 1);
                oben[2 * bj + 1] = static_cast<std::uint16_t>(p(0, 3));
                unten[2 * bj] = static_cast<std::uint16_t>(p(2, 1));
                unten[2 * bj + 1] = static_cast<std::uint16_t>((p(1, 3) + p(3, 3)) >> 1);
            }
        }
    }
    return 0;
}

namespace
{

// Offset compensation of the 4x-mean kernels: 0 at or below 2b, else v - 2b up to the
// maximum.
inline std::uint16_t OhneOffset(std::int64_t v, std::int64_t zweiB, int maximum)
{
    // The input is four times the mean, from which twice the offset is taken: a mean of 1000 with
    // offset 100 gives 4000 - 200 = 3800, then limited to `maximum`. A negative maximum counts as
    // 0.
    if (v <= zweiB)
        return 0;
    return static_cast<std::uint16_t>(Begrenze(v - zweiB, 0, std::max(maximum, 0)));
}

} // namespace

int BayerVerkleinerung2zu1OffsetEinfach(int maximum, int* offset, const I2Matrix& ein, I2Matrix& aus)
{
    // A null offset counts as 0. The caller's value is only read here, whereas
    // BayerVerkleinerung2zu1Offset changes it.
    const std::int64_t zweiB = 2 * static_cast<std::int64_t>(offset ? *offset : 0);
    const Bloecke zeilen = Raster(0, 4, 4, ein.rows, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(0, 4, 4, ein.columns, false, ein.columns, 2, aus.columns);
    ReduziereBloecke(ein, aus, 0, 0, zeilen, spalten, kKern8332,
                     [&](std::int32_t summe) { return OhneOffset(summe >> 2, zweiB, maximum); });
    return 0;
}

int BayerVerkleinerung2zu1Offset(int maximum, int* offset, const I2Matrix& ein, I2Matrix& aus)
{
    // Must be read before the write-back below. The caller gets the doubled offset, matching the
    // amount subtracted from the output, so passing the same variable again doubles it once more:
    // 64, 128, 256.
    const std::int64_t zweiB = 2 * static_cast<std::int64_t>(offset ? *offset : 0);
    if (offset)
        *offset = static_cast<int>(zweiB);
    const Bloecke zeilen = Raster(0, 4, 4, ein.rows, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(0, 4, 4, ein.columns, false, ein.columns, 2, aus.columns);
    const std::ptrdiff_t c = ein.columns;
    for (int bi = zeilen.erster; bi < zeilen.ende; ++bi)
    {
        // The inner kernel also reads two pixels outward, into the neighbouring block. The first
        // and last blocks of each axis may have no such neighbour and therefore use the four
        // samples of their own block.
        const bool randZeile = bi == zeilen.erster || bi == zeilen.ende - 1;
        for (int dy = 0; dy < 2; ++dy)
        {
            const std::ptrdiff_t innen = dy ? -2 * c : 2 * c;
            const std::uint16_t* ecke = Zeile(ein, 4 * bi + 3 * dy);
            std::uint16_t* ziel = Zeile(aus, 2 * bi + dy);
            for (int bj = spalten.erster; bj < spalten.ende; ++bj)
            {
                const bool rand = randZeile || bj == spalten.erster || bj == spalten.ende - 1;
                for (int dx = 0; dx < 2; ++dx)
                {
                    const std::uint16_t* s = ecke + 4 * bj + 3 * dx;
                    const std::ptrdiff_t seitlich = dx ? -2 : 2;
                    std::int64_t wert;
                    if (rand)
                    {
                        // 3, 1 per axis: 9, 3, 3, 1 in all, four times the mean after >> 2.
                        wert = (9 * s[0] + 3 * s[seitlich] + 3 * s[innen] + s[innen + seitlich]) >> 2;
                    }
                    else
                    {
                        // 1, 4, 3 per axis on the samples at -2, 0, +2 (3 towards the centre).
                        const int gewicht[3] = {1, 4, 3};
                        // Index 0 steps away from the block centre, index 2 towards it, because
                        // `innen` and `seitlich` change sign with dy and dx.
                        std::int64_t summe = 0;
                        for (int u = 0; u < 3; ++u)
                            for (int v = 0; v < 3; ++v)
                                summe += gewicht[u] * gewicht[v] *
                                         static_cast<std::int64_t>(s[(u - 1) * innen + (v - 1) * seitlich]);
                        // The weights add up to 8 * 8 = 64, so the shift by 4 gives four times the
                        // mean, on the same scale as the border branch: a flat 1000 becomes 4000
                        // in both.
                        wert = summe >> 4;
                    }
                    ziel[2 * bj + dx] = OhneOffset(wert, zweiB, maximum);
                }
            }
        }
    }
    return 0;
}

int BayerBinning3zu1(int phase, const I2Matrix& ein, I2Matrix& aus)
{
    const int z0 = PhasenZeile(phase);
    const int s0 = PhasenSpalte(phase);
    const std::int64_t hoehe = PhasenAusdehnung(ein.rows, z0, aus.rows, 3, 8);
    const std::int64_t breite = PhasenAusdehnung(ein.columns, s0, aus.columns, 3, 8);
    if (hoehe < 2 || breite < 2)
        return -2;
    const Bloecke zeilen = Raster(z0, 6, 6, z0 + hoehe, true, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(s0, 6, 6, s0 + breite, true, ein.columns, 2, aus.columns);
    // The filling below repeats the last written cell, so at least one block has to exist;
    // otherwise nothing is written and the result is still 0.
    if (zeilen.ende <= zeilen.erster || spalten.ende <= spalten.erster)
        return 0;
    const std::ptrdiff_t c = ein.columns;
    for (int bi = zeilen.erster; bi < zeilen.ende; ++bi)
    {
        for (int dy = 0; dy < 2; ++dy)
        {
            const std::uint16_t* basis = Zeile(ein, z0 + 6 * bi + dy) + s0;
            std::uint16_t* ziel = Zeile(aus, 2 * bi + dy);
            for (int bj = spalten.erster; bj < spalten.ende; ++bj)
            {
                for (int dx = 0; dx < 2; ++dx)
                {
                    // Steps of 2 from (dy, dx) pick the nine samples of one colour in the 6 x 6
                    // block.
                    const std::uint16_t* s = basis + 6 * bj + dx;
                    std::int32_t summe = 0;
                    for (int u = 0; u < 3; ++u)
                        for (int v = 0; v < 3; ++v)
                            summe += s[2 * u * c + 2 * v];
                    ziel[2 * bj + dx] = static_cast<std::uint16_t>(summe / 9);
                }
            }
            // Columns right of the last written cell repeat that cell.
            const int letzteZelle = 2 * (spalten.ende - 1);
            // The remainder keeps the colour: with the last cell at 8 and 9, column 10 repeats 8
            // and column 11 repeats 9.
            for (int x = letzteZelle + 2; x < aus.columns; ++x)
                ziel[x] = ziel[letzteZelle + (x - letzteZelle) % 2];
        }
    }
    // Row pairs below the last written one repeat it.
    const int letztesPaar = 2 * (zeilen.ende - 1);
    // Whole rows are copied after their right ends have been filled, which also fills the lower
    // right corner.
    const std::size_t zeilenBytes = static_cast<std::size_t>(aus.columns) * sizeof(std::uint16_t);
    for (int y = letztesPaar + 2; y < aus.rows; ++y)
        std::memcpy(Zeile(aus, y), Zeile(aus, letztesPaar + (y - letztesPaar) % 2), zeilenBytes);
    return 0;
}

int BayerEbenenVerschiebung(int a, I2Matrix& bild)
{
    if (a < 2)
        return -1;
    // The neighbour gets the weight (w - 1) / w, the pixel itself 1 / w. For a = 2, a pixel of 100
    // with a neighbour of 200 becomes (3 * 200 + 100) / 4 = 175. A larger a comes closer to a full
    // shift by one sample.
    const std::int64_t w = 2 * static_cast<std::int64_t>(a);
    const std::ptrdiff_t c = bild.columns;
    // Ascending k matters as well: z3 belongs to the next row pair, which must still hold its old
    // values. The last pair has no successor and stays unchanged; with 8 rows, k ends at 2.
    for (int k = 0; 2 * k < bild.rows - 2; ++k)
    {
        std::uint16_t* z0 = Zeile(bild, 2 * k);
        std::uint16_t* z1 = z0 + c;
        const std::uint16_t* z3 = z0 + 3 * c;
        // Ascending x reads every neighbour before it is changed.
        for (int x = 1; x <= bild.columns - 3; x += 2)
        {
            // Three of the four Bayer planes move: this one takes its right neighbour, the next
            // the one below, the third the diagonal one. The plane at even row and even column
            // stays as it is. The loop limit keeps x + 2 inside the row.
            z0[x] = static_cast<std::uint16_t>(((w - 1) * z0[x + 2] + z0[x]) / w);
            z1[x - 1] = static_cast<std::uint16_t>(((w - 1) * z3[x - 1] + z1[x - 1]) / w);
            z1[x] = static_cast<std::uint16_t>(((w - 1) * z3[x + 2] + z1[x]) / w);
        }
    }
    return 0;
}

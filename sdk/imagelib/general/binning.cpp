/*
 * Shrinks 16-bit and interleaved RGB images by averaging, summing or skipping blocks of pixels,
 * with variants that keep a 2 x 2 colour mosaic intact. The end of the input is first cut to what
 * the output can hold, Raster turns offset, pitch and end into ranges of block indices, and the
 * loops then walk only those ranges. Mosaic variants meet in BayerBloecke; plain and RGB binning
 * pass PruefeBinning before their block loops. There a functor `wert` turns a block sum into a
 * pixel, so mean, sum and limited sum share the same traversal. Output outside the ranges is not
 * written.
 */
#include "binning.h"

#include "blockraster.h"
#include "core/pixelhilfen.h"
#include "core/teiler.h"
#include "core/zeilenkerne.h"

#include <algorithm>
#include <type_traits>
#include <vector>

using namespace pixelhilfen;
using blockraster::Bloecke;
using blockraster::Raster;
using blockraster::ReduziereBis;

namespace
{

// Samples summed per colour and direction for a binning mode: 1 sums, 4 sums and divides,
// any other mode takes the first sample.
int Anzahl(int modus, int faktor)
{
    return (modus == 1 || modus == 4) ? faktor : 1;
}

// Mosaic binning: every block of the rasters gives one 2 x 2 cell; colour (dy, dx) sums
// `nz` x `ns` same-colour samples and `wert` turns the sum into the output value.
template <class Wert>
void BayerBloecke(const I2Matrix& ein, I2Matrix& aus, int zeilenOffset, int spaltenOffset, int zeilenPitch,
                  int spaltenPitch, Bloecke zeilen, Bloecke spalten, int nz, int ns, Wert wert)
{
    // Row distance within the input, in pixels; the sampling below steps by twice this to stay on
    // one colour.
    const std::ptrdiff_t c = ein.columns;
    for (int bi = zeilen.erster; bi < zeilen.ende; ++bi)
    {
        for (int dy = 0; dy < 2; ++dy)
        {
            const std::uint16_t* basis = Zeile(ein, zeilenOffset + static_cast<std::int64_t>(zeilenPitch) * bi + dy);
            std::uint16_t* ziel = Zeile(aus, 2 * bi + dy);
            for (int bj = spalten.erster; bj < spalten.ende; ++bj)
            {
                for (int dx = 0; dx < 2; ++dx)
                {
                    // Block bj begins spaltenPitch x bj after the offset, and dx picks the colour
                    // within the cell. With offset 0, pitch 4 and ns = 2, block 1 and dx = 0 sum
                    // columns 4 and 6 into output column 2.
                    const std::uint16_t* s =
                        basis + spaltenOffset + static_cast<std::ptrdiff_t>(spaltenPitch) * bj + dx;
                    std::int64_t summe = 0;
                    for (int u = 0; u < nz; ++u)
                    {
                        // Same-colour neighbours lie two rows and two columns apart in the mosaic,
                        // hence the factor 2 here and in z[2 * w]. An odd step would mix colours.
                        const std::uint16_t* z = s + 2 * u * c;
                        for (int w = 0; w < ns; ++w)
                            summe += z[2 * w];
                    }
                    ziel[2 * bj + dx] = wert(summe);
                }
            }
        }
    }
}

// Common core of the mode-driven mosaic binning. A null offset switches compensation off; a
// non-null one also tightens the usable extent. Too small an extent and unusable factors both
// return -2.
int ModusBinning(int s, int v, int horizontalModus, int vertikalModus, const int* offset, int zeilenOffset,
                 int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    // Cutting in steps of 2 removes whole mosaic cells, so the end keeps its colour phase. With
    // 100 rows, offset 0, v = 3 and 30 output rows the end drops to 90.
    std::int64_t zeilenEnde = ReduziereBis(ein.rows, zeilenOffset + static_cast<std::int64_t>(v) * aus.rows, 2);
    std::int64_t spaltenEnde = ReduziereBis(ein.columns, spaltenOffset + static_cast<std::int64_t>(s) * aus.columns, 2);
    if (offset)
    {
        // With compensation the end also stays 2 x factor + offset short of the input size: 100
        // rows, v = 2 and offset 0 leave at most 96.
        zeilenEnde = ReduziereBis(zeilenEnde, ein.rows - 2LL * v - zeilenOffset, 2);
        spaltenEnde = ReduziereBis(spaltenEnde, ein.columns - 2LL * s - spaltenOffset, 2);
    }
    if (zeilenEnde < 2 || spaltenEnde < 2)
        return -2;
    const int nz = Anzahl(vertikalModus, v);
    const int ns = Anzahl(horizontalModus, s);
    // Only mode 4 contributes to the divisor, separately per direction: factor 2 with mode 4 both
    // ways divides by 4, with mode 4 in one direction alone by 2.
    const std::int64_t teiler = static_cast<std::int64_t>(vertikalModus == 4 ? v : 1) * (horizontalModus == 4 ? s : 1);
    // s needs its own test because Anzahl returns 1 for first-sample modes even when s is 0, and
    // the pitch would then be 0.
    if (nz < 1 || ns < 1 || s < 1 || teiler < 1)
        return -2;
    const int pitch = 2 * s;
    const Bloecke zeilen = Raster(zeilenOffset, pitch, 2 * nz, zeilenEnde, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(spaltenOffset, pitch, 2 * ns, spaltenEnde, false, ein.columns, 2, aus.columns);
    // Offset compensation of summed samples: n counts the samples summed without division.
    const std::int64_t n = static_cast<std::int64_t>(horizontalModus == 1 ? s : 1) * (vertikalModus == 1 ? v : 1);
    // Summing n samples also sums their offset n times; removing n - 1 of them leaves one. With
    // factor 2, mode 1 both ways and offset 64, n is 4 and w is 192, so four samples of 64 sum to
    // 256 and come out as 64.
    const std::int64_t w = offset ? static_cast<std::int64_t>(*offset) * (n - 1) : 0;
    BayerBloecke(ein, aus, zeilenOffset, spaltenOffset, pitch, pitch, zeilen, spalten, nz, ns,
                 [&](std::int64_t summe) {
                     std::int64_t wert = summe / teiler;
                     // Results at or below w become 0 instead of going negative. For w <= 0, as
                     // without an offset or with n = 1, the value is left alone. The cap at 65535
                     // follows the subtraction, so bright sums are not clipped too early.
                     if (w > 0)
                         wert = wert > w ? wert - w : 0;
                     return static_cast<std::uint16_t>(std::min<std::int64_t>(wert, 65535));
                 });
    return 0;
}

} // namespace

// Averages k x k samples of one colour from a 2k x 2k block, producing one 2 x 2 cell per block. A
// factor below 2 returns -1; an extent without room for one cell returns -2.
int BayerBinningMittel(int k, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    if (k < 2)
        return -1;
    const std::int64_t zeilenEnde = ReduziereBis(ein.rows, zeilenOffset + static_cast<std::int64_t>(k) * aus.rows, 2);
    const std::int64_t spaltenEnde =
        ReduziereBis(ein.columns, spaltenOffset + static_cast<std::int64_t>(k) * aus.columns, 2);
    if (zeilenEnde < 2 || spaltenEnde < 2)
        return -2;
    const Bloecke zeilen = Raster(zeilenOffset, 2 * k, 2 * k, zeilenEnde, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(spaltenOffset, 2 * k, 2 * k, spaltenEnde, false, ein.columns, 2, aus.columns);
    const std::int64_t teiler = static_cast<std::int64_t>(k) * k;
    // The division truncates: for k = 2, samples 10, 11, 11, 11 sum to 43 and give 10. A mean
    // cannot exceed 65535, so no clipping is needed.
    BayerBloecke(ein, aus, zeilenOffset, spaltenOffset, 2 * k, 2 * k, zeilen, spalten, k, k,
                 [teiler](std::int64_t summe) { return static_cast<std::uint16_t>(summe / teiler); });
    return 0;
}

int BayerBinningModus(int s, int v, int horizontalModus, int vertikalModus, int zeilenOffset, int spaltenOffset,
                      const I2Matrix& ein, I2Matrix& aus)
{
    return ModusBinning(s, v, horizontalModus, vertikalModus, nullptr, zeilenOffset, spaltenOffset, ein, aus);
}

// Passing the address makes compensation active even for offset 0. That subtracts nothing, but the
// far edge is still cut back further than in BayerBinningModus.
int BayerBinningModusOffset(int s, int v, int horizontalModus, int vertikalModus, int offset, int zeilenOffset,
                            int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    return ModusBinning(s, v, horizontalModus, vertikalModus, &offset, zeilenOffset, spaltenOffset, ein, aus);
}

// Keeps one mosaic cell from each 2a x 2a block and skips the rest. With a = 3 and offset 0,
// output columns 0, 1, 2, 3 come from input columns 0, 1, 6, 7.
int BayerUnterabtastung(int a, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    if (a < 2)
        return -1;
    const std::int64_t zeilenEnde = ReduziereBis(ein.rows, zeilenOffset + static_cast<std::int64_t>(a) * aus.rows, 2);
    const std::int64_t spaltenEnde =
        ReduziereBis(ein.columns, spaltenOffset + static_cast<std::int64_t>(a) * aus.columns, 2);
    if (zeilenEnde < 2 || spaltenEnde < 2)
        return -2;
    const Bloecke zeilen = Raster(zeilenOffset, 2 * a, 2, zeilenEnde, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(spaltenOffset, 2 * a, 2, spaltenEnde, false, ein.columns, 2, aus.columns);
    // With one sample per colour the sum is the sample itself, so the functor merely narrows it
    // back.
    BayerBloecke(ein, aus, zeilenOffset, spaltenOffset, 2 * a, 2 * a, zeilen, spalten, 1, 1,
                 [](std::int64_t wert) { return static_cast<std::uint16_t>(wert); });
    return 0;
}

namespace
{

// Block index ranges per direction, half-open from erster to ende; filled only when PruefeBinning
// returns 0.
struct Blockbinning
{
    Bloecke zeilen;
    Bloecke spalten;
};

// Checks and extent of the plain and RGB binning: the end of each direction is cut to
// offset + factor x output.
int PruefeBinning(int k, int m, int zeilenOffset, int spaltenOffset, int einZeilen, int einSpalten,
                      int ausZeilen, int ausSpalten, Blockbinning& raster)
{
    // 1 x 1 is refused as no reduction, while 1 x 2 is allowed. The product is taken in 64 bits so
    // that large factors cannot overflow the test.
    if (k <= 0 || m <= 0 || static_cast<std::int64_t>(k) * m <= 1)
        return -1;
    const std::int64_t zeilenEnde = std::min<std::int64_t>(einZeilen, zeilenOffset + static_cast<std::int64_t>(k) * ausZeilen);
    const std::int64_t spaltenEnde =
        std::min<std::int64_t>(einSpalten, spaltenOffset + static_cast<std::int64_t>(m) * ausSpalten);
    // Not even one complete block would fit. With k = 3 and 20 output rows at offset 0, a 100-row
    // input is cut to 60 rows.
    if (zeilenEnde < k || spaltenEnde < m)
        return -2;
    raster.zeilen = Raster(zeilenOffset, k, k, zeilenEnde, false, einZeilen, 1, ausZeilen);
    raster.spalten = Raster(spaltenOffset, m, m, spaltenEnde, false, einSpalten, 1, ausSpalten);
    return 0;
}

// Adds the sums of `m` neighbouring pixels of one input row to the block sums of `anzahl`
// output columns (the column count is a template argument for the common small factors,
// so the loop vectorises).
template <int M, class Summe>
void AddiereZeile(const std::uint16_t* zeile, int m, int anzahl, Summe* summen)
{
    // M = 0 stands for a width known only at run time and falls back to m; for other M the two
    // must agree, as the switch in BinningBloecke ensures.
    const int breite = M > 0 ? M : m;
    for (int j = 0; j < anzahl; ++j)
    {
        Summe s = 0;
        for (int w = 0; w < breite; ++w)
            s += zeile[static_cast<std::ptrdiff_t>(j) * breite + w];
        // Accumulates onto the existing content, so the caller has to zero the sums before the
        // first row of a block.
        summen[j] += s;
    }
}

// `faktor32` (0: none) divides the block sums exactly as `wert` does, for the vector path.
template <class Summe, class Wert>
void BinningBloecke(const I2Matrix& ein, I2Matrix& aus, int k, int m, int zeilenOffset, int spaltenOffset,
                    const Blockbinning& raster, Wert wert, std::uint32_t faktor32)
{
    // Columns are handled in chunks of 256 blocks, so the sums fit in a small stack array whatever
    // the image width.
    constexpr int kBlock = 256;
    Summe summen[kBlock];
    // Blocks 2 or 4 columns wide with 32-bit sums run through the vector row loops.
    const ZeilenKerne* kerne = nullptr;
    // The row kernels take 32-bit sums only. kerne stays null for other widths or when no kernels
    // are available, and the scalar code below then does all the work.
    if constexpr (std::is_same<Summe, std::uint32_t>::value)
        kerne = m == 2 || m == 4 ? SchnelleZeilenKerne() : nullptr;
    for (int bi = raster.zeilen.erster; bi < raster.zeilen.ende; ++bi)
    {
        const std::uint16_t* basis = Zeile(ein, zeilenOffset + static_cast<std::int64_t>(k) * bi) + spaltenOffset;
        std::uint16_t* ziel = Zeile(aus, bi);
        // 2 x 2 means in one pass over the two rows.
        if (kerne && k == 2 && m == 2 && faktor32 != 0)
        {
            // The kernel reads both rows and writes the output directly, bypassing summen and
            // `wert`; faktor32 must therefore give the same quotient as `wert`. basis already
            // contains spaltenOffset, so only the 2 x erster pixels of skipped blocks are added.
            const int erster = raster.spalten.erster;
            const std::uint16_t* oben = basis + 2 * static_cast<std::ptrdiff_t>(erster);
            kerne->paarMittel2(oben, oben + ein.columns, ziel + erster, raster.spalten.ende - erster, faktor32);
            continue;
        }
        for (int bj = raster.spalten.erster; bj < raster.spalten.ende; bj += kBlock)
        {
            const int anzahl = std::min(kBlock, raster.spalten.ende - bj);
            // Each chunk starts from zero because the row loops only add. The last chunk may be
            // shorter than 256.
            std::fill(summen, summen + anzahl, Summe{0});
            for (int u = 0; u < k; ++u)
            {
                const std::uint16_t* zeile = basis + static_cast<std::ptrdiff_t>(u) * ein.columns +
                                             static_cast<std::ptrdiff_t>(m) * bj;
                if constexpr (std::is_same<Summe, std::uint32_t>::value)
                {
                    // The last row of a mean divides as it adds.
                    if (kerne && u == k - 1 && faktor32 != 0)
                        kerne->blockSummenTeile(zeile, m, summen, ziel + bj, anzahl, faktor32);
                    else if (kerne)
                        kerne->blockSummen(zeile, m, summen, anzahl);
                    if (kerne)
                        continue;
                }
                // Passing the common widths as constants lets the compiler unroll the inner loop;
                // wider blocks take the run-time version.
                switch (m)
                {
                case 1: AddiereZeile<1>(zeile, m, anzahl, summen); break;
                case 2: AddiereZeile<2>(zeile, m, anzahl, summen); break;
                case 3: AddiereZeile<3>(zeile, m, anzahl, summen); break;
                case 4: AddiereZeile<4>(zeile, m, anzahl, summen); break;
                default: AddiereZeile<0>(zeile, m, anzahl, summen); break;
                }
            }
            if constexpr (std::is_same<Summe, std::uint32_t>::value)
            {
                // The kernel already wrote the divided values with the last row; running `wert` as
                // well would only repeat the work.
                if (kerne && faktor32 != 0)
                    continue;
            }
            // Reached by the scalar path and by kernel sums without a factor, such as plain or
            // limited sums, where the kernels add but `wert` still has to finish the value.
            for (int j = 0; j < anzahl; ++j)
                ziel[bj + j] = wert(static_cast<std::uint64_t>(summen[j]));
        }
    }
}

// faktor32 stays 0 unless the functor is a pure division; a non-zero value lets the kernels
// replace `wert`.
template <class Wert>
int BinningI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus, Wert wert,
              std::uint32_t faktor32 = 0)
{
    Blockbinning raster;
    const int pruefung =
        PruefeBinning(k, m, zeilenOffset, spaltenOffset, ein.rows, ein.columns, aus.rows, aus.columns, raster);
    if (pruefung != 0)
        return pruefung;
    // 32-bit block sums as long as k x m x 65535 fits.
    if (static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(m) <= 65537u)
        BinningBloecke<std::uint32_t>(ein, aus, k, m, zeilenOffset, spaltenOffset, raster, wert, faktor32);
    else
        BinningBloecke<std::uint64_t>(ein, aus, k, m, zeilenOffset, spaltenOffset, raster, wert, 0);
    return 0;
}

// RGB binning a block row at a time: the k rows' column sums first (a vector loop over the
// bytes), then each block's m pixels from them, channel by channel. The sums' row is kept per
// thread, so a frame allocates nothing once the first has run.
template <class Summe, class Wert>
void BinningC3I1Bloecke(const C3I1Matrix& ein, C3I1Matrix& aus, int k, int m, int zeilenOffset, int spaltenOffset,
                        const Blockbinning& raster, Wert wert)
{
    // Rows are addressed as tightly packed, three bytes per pixel without padding.
    const std::ptrdiff_t zeilenBytes = 3 * static_cast<std::ptrdiff_t>(ein.columns);
    const std::ptrdiff_t ausZeilenBytes = 3 * static_cast<std::ptrdiff_t>(aus.columns);
    const int erster = raster.spalten.erster, anzahl = raster.spalten.ende - erster;
    const std::ptrdiff_t proben = 3 * static_cast<std::ptrdiff_t>(m) * anzahl;
    thread_local std::vector<Summe> spaltenSummen;
    // An empty range has to leave before the resize, where a negative count would turn into a huge
    // size_t.
    if (anzahl <= 0)
        return;
    // Only the size is set here; leftovers from an earlier call do no harm because the first row
    // of each block row overwrites them.
    spaltenSummen.resize(static_cast<std::size_t>(proben));
    Summe* const summen = spaltenSummen.data();
    for (int bi = raster.zeilen.erster; bi < raster.zeilen.ende; ++bi)
    {
        const std::uint8_t* basis = ein.pixels + (zeilenOffset + static_cast<std::ptrdiff_t>(k) * bi) * zeilenBytes +
                                    3 * (spaltenOffset + static_cast<std::ptrdiff_t>(m) * erster);
        // The first row is assigned rather than added, which saves clearing the buffer; the loop
        // below therefore starts at u = 1.
        for (std::ptrdiff_t i = 0; i < proben; ++i)
            summen[i] = basis[i];
        for (int u = 1; u < k; ++u)
        {
            const std::uint8_t* z = basis + u * zeilenBytes;
            for (std::ptrdiff_t i = 0; i < proben; ++i)
                summen[i] += z[i];
        }
        std::uint8_t* ziel = aus.pixels + bi * ausZeilenBytes + 3 * static_cast<std::ptrdiff_t>(erster);
        const Summe* block = summen;
        // block advances by the m pixels of one block and ziel by one pixel. For m = 2, red is
        // summed from block[0] and block[3], green from block[1] and block[4].
        for (int j = 0; j < anzahl; ++j, block += 3 * m, ziel += 3)
        {
            Summe r = 0, g = 0, b = 0;
            for (int w = 0; w < m; ++w)
            {
                r += block[3 * w];
                g += block[3 * w + 1];
                b += block[3 * w + 2];
            }
            ziel[0] = wert(r);
            ziel[1] = wert(g);
            ziel[2] = wert(b);
        }
    }
}

template <class Wert>
int BinningC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix& ein, C3I1Matrix& aus, Wert wert)
{
    // Images with alphaState 2 are refused before any output is written; the loops handle just
    // three interleaved channels.
    if (ein.alphaState == 2)
        return -1;
    Blockbinning raster;
    const int pruefung =
        PruefeBinning(k, m, zeilenOffset, spaltenOffset, ein.rows, ein.columns, aus.rows, aus.columns, raster);
    if (pruefung != 0)
        return pruefung;
    // 32-bit block sums as long as k x m x 255 fits.
    if (static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(m) * 255u <= 0xFFFFFFFFull)
        BinningC3I1Bloecke<std::uint32_t>(ein, aus, k, m, zeilenOffset, spaltenOffset, raster, wert);
    else
        BinningC3I1Bloecke<std::uint64_t>(ein, aus, k, m, zeilenOffset, spaltenOffset, raster, wert);
    return 0;
}

} // namespace

int BinningMittelI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    // The divisor is built before PruefeBinning has seen k and m, so both are raised to at least 1
    // here; zero or negative factors still reach the check unchanged and return -1.
    const std::uint64_t anzahl = static_cast<std::uint64_t>(std::max(k, 1)) * static_cast<std::uint64_t>(std::max(m, 1));
    // The second argument is the largest sum the divisor will meet, a block with all pixels at
    // 65535. The same object supplies Faktor32 for the kernels, so the scalar and vector paths
    // share one divisor.
    const FesterTeiler teiler(anzahl, 65535u * anzahl);
    return BinningI2(
        k, m, zeilenOffset, spaltenOffset, ein, aus,
        [teiler](std::uint64_t summe) { return static_cast<std::uint16_t>(teiler(summe)); }, teiler.Faktor32());
}

// Saturates instead of wrapping: four pixels of 20000 sum to 80000 and give 65535. No factor is
// passed, so the block sums do go through the functor.
int BinningSummeI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    return BinningI2(k, m, zeilenOffset, spaltenOffset, ein, aus,
                     [](std::uint64_t summe) { return static_cast<std::uint16_t>(std::min<std::uint64_t>(summe, 65535)); });
}

int BinningSummeBegrenztI2(int maximum, int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein,
                           I2Matrix& aus)
{
    // Limiting maximum to the pixel range first keeps the later cast lossless and turns a negative
    // maximum into 0. For maximum 4095, four pixels of 2000 give 4095 instead of 8000.
    const std::uint64_t grenze = static_cast<std::uint64_t>(Begrenze(maximum, 0, 65535));
    return BinningI2(k, m, zeilenOffset, spaltenOffset, ein, aus,
                     [grenze](std::uint64_t summe) { return static_cast<std::uint16_t>(std::min(summe, grenze)); });
}

int BinningMittelC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix& ein, C3I1Matrix& aus)
{
    // A block's mean never passes 255: the exact multiply-shift quotient in place of a division a sample.
    const std::uint64_t anzahl = static_cast<std::uint64_t>(std::max(k, 1)) * static_cast<std::uint64_t>(std::max(m, 1));
    // The bound matches the 8-bit channels: the sum of one channel over a block is at most 255 x
    // anzahl.
    const FesterTeiler teiler(anzahl, 255u * anzahl);
    return BinningC3I1(k, m, zeilenOffset, spaltenOffset, ein, aus,
                       [teiler](std::uint64_t summe) { return static_cast<std::uint8_t>(teiler(summe)); });
}

// Channels saturate independently, so bright colours can shift: a 2 x 2 block with red 100 and
// green 20 sums to 400 and 80 and is stored as 255 and 80.
int BinningSummeC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix& ein, C3I1Matrix& aus)
{
    return BinningC3I1(k, m, zeilenOffset, spaltenOffset, ein, aus,
                       [](std::uint64_t summe) { return static_cast<std::uint8_t>(std::min<std::uint64_t>(summe, 255)); });
}

// Takes one pixel per step without averaging; schritt 1 copies the overlapping part. Returns -1
// for a step below 1 and -2 for an empty output.
int Unterabtastung(int schritt, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    if (schritt < 1)
        return -1;
    if (aus.rows <= 0 || aus.columns <= 0)
        return -2;
    // The end is cut until (end - offset) / step fits the output.
    const std::int64_t zeilenEnde =
        std::min<std::int64_t>(ein.rows, zeilenOffset + (static_cast<std::int64_t>(aus.rows) + 1) * schritt - 1);
    const std::int64_t spaltenEnde =
        std::min<std::int64_t>(ein.columns, spaltenOffset + (static_cast<std::int64_t>(aus.columns) + 1) * schritt - 1);
    const Bloecke zeilen = Raster(zeilenOffset, schritt, 1, zeilenEnde, false, ein.rows, 1, aus.rows);
    const Bloecke spalten = Raster(spaltenOffset, schritt, 1, spaltenEnde, false, ein.columns, 1, aus.columns);
    for (int i = zeilen.erster; i < zeilen.ende; ++i)
    {
        // The offset is applied once to the row pointer, so output column j reads j x schritt from
        // there.
        const std::uint16_t* quelle = Zeile(ein, zeilenOffset + static_cast<std::int64_t>(i) * schritt) + spaltenOffset;
        std::uint16_t* ziel = Zeile(aus, i);
        for (int j = spalten.erster; j < spalten.ende; ++j)
            ziel[j] = quelle[static_cast<std::ptrdiff_t>(j) * schritt];
    }
    return 0;
}

namespace
{

// Processed width of the 3:2 reduction: min(output, (input - offset) x 2/3) x 3/2, then
// reduced until offset + width + 3 fits the input.
std::int64_t DreiZweiBreite(int eingabe, int offset, int ausgabe)
{
    // For input 100, offset 0 and output 80, teile is min(80, 66) = 66 and breite 99, which is
    // then reduced to 97, room for 32 complete triples. With output 50 the width is 75 and needs
    // no further cut.
    const std::int64_t teile = std::min<std::int64_t>(ausgabe, (static_cast<std::int64_t>(eingabe) - offset) * 2 / 3);
    const std::int64_t breite = teile * 3 / 2;
    return ReduziereBis(breite, static_cast<std::int64_t>(eingabe) - offset - 3, 1);
}

} // namespace

// Turns each 3 x 3 input block into 2 x 2 output pixels, one per corner. Returns -2 only for an
// empty output.
int Verkleinerung3zu2(int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus)
{
    if (aus.rows <= 0 || aus.columns <= 0)
        return -2;
    const std::int64_t hoehe = DreiZweiBreite(ein.rows, zeilenOffset, aus.rows);
    const std::int64_t breite = DreiZweiBreite(ein.columns, spaltenOffset, aus.columns);
    const Bloecke zeilen = Raster(zeilenOffset, 3, 3, zeilenOffset + hoehe, false, ein.rows, 2, aus.rows);
    const Bloecke spalten = Raster(spaltenOffset, 3, 3, spaltenOffset + breite, false, ein.columns, 2, aus.columns);
    const std::ptrdiff_t c = ein.columns;
    for (int bi = zeilen.erster; bi < zeilen.ende; ++bi)
    {
        const std::uint16_t* basis = Zeile(ein, zeilenOffset + 3LL * bi) + spaltenOffset;
        std::uint16_t* oben = Zeile(aus, 2 * bi);
        std::uint16_t* unten = Zeile(aus, 2 * bi + 1);
        for (int bj = spalten.erster; bj < spalten.ende; ++bj)
        {
            const std::uint16_t* s = basis + 3 * static_cast<std::ptrdiff_t>(bj);
            // Reads row i, column j of the block as a 32-bit value. The weights add up to 16, so a
            // sum is at most 16 x 65535 = 1048560 and cannot overflow.
            auto p = [&](int i, int j) -> std::int32_t { return s[i * c + j]; };
            // Each output pixel mixes its corner and the middle pixel 3 : 1 in both directions,
            // giving weights 9, 3, 3, 1. Corner 160, both edges 80 and centre 0 give 1920 >> 4 =
            // 120. The shift truncates, and no clipping is needed since the result stays within
            // the input range.
            oben[2 * bj] = static_cast<std::uint16_t>((9 * p(0, 0) + 3 * p(0, 1) + 3 * p(1, 0) + p(1, 1)) >> 4);
            oben[2 * bj + 1] = static_cast<std::uint16_t>((9 * p(0, 2) + 3 * p(0, 1) + 3 * p(1, 2) + p(1, 1)) >> 4);
            unten[2 * bj] = static_cast<std::uint16_t>((9 * p(2, 0) + 3 * p(1, 0) + 3 * p(2, 1) + p(1, 1)) >> 4);
            unten[2 * bj + 1] = static_cast<std::uint16_t>((9 * p(2, 2) + 3 * p(2, 1) + 3 * p(1, 2) + p(1, 1)) >> 4);
        }
    }
    return 0;
}

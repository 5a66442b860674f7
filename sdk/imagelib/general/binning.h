#pragma once
// Binning and subsampling of Bayer mosaics, plain 16-bit images and 8-bit RGB images. The
// output's size is given by the caller; the processed part of the input starts at the
// given row and column offsets and is cut to fit the output. Blocks that would reach beyond
// the cut extent, the input or the output are skipped (their output cells keep their
// values). Sums accumulate in 32 bits or more.
// Results: 0 done; -1 invalid factors; -2 processed part too small.

#include "core/c3i1matrix.h"
#include "core/i2matrix.h"

// Mosaic 2k x 2k -> 2 x 2: the mean of the k x k samples of each colour. -1 for k < 2.
int BayerBinningMittel(int k, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);
// Mosaic binning with blocks every 2s rows and columns; per direction mode 1 sums s (v)
// samples of each colour, mode 4 sums and divides, any other mode takes the first sample.
// Sums above 65535 are stored as 65535.
int BayerBinningModus(int s, int v, int horizontalModus, int vertikalModus, int zeilenOffset, int spaltenOffset,
                      const I2Matrix& ein, I2Matrix& aus);
// As BayerBinningModus; then w = offset x (summed samples - 1) is taken off every value
// (values up to w become 0). The extent also keeps end + offset <= input - 2 x factor.
int BayerBinningModusOffset(int s, int v, int horizontalModus, int vertikalModus, int offset, int zeilenOffset,
                            int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);
// One 2 x 2 cell of every 2a x 2a block. -1 for a < 2.
int BayerUnterabtastung(int a, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);

// Mean of k x m blocks. -1 for k <= 0, m <= 0 or k x m <= 1; -2 when fewer than k rows or
// m columns remain.
int BinningMittelI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);
// Sum of k x m blocks, clipped to 65535.
int BinningSummeI2(int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);
// Sum of k x m blocks, clipped to the maximum.
int BinningSummeBegrenztI2(int maximum, int k, int m, int zeilenOffset, int spaltenOffset, const I2Matrix& ein,
                           I2Matrix& aus);
// Per channel mean of k x m blocks of a 3-byte RGB image. -1 also when the input carries
// an alpha channel.
int BinningMittelC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix& ein, C3I1Matrix& aus);
// Per channel sum, clipped to 255.
int BinningSummeC3I1(int k, int m, int zeilenOffset, int spaltenOffset, const C3I1Matrix& ein, C3I1Matrix& aus);

// Every step-th pixel of every step-th row. -1 for step < 1; -2 for an empty output.
int Unterabtastung(int schritt, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);
// Plain image 3 x 3 -> 2 x 2 with weights 9/3/3/1 (>> 4). -2 for an empty output.
int Verkleinerung3zu2(int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);

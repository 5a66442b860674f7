#pragma once
// Reductions of 16-bit Bayer mosaics that keep the mosaic: every output 2 x 2 cell is again
// a complete Bayer cell of the same phase. The output's size is given by the caller; the
// processed part of the input is cut to fit it. Blocks that would reach beyond the cut
// extent, the input or the output are skipped (their output cells keep their values).
// Results: 0 done; -1 invalid strength; -2 processed part too small.

#include "core/i2matrix.h"

// The plain 4 x 4 -> 2 x 2 reduction with weights 8/3/3/2 is I2Matrix::BayerVerkleinerung2zu1.
// The same weights from the Bayer phase on, with the extent cut to twice the output and to
// the input minus 4.
int BayerVerkleinerung2zu1Phase(int phase, const I2Matrix& ein, I2Matrix& aus);
// Weights 6/2/3/1 over 12, phase and limits as above.
int BayerVerkleinerung2zu1Zwoelftel(int phase, const I2Matrix& ein, I2Matrix& aus);
// Samples and pair means at the block positions (2i, 2j + d), d = (phase + offsets) mod 2.
int BayerVerkleinerung2zu1Mittel(int phase, int zeilenOffset, int spaltenOffset, const I2Matrix& ein, I2Matrix& aus);
// Weights 8/3/3/2 as four times the mean, minus twice the offset read through `offset`,
// clipped to 0 .. maximum (values at or below 2b become 0). Leaves *offset. No checks; 0.
int BayerVerkleinerung2zu1OffsetEinfach(int maximum, int* offset, const I2Matrix& ein, I2Matrix& aus);
// 3 x 3 same-colour kernel (1, 4, 3 per axis inside, 3, 1 in the first and last block row
// and column) as four times the mean, minus 2b, clipped; stores 2b back through `offset`
// first (the offset of the result). No checks; 0.
int BayerVerkleinerung2zu1Offset(int maximum, int* offset, const I2Matrix& ein, I2Matrix& aus);
// 6 x 6 -> 2 x 2 with the 3 x 3 same-colour mean; the rest of the output is filled by
// repeating the last written cell and row pair.
int BayerBinning3zu1(int phase, const I2Matrix& ein, I2Matrix& aus);
// In place: moves three colours of every cell towards the next cell, w = 2a:
// p = ((w - 1) x neighbour + p) / w, computed from the unchanged values. -1 for a < 2.
int BayerEbenenVerschiebung(int a, I2Matrix& bild);

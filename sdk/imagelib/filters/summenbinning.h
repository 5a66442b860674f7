#pragma once
// Summing binning: output pixel (R, C) is the sum over the fv x fh block starting at input row
// r0 + fv R, column c0 + fh C, less e = floor(d floor(fv / 2) / fv) (fv - 1) per block column
// (a column sum at or below e counts 0). Only blocks wholly inside the input are summed; the
// output pixels of the others keep their values. Refusals write nothing: -3 a missing image,
// -1 fv < 1, fh < 1 or fv fh < 2, -2 fewer input rows or columns than one block in the used
// area.

struct I2Matrix;

// Sums above 65535 store 65535 and make the result -4; else 0.
int SummenBinning(int fv, int fh, int r0, int c0, int d, const I2Matrix* ein, I2Matrix* aus);
// Sums limited to a (compared unsigned) and to 65535; 0.
int SummenBinningBegrenzt(int a, int fv, int fh, int r0, int c0, int d, const I2Matrix* ein, I2Matrix* aus);

#pragma once
// Filtering a 16-bit image with a caller's 16-bit kernel. The kernel's top-left element sits on
// the image position (y, x) and its centre (kr / 2, kc / 2) on the output position; positions
// run over y < rows - kr and x < columns - kc, so the last position in each direction (the
// kernel touching the last row or column) is never computed and those outputs keep what the
// filter first wrote. Sums are formed in 64 bits.

struct I2Matrix;

// Weighted mean: the output starts as a copy of the input, computed positions get
// min(sum / weight sum, a). 1 (nothing written) when input and output differ in size, the
// kernel has more rows or columns than the input or no weights; 0.
int FaltungMitKernI2(int a, const I2Matrix& kern, const I2Matrix& ein, I2Matrix& aus);
// Zero-mean correlation around a / 2: the output is filled with a / 2, computed positions get
// min(max(a / 2 + (sum of (k - mean) x pixel >> z), 0), a), z = n - 1 for the smallest 2^n at
// or above the sum of positive deviations (0 when that sum is at most 1). 1 (nothing written)
// on the size checks of FaltungMitKernI2 or when the kernel's mean is not an integer; 0.
int KorrelationMitKernI2(int a, const I2Matrix& kern, const I2Matrix& ein, I2Matrix& aus);

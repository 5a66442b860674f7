#pragma once

// Mean and standard deviation of the values label[i] counted h[i] times over i < n; both 0
// when nothing is counted. 1.
int HistogrammStatistik(int n, const int* label, const int* h, double* mittel, double* abweichung);

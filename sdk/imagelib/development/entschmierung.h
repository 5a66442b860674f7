#pragma once
// Removal of the vertical smear of a sensor read out during exposure, column by column in place;
// every result is clipped to 0..m. All return 0 and check nothing.
struct I2Matrix;

// Recursive corrections down the columns.
int Entschmierung002(I2Matrix& bild, double t0, double t1, int m);
int Entschmierung003(I2Matrix& bild, double t0, double t1, int m);
// As 003, with saturated pixels extrapolated from the corrected column above.
int Entschmierung004(I2Matrix& bild, double t0, double t1, int m);
int EntschmierungB002(I2Matrix& bild, double t0, double t1, double t2, int n, int m);

// Global subtraction of a per-column level from the column sum.
int Entschmierung005(I2Matrix& bild, double t0, double t1, int m);
int EntschmierungB003(I2Matrix& bild, double t0, double t1, double t2, int n, int m);
int EntschmierungC(I2Matrix& bild, double t0, double t1, double t2, int n, int m);

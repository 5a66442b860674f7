#pragma once

class CIE_XYZ;
class FarbTripel;

// Correlated colour temperature and tint by Robertson's method. A tint of 1 is 1/3000 in
// the CIE 1960 (u, v) plane along the isotemperature line, counted against its direction.

// The chromaticity (x, y, 1 - x - y) of a temperature in kelvin and a tint. A temperature of
// 0 or below counts as the table's lowest (the reciprocal 600). 0.
int TemperaturTonungZuFarbort(double kelvin, double tonung, FarbTripel* farbort);

// Temperature and tint of an XYZ colour's chromaticity. 0.
int FarbortZuTemperaturTonung(double* kelvin, double* tonung, const CIE_XYZ& xyz);

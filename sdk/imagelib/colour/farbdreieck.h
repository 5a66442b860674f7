#pragma once

class CIE_XYZ;
class FarbTripelVektor;
struct I2Matrix;

// Paints the chromaticity triangle (first component to the right, second upwards) into the
// upper N x N pixels of three planes of N columns and N + d rows, marks every colour of the
// list (colours inside the triangle at their mirror image across the hypotenuse) with
// squares of 2c pixels clipped to the planes, and draws the brightness ramp of the list's
// reference colour (the first when out of range) towards e into the last d rows.
// -1 when the planes differ in size or their rows are not columns + d; else 1.
int ZeichneFarbdreieck(const FarbTripelVektor& liste, int referenz, I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                       int maximum, int c, int d, int e);

// How far X, Y and Z of a colour can each be scaled before its chromaticity meets an edge of
// the triangle of the three primaries: lowest and highest factor for X, Y and Z (each [1, 1]
// when no edge is met). 0.
int BerechneGamutFaktoren(const CIE_XYZ& r1, const CIE_XYZ& r2, const CIE_XYZ& r3, const CIE_XYZ& p, double* xMin,
                          double* xMax, double* yMin, double* yMax, double* zMin, double* zMax);

#pragma once
// Marks local extrema along lines of a 16-bit image: the output is cleared, then a pixel with a
// neighbour on both sides keeps its value when it is a maximum (left < c >= right) above b or a
// minimum (left >= c < right) below a. -1 on a size mismatch or an image below 3 x 3; 0.
struct I2Matrix;

int ExtremaZeilen(int a, int b, const I2Matrix* ein, I2Matrix* aus);
int ExtremaSpalten(int a, int b, const I2Matrix* ein, I2Matrix* aus);
// Down-right diagonals of at least three pixels.
int ExtremaHauptdiagonale(int a, int b, const I2Matrix* ein, I2Matrix* aus);
// Down-left diagonals of at least three pixels.
int ExtremaNebendiagonale(int a, int b, const I2Matrix* ein, I2Matrix* aus);

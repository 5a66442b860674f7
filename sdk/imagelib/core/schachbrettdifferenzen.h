#pragma once
// Differences on the Bayer checkerboard and colour means of a mosaic plane. Every kernel returns
// 1 on a size mismatch or an image below 3 x 3 and then writes nothing; 0 otherwise. Values
// "modulo 2^16" are the low 16 bits of the exact result.
#include <cstdint>

struct I2Matrix;

// Second differences with the row's sign s (+1 odd rows, -1 even rows) around o: diagonal sites
// (y + x + g even) o + ((s (diagonals - 4c)) >> 2), the others o + ((s (up + down - left - right)) >> 1).
// Rows 0 and rows-1, columns 0 and cols-1 and diagonal sites in column cols-2 are o.
int SchachbrettDifferenzFilter(const I2Matrix* ein, I2Matrix* aus, int g, int o);
// The same with every computed value held at 0 from below; in the last row diagonal sites copy
// the input (except in the last two columns), all other sites are o.
int SchachbrettDifferenzFilterMitGrenze(const I2Matrix* ein, I2Matrix* aus, int g, int o);
// At the sites with y + x + phase even: aus = (a + o - b) modulo 2^16; other sites untouched.
int SchachbrettDifferenzVerschoben(const I2Matrix* a, const I2Matrix* b, I2Matrix* aus, int phase, int o);

// Green sites |M - G|, the others (M + o - G) modulo 2^16.
int BMGruenDifferenzen(const I2Matrix* mosaik, const I2Matrix* gruen, I2Matrix* aus, int g, int o);
// Only the non-green sites: M > o gives max(o, M - G), else min(o, M + G).
int BMGruenDifferenzen1(const I2Matrix* mosaik, const I2Matrix* gruen, I2Matrix* aus, int g, int o);

// In place on a colour plane in mosaic layout, colour at Bayer phase p: the sites diagonally
// opposite its samples get the mean of their available diagonal neighbours.
int BMFarbeMitteln(I2Matrix* ebene, int p);

#pragma once
// Filters of the green checkerboard of a Bayer mosaic. Green phase g: (y, x) is a green site
// when y + x + g is even (only the lowest bit of g counts). Outputs have the input's size; every
// kernel returns 1 on a size mismatch or an image too small for its rows (below 3 x 3, the 5x5
// and 7x7 filters below 16 x 16) and then writes nothing.
#include <cstddef>
#include <cstdint>

struct I2Matrix;

// Row routines: zeile points at the row inside its image (row stride `schritt`), aus at the
// output row; gruenBei0 is 1 when column 0 of the row is a green site.
void SchachbrettRandzeile(const std::uint16_t* zeile, std::ptrdiff_t schritt, std::uint16_t* aus, int spalten,
                          int gruenBei0);
void SchachbrettZeile3x3(const std::uint16_t* zeile, std::ptrdiff_t schritt, std::uint16_t* aus, int spalten,
                         int gruenBei0);
void SchachbrettZeile5x5(const std::uint16_t* zeile, std::ptrdiff_t schritt, std::uint16_t* aus, int spalten,
                         int gruenBei0);
void SchachbrettZeile7x7(const std::uint16_t* zeile, std::ptrdiff_t schritt, std::uint16_t* aus, int spalten,
                         int gruenBei0);

// Full green plane: edge rows 0 and rows-1, 3x3 rows between.
int SchachbrettFilter00(const I2Matrix* mosaik, I2Matrix* gruen, int g);
int SchachbrettFilter3x3_mitZeilenFiltern(const I2Matrix* mosaik, I2Matrix* aus, int g);
int SchachbrettFilter5x5_mitZeilenFiltern(const I2Matrix* mosaik, I2Matrix* aus, int g);
int SchachbrettFilter7x7_mitZeilenFiltern(const I2Matrix* mosaik, I2Matrix* aus, int g);

// Green plane as SchachbrettFilter00 and differenz = clip(mosaic + m - green, 0, 65535).
int SchachbrettFilter00_PlusDifferenz(int m, const I2Matrix* mosaik, I2Matrix* gruen, I2Matrix* differenz, int g);

// d' = the difference image through the SchachbrettFilter00 rules; green = clip(green +
// (((d' - b) f') >> s'), 0, m) with f' and s' reduced until bits(m) + bits(f') <= 30.
int SchachbrettFilter00_PlusDifferenzSub(int m, int b, const I2Matrix* differenz, I2Matrix* gruen, int g, int f,
                                         int s);

// In place: a green site (rows and columns 2 .. n-3) whose eight same-colour neighbours at
// distance 2 all lie more than t below or all more than t above it becomes their mean. 0.
int BMGruenSchachbrettPikfilter00(I2Matrix* mosaik, int g, int t);

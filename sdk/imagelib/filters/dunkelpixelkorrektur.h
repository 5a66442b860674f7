#pragma once
// Dark-pixel correction of 16-bit images (contiguous, stride W): a pixel at or above the
// threshold that is darker than its neighbours becomes their median. Grey geometry: the eight
// adjacent pixels; Bayer geometry: the eight samples two rows or columns away (same colour).
// The rows above the first and below the last are mirrored (grey: row 1 for row 0 and row
// H - 2 for row H - 1; Bayer: r + 2 for rows 0, 1 and r - 2 for the last two); the end columns
// (one each side, Bayer two) have the five neighbours of their inner side.
// Strict test: darker than every neighbour. Majority test: darker than 6 of 8 (3 of 5).
// Median: (s4 + s5) >> 1 of the 8 sorted neighbours, s3 of 5.

#include <cstdint>

// Whole images over BerechneStreifenAnzahl(angefordert, W, H) strips, one OpenMP region per
// pass. Two-pass: majority test into a temporary image, then the strict test back (the result
// does not depend on the strip count). Single pass: the strict test in place, where a strip
// reads the rows of its neighbour strips as they were before the pass. Nothing happens for a
// null image or one under 2 (grey) or 4 (Bayer) rows or columns, or when the temporary image
// cannot be allocated.
void DunkelPixelKorrekturParallel(std::uint16_t* bild, int W, int H, int schwelle, int zweiPass, int angefordert);
void DunkelPixelKorrekturBayerParallel(std::uint16_t* bild, int W, int H, int schwelle, int zweiPass,
                                       int angefordert);

// Rows erste..ende-1 from quelle into ziel (which may be quelle) on the calling thread; test 1
// the majority test, any other the strict one. Small images as above: nothing happens.
void DunkelPixelKorrekturZeilen(int erste, int ende, const std::uint16_t* quelle, std::uint16_t* ziel, int W, int H,
                                int schwelle, int test);
void DunkelPixelKorrekturZeilenBayer(int erste, int ende, const std::uint16_t* quelle, std::uint16_t* ziel, int W,
                                     int H, int schwelle, int test);

// One row: the centre row is first copied into ziel unless ziel is the centre row; the
// neighbours are read from oben, mitte, unten (in place: already corrected pixels to the left).
void DunkelPixelZeileStreng(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                            std::uint16_t* ziel, int W, int schwelle);
void DunkelPixelZeileMehrheit(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                              std::uint16_t* ziel, int W, int schwelle);
void DunkelPixelZeileBayerStreng(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                                 std::uint16_t* ziel, int W, int schwelle);
void DunkelPixelZeileBayerMehrheit(const std::uint16_t* oben, const std::uint16_t* mitte, const std::uint16_t* unten,
                                   std::uint16_t* ziel, int W, int schwelle);

// feld[0] = wert, anzahl = 1.
void SortierteListeStarten(int wert, int* feld, int& anzahl);
// Inserts wert into the ascending feld[0..anzahl-1] after every entry not greater than it;
// returns the incremented anzahl.
int SortiertEinfuegen(int wert, int* feld, int& anzahl);

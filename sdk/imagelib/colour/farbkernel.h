#pragma once

#include <cstdint>

class C3I1Matrix;
class C3I2Matrizen;
struct I1Matrix;
struct I2Matrix;

// Colour-transformation kernels: a 3 x 3 matrix (nine doubles, row by row; output r =
// m[r][0] x red + m[r][1] x green + m[r][2] x blue) applied in one pass, mostly in fixed point
// with ten fractional bits. Plane kernels work in place on three planes of spalten x zeilen
// samples; Bayer kernels in 2 x 2 blocks on a mosaic of even size in place (8-bit kernels into
// a 16-bit mosaic of the same size). Pattern type: 1 G R / B G, 2 G B / R G, 3 B G / G R,
// any other R G / G B. White limits are three ints (red, green, blue). The kernels keep no
// state and touch only the buffers they are given; 0 unless said otherwise.

// Held at the maximum; output the sum (or its look-up-table entry).
int WendeFarbtransformationAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                              std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformationMitLutAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                    std::uint16_t* p1, std::uint16_t* p2, const std::uint16_t* lut);
// Held at the white limits; a pixel reaching the white point saturates.
int WendeFarbtransformation2An(const std::int32_t* weiss, const double* matrix, int spalten, int zeilen,
                               std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformation2MitLutAn(const std::int32_t* weiss, const double* matrix, int spalten, int zeilen,
                                     std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2,
                                     const std::uint16_t* lut);
// The black offset subtracted first; held at maximum minus offset.
int WendeFarbtransformationMitOffsetAn(int offset, int maximum, const double* matrix, int spalten, int zeilen,
                                       std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformationMitOffsetUndLutAn(int offset, int maximum, const double* matrix, int spalten, int zeilen,
                                             std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2,
                                             const std::uint16_t* lut);
// Offset and white limits (held at the reduced limits).
int WendeFarbtransformation2MitOffsetAn(int offset, const std::int32_t* weiss, const double* matrix, int spalten,
                                        int zeilen, std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformation2MitOffsetUndLutAn(int offset, const std::int32_t* weiss, const double* matrix,
                                              int spalten, int zeilen, std::uint16_t* p0, std::uint16_t* p1,
                                              std::uint16_t* p2, const std::uint16_t* lut);

// Two matrices: the first where the first named channel is strictly below the second.
int WendeFarbtransformationBGAn(int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
                                std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformationRBAn(int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
                                std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformationRGAn(int maximum, const double* erste, const double* zweite, int spalten, int zeilen,
                                std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);

// Floating point and product tables: truncated, 0 to maximum. Einfach: -1 (nothing changed)
// for a maximum above 65525 or below 0.
int WendeFarbtransformationFloatAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                   std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformationDoubleAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                    std::uint16_t* p1, std::uint16_t* p2);
int WendeFarbtransformationEinfachAn(int maximum, const double* matrix, int spalten, int zeilen, std::uint16_t* p0,
                                     std::uint16_t* p1, std::uint16_t* p2);

// Every channel of a pixel lifted by the largest T[v] - v (v held at the maximum), capped at
// the maximum; the table holds maximum + 1 entries. Nothing for a maximum outside 0..65535.
int WendeFarbGamutKorrekturAn(I2Matrix* rot, I2Matrix* gruen, I2Matrix* blau, int maximum,
                              const std::uint16_t* tabelle);

// Window of the source planes at (ersteZeile, ersteSpalte) of the destination's size into
// 8-bit RGB (format 0) or BGR (format 1, held at the clip limit): the low byte of the table
// entry. 1 (nothing written) when the window leaves the source or the format is another.
int WendeFarbtransformationAufRGB888An(int offset, const std::int32_t* weiss, const double* matrix, int ersteZeile,
                                       int ersteSpalte, const C3I2Matrizen* quelle, C3I1Matrix* ziel,
                                       const std::uint16_t* lut);

// Bayer kernels: 1 (mosaic untouched) for an odd row or column count.
int WendeFarbtransformationBMAn(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                I2Matrix* mosaik);
int WendeFarbtransformationBMMitLutAn(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                      I2Matrix* mosaik, const std::uint16_t* lut);
// Greens from the means of the reds and blues of each 4 x 4 square (edge pairs at the
// borders of sides 4n + 2).
int WendeFarbtransformationBM4x4An(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                   I2Matrix* mosaik);
// Raised by the pedestal, then every block lifted by its largest T[v] - v; pedestal < 1 runs
// WendeFarbtransformationBMAn. The table covers 0 to maximum + pedestal.
int WendeFarbGamutKorrekturBMAn(int muster, int offset, const std::int32_t* weiss, const double* matrix,
                                int sockel, const std::uint16_t* tabelle, I2Matrix* mosaik);
int WendeFarbtransformationBGBMAn(int muster, int offset, const std::int32_t* weiss, const double* erste,
                                  const double* zweite, I2Matrix* mosaik);
int WendeFarbtransformationRBBMAn(int muster, int offset, const std::int32_t* weiss, const double* erste,
                                  const double* zweite, I2Matrix* mosaik);
int WendeFarbtransformationRGBMAn(int muster, int offset, const std::int32_t* weiss, const double* erste,
                                  const double* zweite, I2Matrix* mosaik);

// 8-bit mosaic into a 16-bit mosaic with sums up to the output maximum; 1 also when the
// output mosaic's size differs.
int WendeFarbtransformationBM8MitOffsetAn(int muster, int offset, const std::int32_t* weiss, int ausgabeMaximum,
                                          const double* matrix, const I1Matrix* quelle, I2Matrix* ziel);
int WendeFarbtransformationBM8An(int muster, const std::int32_t* weiss, int ausgabeMaximum, const double* matrix,
                                 const I1Matrix* quelle, I2Matrix* ziel);
int WendeFarbtransformationBM8MitEingangsLutUndOffsetAn(int muster, int offset, const std::int32_t* weiss,
                                                        int ausgabeMaximum, const std::uint16_t* eingang,
                                                        const double* matrix, const I1Matrix* quelle, I2Matrix* ziel);
int WendeFarbtransformationBM8MitEingangsLutAn(int muster, const std::int32_t* weiss, int ausgabeMaximum,
                                               const std::uint16_t* eingang, const double* matrix,
                                               const I1Matrix* quelle, I2Matrix* ziel);

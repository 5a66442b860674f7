#pragma once
// The colour-difference kernels of the E chains: the red and blue differences of D (mosaic -
// green + M at the colour sites) interpolated to every pixel, green added back, every channel
// through the chain's table. Output R, G, B (8-bit format 1: B, G, R). Tables: the single 8-bit
// table and the output LUT (M + 1 entries, indices held in 0..M), or the three-part 8-bit table
// handed at its middle (colour index held in -(M+1) .. 2M+1). Plus entry points leave margin rows
// untouched (a top, b bottom). Each returns 1 (nothing written) when the images differ in size,
// are odd or below 4 x 4, an 8-bit format is neither 0 nor 1, or the phase is outside the entry
// point's set; 0 otherwise.
#include <cstdint>

struct I2Matrix;
class C3I1Matrix;
class C3I2Matrizen;
class FarbtransformationsKoeffizienten000;

int SchachbrettFarbDifferenzInterpolation00Begrenzt_8Bit(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                         int phase, int m, const std::uint16_t* lut8);
int SchachbrettFarbDifferenzInterpolation00_8Bit(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int phase,
                                                 int m, const std::uint16_t* tabelle);
int SchachbrettFarbDifferenzInterpolation00_16Bit(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int phase,
                                                  int m, const std::uint16_t* lut);
// Cell rule inside, block-row margins.
int SchachbrettFarbDifferenzInterpolation00Plus_16Bit(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus,
                                                      int phase, int m, const std::uint16_t* lut, int a, int b);
int SchachbrettFarbDifferenzInterpolation02Plus_8Bit(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int phase,
                                                     int m, const std::uint16_t* tabelle, int a, int b);
// The 03 line: GruenZuerst serves phases 1 and 2, FarbeZuerst 0 and 3; row-pair margins.
int SchachbrettFarbDifferenzInterpolation03_8BitGruenZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                            int phase, int m, const std::uint16_t* tabelle);
int SchachbrettFarbDifferenzInterpolation03_8BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                            int phase, int m, const std::uint16_t* tabelle);
int SchachbrettFarbDifferenzInterpolation03Plus_8BitGruenZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                                int phase, int m, const std::uint16_t* tabelle, int a,
                                                                int b);
int SchachbrettFarbDifferenzInterpolation03Plus_8BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus,
                                                                int phase, int m, const std::uint16_t* tabelle, int a,
                                                                int b);
int SchachbrettFarbDifferenzInterpolation03aPlus_16BitGruenZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                  C3I2Matrizen* aus, int phase, int m,
                                                                  const std::uint16_t* lut, int a, int b);
int SchachbrettFarbDifferenzInterpolation03aPlus_16BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                  C3I2Matrizen* aus, int phase, int m,
                                                                  const std::uint16_t* lut, int a, int b);
// R' = min(v_R - A, lim_R) (likewise G, B), out_r = T[clamp(C[r] . (R', G', B'), 0, clip) >> 10].
int SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitGruenZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                      C3I1Matrix* aus, int phase, int m,
                                                                      const std::uint16_t* tabelle, int a, int b,
                                                                      const FarbtransformationsKoeffizienten000* k);
int SchachbrettFarbDifferenzInterpolation03PlusMatrix_8BitFarbeZuerst(const I2Matrix* d, const I2Matrix* g,
                                                                      C3I1Matrix* aus, int phase, int m,
                                                                      const std::uint16_t* tabelle, int a, int b,
                                                                      const FarbtransformationsKoeffizienten000* k);

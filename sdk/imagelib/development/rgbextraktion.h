#pragma once
// Reduced-size colour planes from a 16-bit Bayer mosaic: half size (one pixel per 2x2 cell,
// centred on the green in the red row) and quarter size (one pixel per 4x4 block). Plane 0
// receives red, plane 1 green, plane 2 blue; the output planes' allocated size gives size and
// stride.
struct I2Matrix;
class C3I2Matrizen;

// -1 (nothing written) when an output plane is smaller than half the mosaic; 0.
int ExtractRGBAusBayermatrix(int phase, const I2Matrix& mosaik, C3I2Matrizen& aus);
// With the green plane of the checkerboard filter; -1 also when it differs in size from the mosaic.
int ExtractRGBAusBayermatrixMitGruenbild(int phase, const I2Matrix& mosaik, const I2Matrix& gruen,
                                         C3I2Matrizen& aus);
// The same with each mean difference cored by |M(q) - G(q)|.
int ExtractRGBAusBayermatrixMitGruenbild2(int phase, const I2Matrix& mosaik, const I2Matrix& gruen,
                                          C3I2Matrizen& aus);
// Quarter size over min(output rows, rows / 4) x min(output columns, columns / 4) blocks; 0.
int RGBAbtastung2(int phase, const I2Matrix& mosaik, C3I2Matrizen& aus);

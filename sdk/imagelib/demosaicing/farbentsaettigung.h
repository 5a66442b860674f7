#pragma once
// Colour desaturation after demosaicing: pixels close to grey (or dark) are pulled towards their
// grey value through two-segment compression tables, in place on a region of the three planes.
// Value arguments come as the facade passes them: maximum (08 and 09: the brightness limit A),
// p0, p1, p2, p3, p4, p7, p5, p6 (08 and 09 start at p2). Every function returns 0; parameters
// that would size a table outside 1 to 65536 entries or a segment outside its table leave the
// planes unchanged.

#include "core/cbereich.h"
#include "core/i2matrix.h"

// Grey compression (versions other than 12002 to 12009).
int FarbEntsaettigung00(const CBereich* region, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
// Colour-difference compression, a and b replaced independently (12002) or together (12003).
int FarbEntsaettigung02(const CBereich* region, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
int FarbEntsaettigung03(const CBereich* region, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
// Grey compression with the other curve generator (12005).
int FarbEntsaettigung05(const CBereich* region, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
// Dark compression (12006).
int FarbEntsaettigung06(const CBereich* region, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
// Per-channel dark compression (12007); the maximum is not used.
int FarbEntsaettigung07(const CBereich* region, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
// Dark chroma compression below brightness A (12008), with a brightness table as well (12009).
int FarbEntsaettigung08(const CBereich* region, int A, double p2, double p3, double p4, double p7, double p5,
                        double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);
int FarbEntsaettigung09(const CBereich* region, int A, double p2, double p3, double p4, double p7, double p5,
                        double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3);

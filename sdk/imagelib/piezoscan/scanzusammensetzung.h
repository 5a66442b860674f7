#pragma once
// Assembly of a sensor-shift scan on the fine scan grid: placement of every shot's samples into
// the colour planes, completion of the uncovered borders by mirroring, and the brightness balance
// of the grid phases in 13-bit fixed point. A scan position is {ix, iy, nx, ny}; a scan grid the
// same record with ix, iy unread. hx = nx / 2, hy = ny / 2; phase of cell (y, x) =
// nx (y mod ny) + (x mod nx). Pattern types 0 R G / G B, 1 G R / B G, 2 G B / R G, 3 B G / G R.
// Scan records and sizes come from camera frames and stored lists: anything outside these rules
// is refused with -1 before anything is written.

#include <cstdint>

class CBereich;
struct I2Matrix;

// Size of the phase tables.
constexpr int kScanPhasen = 40;

// Four planes R, Gr, Gb, B (all of the first plane's size); R and B stored, greens added.
int PlatziereScanBildVierEbenen(int typ, const int* position, const I2Matrix* bild, I2Matrix* r, I2Matrix* gr,
                                I2Matrix* gb, I2Matrix* b);
// The same, counting in the count image (the shot's size) at the sample's own shot position
// every sample at or above the saturation level.
int PlatziereScanBildVierEbenenMitZaehler(int typ, const int* position, const I2Matrix* bild, I2Matrix* r,
                                          I2Matrix* gr, I2Matrix* gb, I2Matrix* b, int saettigung,
                                          I2Matrix* zaehler);
// Both greens added into one green plane.
int PlatziereScanBildDreiEbenen(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot, I2Matrix* gruen,
                                I2Matrix* blau);
// Red at the base cell, the other samples hx cells away in both directions; cells outside are
// skipped. Both greens added / only the red-row green stored / only the blue-row green stored.
int PlatziereScanBildDreiEbenenRotBezug(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                        I2Matrix* gruen, I2Matrix* blau);
int PlatziereScanBildDreiEbenenGr(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                  I2Matrix* gruen, I2Matrix* blau);
int PlatziereScanBildDreiEbenenGb(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                  I2Matrix* gruen, I2Matrix* blau);

// Mirror fill outside each plane's covered region: one cell or half a Bayer period.
int VervollstaendigeScanEinzelzelle(int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                    I2Matrix* b);
int VervollstaendigeScanHalbperiode(int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                    I2Matrix* b);

// Phase means of the four planes over the region, counting the cells whose four values all lie
// within unten..oben; a phase without counted cells has mean 0. min(phasen, nx ny) means are
// written to each array.
int ScanPhasenMittelwerte4(const int* raster, const CBereich* bereich, I2Matrix* const* ebenen, int unten,
                           int oben, int phasen, double* const* mittel);
// Factor (M - black) / (mean - black) per phase, M the plane's largest phase mean; a phase at or
// below black keeps 1.
int BerechneScanPhasenFaktoren(int phasen, int schwarz, const double* const* mittel, double* const* faktoren);
// black + (((v - black) F) >> 13), F = trunc(factor 8192), clamped to 0..maximum.
int WendeScanPhasenFaktorenAn(const int* raster, int schwarz, int maximum, int phasen,
                              const double* const* faktoren, I2Matrix* const* ebenen);
// The three above over the whole planes with the limits 2 black .. maximum - 1.
int GleicheScanPhasenAus(const int* raster, int schwarz, int maximum, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                         I2Matrix* b);

#pragma once

// Illumination correction of the two large charts (10 x 14 and 12 x 20 patches, numbered
// column by column) from their neutral knot patches: a surface per channel rebuilt from the
// knots of the targets and of the measurements, their ratio normalised at the centre.

class DMatrix;
class FarbTripelVektor;
struct I2Matrix;

// Multiply every channel of the first 140 (240) measurements by its correction factor. Lists
// that do not fit the chart (not exactly 140 entries each, or fewer than 240) change nothing. 1.
int KorrigiereAusleuchtung10x14(const FarbTripelVektor& ziele, FarbTripelVektor& messung);
int KorrigiereAusleuchtung12x20(const FarbTripelVektor& ziele, FarbTripelVektor& messung);

// The factors of R, G, B as 16-bit maps of the grid's size, 10000 at cell (4, 4) or (6, 10).
// -1 with nothing written when the lists do not fit or a plane lacks the grid's size; 1.
int BerechneAusleuchtungskarten10x14(const FarbTripelVektor& ziele, const FarbTripelVektor& messung, I2Matrix& r,
                                     I2Matrix& g, I2Matrix& b);
int BerechneAusleuchtungskarten12x20(const FarbTripelVektor& ziele, const FarbTripelVektor& messung, I2Matrix& r,
                                     I2Matrix& g, I2Matrix& b);

// Surfaces through the knots; -1 unless the grid has 10 (12) rows and 14 (20) columns. 1.
int GlaetteFlaeche10x14(DMatrix& gitter);
int GlaetteFlaeche12x20(DMatrix& gitter);
// Fills the inside of a block whose outer ring is known, ring by ring from the outside in. 1.
int FuelleBlockInnen(DMatrix& block);

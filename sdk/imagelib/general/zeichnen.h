#pragma once
// Drawing primitives on 16-bit images. Coordinates are clipped to the image: pixels outside
// are skipped. Results 0 unless stated.

#include "core/i2matrix.h"

#include <cstdint>

class CBereich;
class C3I2Matrizen;
class MaximaListe;
struct PixelListe;

// One pixel per step along the longer axis, the other coordinate truncated from the linear
// interpolation.
int Linie(int zeile0, int spalte0, int zeile1, int spalte1, int wert, I2Matrix& bild);
// The same pixels become (wert mod 16384) XOR (pixel with its two top bits cleared).
int LinieXor(int zeile0, int spalte0, int zeile1, int spalte1, int wert, I2Matrix& bild);
// The line at distance d from the image centre (columns / 2, rows / 2) with normal angle phi,
// drawn from border to border when exactly two border points remain (points closer than the
// tolerance count as one); 1 when it is not drawn.
int LinieDurchBild(double d, double phi, int wert, bool xorFlag, double toleranz, I2Matrix& bild);
// Every line of a Hough maximum list (row = angle index, column = distance index):
// distance = column - breite / 2, angle = row x 1.25 pi / winkelAnzahl.
int Geradenschar(const MaximaListe& liste, int wert, bool xorFlag, double toleranz, int winkelAnzahl, int breite,
                 I2Matrix& bild);
// Filled diamond |dr| / hh + |dc| / hw <= 1; 1 when a half extent is below 1.
int RauteFuellen(int zeile, int spalte, int halbeHoehe, int halbeBreite, int wert, I2Matrix& bild);
// Filled ellipse, row by row; 1 when a half extent is below 1.
int EllipseFuellen(int zeile, int spalte, int halbeHoehe, int halbeBreite, int wert, I2Matrix& bild);
// Filled circle around the centre through the rim point.
int KreisFuellen(int zeile, int spalte, int randZeile, int randSpalte, int wert, I2Matrix& bild);
// Filled rectangle; the first row and column are at most rows - 2 and columns - 2.
int RechteckFuellen(int ersteZeile, int letzteZeile, int ersteSpalte, int letzteSpalte, int wert, I2Matrix& bild);
// Fills the region (bounds in any order, clipped).
int RechteckFuellenI2(int wert, const CBereich& bereich, I2Matrix& bild);
// The same in the three planes (plane size); negative values count as 0.
int RechteckFuellenC3(const int* werte, const CBereich& bereich, C3I2Matrizen& bild);
// Sets the first min(anzahl, capacity) points inside the image to their own value (wert < 0)
// or to wert XOR the pixel.
int PunkteSetzen(int wert, int anzahl, const PixelListe& punkte, I2Matrix& bild);

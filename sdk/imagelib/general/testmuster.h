#pragma once
// Synthetic test patterns, random mosaics and shot noise for 16-bit images. Every generator
// writes every pixel unless it says otherwise; computed values are clamped to 0..65535
// before they are stored. 0, or 1 when nothing is drawn.

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include <cstdint>

// Per-thread linear congruential generator: state = state x 214013 + 2531011 (mod 2^32),
// result (state >> 16) & 32767.
void ZufallSaat(std::uint32_t saat);
int ZufallZahl();

int FuelleI2(int wert, I2Matrix& bild);
// Cells of breite x hoehe (below 1 counts as 1): erster where the cell's row and column
// indices have the same parity, else zweiter.
int Schachbrett(int breite, int hoehe, int erster, int zweiter, I2Matrix& bild);
// Sector star of `perioden` periods around (cx, cy); see the facade's test-image block for
// the radii and the angle window.
int Sektorstern(double innen, double aussen, double tief, double hoch, int perioden, double phase, int cx, int cy,
                double winkelVon, double winkelBis, I2Matrix& bild);
// peak x exp(-(dx^2 + dy^2) / (2 sigma^2)); sigma <= 0 counts as 1.
int Gausspunkt(double cx, double cy, double sigma, double spitze, I2Matrix& bild);
int GausspunktElliptisch(double cx, double cy, double sigma1, double sigma2, double winkelGrad, double spitze,
                         I2Matrix& bild);
// The k-th pixel in raster order is (k x schritt) mod max(L, 1).
int Saegezahn(int modul, int schritt, I2Matrix& bild);
// Seeded noise around max(mittel, 1) with sigma' = max(sigma, 1): one uniform result a
// pixel, or the sum of twelve.
int RauschenGleich(int saat, int mittel, int sigma, I2Matrix& bild);
int RauschenGauss(int saat, int mittel, int sigma, I2Matrix& bild);
// sin(2 pi c / Px + 2 pi r / Py) grating with nx, ny periods (below 1 count as 1).
int Sinusgitter(int nx, int ny, int tief, int hoch, I2Matrix& bild);
// cos(2 pi rho / P) rings around the centre; 1 (nothing drawn) for P <= 0.
int Kosinusringe(double periode, int tief, int hoch, I2Matrix& bild);
// Ramps along each row after `rand` pixels of 0, rising by schritt a pixel, capped at
// max(L, 1).
int RampeWaagerecht(int modul, int schritt, int rand, I2Matrix& bild);
// Stairs rising by schritt every `lauf` pixels from `start` after `rand` pixels of
// randWert, capped at max(L, 1); along rows or down columns.
int TreppeWaagerecht(int modul, int schritt, int start, int rand, int randWert, int lauf, I2Matrix& bild);
int TreppeSenkrecht(int modul, int schritt, int start, int rand, int randWert, int lauf, I2Matrix& bild);
// Red, green, blue and white quadrants of level L with four black rectangles.
int Farbtafel(int pegel, C3I2Matrizen& bild);
int Spiralringe(double startPeriode, double endPeriode, double phase, int tief, int hoch, int cx, int cy,
                I2Matrix& bild);
// Staggered grids of discs, diamonds and ellipses on a background; 1 (nothing drawn) when a
// half extent is below 1.
int KreisRaster(int radius, int wert, int hintergrund, I2Matrix& bild);
int RautenRaster(int halbeBreite, int halbeHoehe, int wert, int hintergrund, I2Matrix& bild);
int EllipsenRaster(int halbeBreite, int halbeHoehe, int wert, int hintergrund, I2Matrix& bild);
// Nested frames from erster to letzter; 1 when fewer than two fit.
int Rahmenfolge(int halbeBreite, int halbeHoehe, int erster, int letzter, I2Matrix& bild);

// Random rectangle mosaics with colours from the source; tiles at least 2 x 2.
int MosaikI2(int saat, int kleinsteHoehe, int kleinsteBreite, int stoppWert, const I2Matrix& quelle, I2Matrix& ziel);
int MosaikC3I2(int saat, int kleinsteHoehe, int kleinsteBreite, int stoppWert, const C3I2Matrizen& quelle,
               C3I2Matrizen& ziel);
// v' = v + sqrt(v) G + 0.5 truncated, clipped to 0..maximum, G from twelve results.
int Schrotrauschen(int saat, int maximum, I2Matrix& bild);

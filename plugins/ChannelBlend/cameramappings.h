#pragma once

// Slider positions of the camera panel and the camera values they stand for.
namespace cameramap {

// Exposure slider position of a time in ms: 1 ms is 600, 1 s is 900.
int exposurePosition(double ms);
// The time in ms of an exposure slider position, clamped to the camera's range.
double exposureOfPosition(int position, int sliderMaximum, double minMs, double maxMs);
// Spin-box decimals of an exposure in the reload (by value) and the slider edit (by whole ms).
int exposureDecimals(double ms);
int exposureDecimalsOfWholeMs(double ms);

double gammaOfPosition(int position);
int gammaPosition(double gamma);

// Saturation parabola through (0, lo), (50, 0), (100, hi) and its inverse.
double saturationOfPosition(int position, double lo, double hi);
int saturationPosition(double saturation, double lo, double hi);

// Linear maps of a 0-100 slider onto [lo, hi]; a degenerate range gives position 0 and the minimum.
int contrastPosition(double contrast, double lo, double hi);
double contrastOfPosition(int position, double lo, double hi);
int blackLevelPosition(double level, double lo, double hi);
float blackLevelOfPosition(int position, double lo, double hi);

} // namespace cameramap

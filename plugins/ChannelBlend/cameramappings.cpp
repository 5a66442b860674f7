#include "cameramappings.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace cameramap {

int exposurePosition(double ms)
{
    return int(100 * std::log10(std::max(1.0, ms * 1000000)));
}

double exposureOfPosition(int position, int sliderMaximum, double minMs, double maxMs)
{
    qint64 us = qint64(std::pow(10.0, position / 100.0) / 1000);
    if (position == sliderMaximum)
        us = qint64(maxMs * 1000);
    if (us < minMs * 1000)
        us = qint64(minMs * 1000);
    return us / 1000.0;
}

int exposureDecimals(double ms)
{
    if (ms >= 0 && ms < 10)
        return 2;
    return ms >= 10 && ms < 100 ? 1 : 0;
}

int exposureDecimalsOfWholeMs(double ms)
{
    const int whole = int(ms);
    if (whole <= 9)
        return 2;
    return whole <= 99 ? 1 : 0;
}

double gammaOfPosition(int position)
{
    return 0.125 + 0.075 * std::pow(25.0, position / 100.0);
}

int gammaPosition(double gamma)
{
    return int(100 * std::log((gamma - 0.125) / 0.075) / std::log(25.0));
}

double saturationOfPosition(int position, double lo, double hi)
{
    const double a = 2 * (lo + hi);
    const double b = -(3 * lo + hi);
    if (a == 0)
        return lo;
    const double x = std::clamp(position, 0, 100) / 100.0;
    return a * x * x + b * x + lo;
}

int saturationPosition(double saturation, double lo, double hi)
{
    const double a = 2 * (lo + hi);
    const double b = -(3 * lo + hi);
    // min = -max makes the parabola a line through the middle.
    if (a == 0)
        return 0;
    const double d = b * b - 4 * a * (lo - saturation);
    const double root = d <= 0 ? 0.0 : std::sqrt(d);
    return std::clamp(int(100 * (root - b) / (2 * a) + 0.5), 0, 100);
}

int contrastPosition(double contrast, double lo, double hi)
{
    if (hi == lo)
        return 0;
    return int(100 * (contrast - lo) / (hi - lo));
}

double contrastOfPosition(int position, double lo, double hi)
{
    return lo + position * (hi - lo) / 100;
}

int blackLevelPosition(double level, double lo, double hi)
{
    if (hi == lo)
        return 0;
    const float f = 100.0f / float(hi - lo);
    return int(float(level) * f - float(lo) * f + 0.5f);
}

float blackLevelOfPosition(int position, double lo, double hi)
{
    return float(position) * (float(hi - lo) / 100.0f) + float(lo);
}

} // namespace cameramap

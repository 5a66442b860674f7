/*
 * Flags pixel positions whose values over a series of images do not follow a straight line over
 * the levels. Init checks the input and inverts the normal equations once, since the levels are
 * the same for every position; Abweichung then needs only two sums per position. Start turns the
 * deviations into a point list, Abweichungsbild into an image. The image and level arrays are
 * borrowed, so they must stay alive during the run.
 */
#include "blemishnlpsuche1.h"

#include "bildpruefung.h"

#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"

#include <cmath>

bool BlemishNLPSuche1::Init(std::int32_t n, const I2Matrix* const* bilder, const std::int32_t* level,
                            const I2Matrix* aus)
{
    if (n < 2 || n > kMaxBilder || !bilder || !level || !bilder[0])
        return false;
    const I2Matrix& erstes = *bilder[0];
    auto passt = [&](const I2Matrix* b) {
        return BildGueltig(b) && b->rows == erstes.rows && b->columns == erstes.columns;
    };
    for (std::int32_t k = 0; k < n; ++k)
        if (!passt(bilder[k]))
            return false;
    if (aus && !passt(aus))
        return false;
    double s = 0, q = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        s += level[k];
        q += static_cast<double>(level[k]) * level[k];
    }
    // Zero exactly when all levels are equal, where no slope exists. Levels 10, 20, 30 give s =
    // 60, q = 1400 and det = 3 * 1400 - 3600 = 600. The members are set only after this last
    // check.
    const double det = n * q - s * s;
    if (det == 0)
        return false;
    n_ = n;
    bilder_ = bilder;
    level_ = level;
    a11_ = n / det;
    a12_ = -s / det;
    a22_ = q / det;
    return true;
}

double BlemishNLPSuche1::Abweichung(std::int64_t i) const
{
    double sy = 0, sxy = 0;
    for (std::int32_t k = 0; k < n_; ++k) {
        const double y = bilder_[k]->pixels[i];
        sy += y;
        sxy += level_[k] * y;
    }
    // With those levels and values 110, 210, 310, sy is 630 and sxy 14600, so the slope is 73 - 63
    // = 10 and the intercept 10.
    const double steigung = a11_ * sxy + a12_ * sy;
    const double achse = a12_ * sxy + a22_ * sy;
    double groesste = 0;
    for (std::int32_t k = 0; k < n_; ++k) {
        const std::uint16_t p = bilder_[k]->pixels[i];
        // The deviation is relative to the measured value, so a zero pixel divides by 1 instead;
        // the fit above still uses the 0. A value of 100 where the line gives 125 deviates by
        // 0.25.
        const double y = p == 0 ? 1.0 : p;
        const double d = std::fabs(y - steigung * level_[k] - achse) / y;
        // The self-comparison lets a NaN in, and as nothing compares greater than NaN, it stays to
        // the end and reaches the caller.
        if (d > groesste || d != d)
            groesste = d;
    }
    return groesste;
}

int BlemishNLPSuche1::Start(std::int32_t n, const I2Matrix* const* bilder, const std::int32_t* level,
                            CBlemishPixel2* liste)
{
    if (!liste || !Init(n, bilder, level, nullptr))
        return 0;
    const std::int32_t spalten = bilder[0]->columns;
    const std::int64_t anzahl = std::int64_t{bilder[0]->rows} * spalten;
    liste->Zeilenanzahl = bilder[0]->rows;
    liste->Spaltenanzahl = spalten;
    // Emptied only after Init has accepted the input, so a refused call keeps the old points.
    liste->points.Leere();
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const double d = Abweichung(i);
        if (d > schwelle || d != d)
            liste->points.Add(static_cast<std::int32_t>(i / spalten), static_cast<std::int32_t>(i % spalten));
    }
    liste->pointCount = liste->points.count;
    return 1;
}

int BlemishNLPSuche1::Abweichungsbild(std::int32_t n, const I2Matrix* const* bilder, const std::int32_t* level,
                                      I2Matrix* aus)
{
    if (!aus || !Init(n, bilder, level, aus))
        return 0;
    const std::int64_t anzahl = std::int64_t{bilder[0]->rows} * bilder[0]->columns;
    // Position i is read from all images before it is written, so the output may be one of the
    // inputs.
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const double prozent = Abweichung(i) * 100.0;
        // Clamped before the conversion: a huge or undefined deviation stores 65535.
        aus->pixels[i] = !(prozent <= 65535.0) ? std::uint16_t{65535} : static_cast<std::uint16_t>(prozent);
    }
    return 1;
}

// Only slot 6 is used, so the array needs at least seven entries; 20 there becomes the fraction
// 0.2, and HoleParameter reverses this.
int BlemishNLPSuche1::SetzeParameter(const std::int32_t* /*ints*/, const double* doubles)
{
    if (doubles)
        schwelle = doubles[6] * 0.01;
    return 1;
}

int BlemishNLPSuche1::HoleParameter(std::int32_t* /*ints*/, double* doubles) const
{
    if (doubles)
        doubles[6] = schwelle * 100.0;
    return 1;
}

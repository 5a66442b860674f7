/*
 * Fills, clears and merges statistics records of image regions, so that partial results can be
 * combined without going back to the pixels.
 */
#include "bildinfo.h"

#include <cmath>

void CBildInfo::Reset()
{
    // The extremes start reversed, minimum 65535 and maximum 0, as in a new record.
    SetzeWerte(0, 0, 0, 65535, 0, 0, 0, 0, 0);
}

void CBildInfo::SetzeWerte(int n, double mittel, double abweichung, int min, int minSpalte, int minZeile, int max,
                           int maxSpalte, int maxZeile)
{
    anzahl = n;
    mittelwert = mittel;
    standardabweichung = abweichung;
    minimum = min;
    minimumSpalte = minSpalte;
    minimumZeile = minZeile;
    maximum = max;
    maximumSpalte = maxSpalte;
    maximumZeile = maxZeile;
}

void CBildInfo::Vereinige(const CBildInfo& andere)
{
    if (andere.anzahl <= 0)
        return;
    if (anzahl <= 0) {
        *this = andere;
        return;
    }
    const double n1 = anzahl;
    const double n2 = andere.anzahl;
    const double n = n1 + n2;
    // Sums of squares about zero, rebuilt from each record's mean and deviation.
    const double quadrate1 = (n1 - 1) * standardabweichung * standardabweichung + n1 * mittelwert * mittelwert;
    const double quadrate2 =
        (n2 - 1) * andere.standardabweichung * andere.standardabweichung + n2 * andere.mittelwert * andere.mittelwert;
    const double mittel = (n1 * mittelwert + n2 * andere.mittelwert) / n;
    // Samples 1, 3 (sum of squares 10) pooled with a single 5 (25) give the mean 3 and (35 - 27) /
    // 2 = 4. Both counts are at least 1 here, so n - 1 is not zero.
    const double varianz = (quadrate1 + quadrate2 - n * mittel * mittel) / (n - 1);
    mittelwert = mittel;
    // Rounding can push the variance of nearly equal samples slightly below zero, where sqrt would
    // return NaN.
    standardabweichung = varianz > 0 ? std::sqrt(varianz) : 0.0;
    anzahl += andere.anzahl;
    if (andere.minimum < minimum) {
        minimum = andere.minimum;
        minimumSpalte = andere.minimumSpalte;
        minimumZeile = andere.minimumZeile;
    }
    if (andere.maximum > maximum) {
        maximum = andere.maximum;
        maximumSpalte = andere.maximumSpalte;
        maximumZeile = andere.maximumZeile;
    }
}

/*
 * Writes statistics of each image row into three maps of equal size. Start checks the sizes,
 * presets the maps and calls the virtual Zeile per row, which follows two interleaved levels
 * forwards and then backwards. In the base class the backward pass overwrites the forward one
 * where they overlap; the trend variant keeps the directions apart in the first and third map and
 * uses the second for a copy of the input.
 */
#include "blemishclustersuche2.h"

#include "bildpruefung.h"

#include "zeilenstatistik.h"

#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool GleichGross(const I2Matrix* a, const I2Matrix* b)
{
    return BildGueltig(b) && b->rows == a->rows && b->columns == a->columns;
}

// Deviation in per mille of the level, at most 10000 (also for a level of 0).
std::uint16_t Promille(double d, double level)
{
    if (level == 0)
        return 10000;
    return static_cast<std::uint16_t>(static_cast<int>(std::min(d * 1000.0 / level, 10000.0)));
}

// A level truncated to an int and stored in 16 bits; out-of-range doubles are clamped
// into int first.
std::uint16_t LevelWert(double level)
{
    // Converting an out-of-range double to int is undefined, hence the clamp. The 16-bit store
    // wraps: 12.9 gives 12, but -1 gives 65535.
    const double g = std::clamp(level, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(g));
}

}  // namespace

int BlemishClusterSuche2::Start(const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    // Comparing the input with itself checks its own validity. The null test comes first because
    // GleichGross reads the sizes of its first argument.
    if (!ein || !GleichGross(ein, ein) || !GleichGross(ein, aus1) || !GleichGross(ein, aus2) || !GleichGross(ein, aus3))
        return 8;
    const std::int64_t n = std::int64_t{ein->rows} * ein->columns;
    for (I2Matrix* aus : {aus1, aus2, aus3})
        std::fill(aus->pixels, aus->pixels + n, static_cast<std::uint16_t>(fuellwert));
    for (std::int32_t r = 0; r < ein->rows; ++r) {
        const std::int64_t o = std::int64_t{r} * ein->columns;
        Zeile({ein->pixels + o, {aus1->pixels + o, aus2->pixels + o, aus3->pixels + o}, ein->columns});
    }
    return 1;
}

void BlemishClusterSuche2::Zeile(const Zeilen& z)
{
    if (z.laenge < kMittelFenster)
        return;
    for (const bool vorwaerts : {true, false}) {
        const auto p = Pass(z.ein, z.laenge, vorwaerts);
        const auto o1 = Pass(z.aus[0], z.laenge, vorwaerts);
        const auto o2 = Pass(z.aus[1], z.laenge, vorwaerts);
        const auto o3 = Pass(z.aus[2], z.laenge, vorwaerts);
        double level[2];
        const std::int32_t s = MittelFenster(p, fA, fA, level);
        for (std::int32_t j = s; j < z.laenge; ++j) {
            double& l = level[(j - s) & 1];
            const double x = p[j];
            const double d = std::fabs(x - l);
            o1[j] = static_cast<std::uint16_t>(static_cast<int>(d));
            o2[j] = p[j];
            o3[j] = Promille(d, l);
            // Only pixels near the level move it, so an outlier cannot drag it along. At level
            // 1000 with the defaults, 1080 gives 0.2 * 1080 + 0.8 * 1000 = 1016, while 1150 leaves
            // 1000.
            if (d <= fA * l && d < fB * l)
                l = (1.0 - w) * x + w * l;
        }
    }
}

int BlemishClusterSuche2::SetzeParameter(const std::int32_t* /*ints*/, const double* doubles)
{
    if (doubles) {
        fA = doubles[2] * 0.01;
        fB = doubles[3] * 0.01;
    }
    return 0;
}

int BlemishClusterSuche2::HoleParameter(std::int32_t* /*ints*/, double* doubles) const
{
    if (doubles) {
        doubles[2] = fA * 100.0;
        doubles[3] = fB * 100.0;
    }
    return 0;
}

double BlemishClusterSuche2a::Gewicht(double d, double grenze, std::int32_t& zaehler) const
{
    if (d <= grenze) {
        zaehler = 0;
        return 1.0;
    }
    // The counter tells how many outliers came in a row on this phase; a pixel within the limit
    // resets it. A lone outlier is thus ignored, while a lasting step in the row is followed in
    // the end.
    if (zaehler == 0) {
        zaehler = 1;
        return 0.0;
    }
    return AusreisserGewicht(zaehler++, grenze, d);
}

void BlemishClusterSuche2a::Zeile(const Zeilen& z)
{
    if (z.laenge < kTrendFenster)
        return;
    const bool level = SchreibtLevel();
    const TrendGrenzen fenster{fB, fB, -std::numeric_limits<double>::infinity(), 0, 0};
    for (const bool vorwaerts : {true, false}) {
        const auto p = Pass(z.ein, z.laenge, vorwaerts);
        const auto ziel = Pass(z.aus[vorwaerts ? 0 : 2], z.laenge, vorwaerts);
        const auto o2 = Pass(z.aus[1], z.laenge, vorwaerts);
        double l[2], sl[2];
        const std::int32_t s = TrendFenster(p, fenster, l, sl);
        double b[2] = {fB * l[0], fB * l[1]};
        std::int32_t zaehler[2] = {0, 0};
        for (std::int32_t j = s; j < z.laenge; ++j) {
            const int ph = (j - s) & 1;
            const double x = p[j];
            const double d = std::fabs(x - l[ph]);
            o2[j] = p[j];
            ziel[j] = level ? LevelWert(l[ph]) : Promille(d, std::fabs(l[ph]));
            const double g = Gewicht(d, b[ph], zaehler[ph]);
            // The factor is w at weight 1 and 1 at weight 0; with w 0.8, weight 0.5 gives 0.9. The
            // map value is written before this step, so it refers to the level the pixel was
            // judged against.
            TrendSchritt(x, l[ph], sl[ph], 1.0 - (1.0 - w) * g);
            // Dark levels get a fixed limit, 0.4 * 100 = 40 with the defaults, since a share of a
            // level near 0 would turn small noise into outliers.
            b[ph] = l[ph] > minimum ? fB * l[ph] : fB * 100.0;
        }
    }
}

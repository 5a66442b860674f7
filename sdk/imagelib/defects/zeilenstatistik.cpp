/*
 * Finds outliers along one image row by following a separate level for each of two interleaved
 * pixel phases. A window function moves forward until its window is free of outliers, then hands
 * over the starting levels and the offset behind the window; a marking function continues from
 * there to the end of the pass. Phases are counted from the starting offset, and windows have even
 * lengths and move by even steps, so level 0 still belongs to the first pixel marked. Markers are
 * only ever set to 1, so clearing them is up to the caller.
 */
#include "zeilenstatistik.h"

namespace {

// Restart offset after the last offending pair k of a window at e: pair offset + 1,
// rounded up to even.
std::int32_t Neustart(std::int32_t e, std::int32_t k)
{
    // Pair k covers e + 2k and e + 2k + 1, so k = 3 at e = 0 restarts at 8.
    return e + 2 * k + 2;
}

}  // namespace

std::int32_t MittelFenster(const ZeilenPass<const std::uint16_t>& z, double oben, double unten, double level[2])
{
    std::int32_t e = 0;
    for (;;) {
        double summe[2] = {0, 0};
        for (std::int32_t k = 0; k < kMittelFenster; ++k)
            summe[k & 1] += z[e + k];
        level[0] = 0.2 * summe[0];
        level[1] = 0.2 * summe[1];
        std::int32_t letztes = -1;
        for (std::int32_t k = 0; k < kMittelFenster / 2; ++k)
            for (int ph = 0; ph < 2; ++ph) {
                const double d = z[e + 2 * k + ph] - level[ph];
                // An outlier also shifts the mean: for 100, 100, 100, 100, 200 the level is 120,
                // and with factors of 0.1 the 100s offend too.
                if (d > oben * level[ph] || d < -unten * level[ph])
                    letztes = k;
            }
        if (letztes < 0)
            break;
        e = Neustart(e, letztes);
        // A window that would end exactly at the row's end is not tried, as no pixel would be left
        // to mark. The returned offset may then reach or pass the end, and marking does nothing.
        if (e + kMittelFenster >= z.laenge)
            break;
    }
    return e + kMittelFenster;
}

std::int32_t TrendFenster(const ZeilenPass<const std::uint16_t>& z, const TrendGrenzen& g, double level[2],
                          double steigung[2])
{
    std::int32_t e = 0;
    for (;;) {
        double c[2];
        for (int ph = 0; ph < 2; ++ph) {
            double sp = 0, skp = 0;
            for (std::int32_t k = 1; k <= kTrendFenster / 2; ++k) {
                const double p = z[e + 2 * (k - 1) + ph];
                sp += p;
                skp += k * p;
            }
            // For k = 1..10 the sum is 55 and the sum of squares 385, so the determinant is 10 x
            // 385 - 55 x 55 = 825.
            steigung[ph] = (10.0 * skp - 55.0 * sp) / 825.0;
            c[ph] = (385.0 * sp - 55.0 * skp) / 825.0;
            // Position 11 is the phase's first pixel after the window, so the level is already
            // extrapolated to where marking starts.
            level[ph] = c[ph] + 11.0 * steigung[ph];
        }
        std::int32_t letztes = -1;
        for (std::int32_t k = 1; k <= kTrendFenster / 2; ++k)
            for (int ph = 0; ph < 2; ++ph) {
                const double linie = c[ph] + k * steigung[ph];
                const double d = z[e + 2 * (k - 1) + ph] - linie;
                // The choice follows the line at this pixel, so one window can use both kinds of
                // limit.
                const bool faktor = linie > g.minimum;
                const double o = faktor ? g.oben * linie : g.absolutOben;
                const double u = faktor ? g.unten * linie : g.absolutUnten;
                if (d > o || d < -u)
                    letztes = k - 1;
            }
        if (letztes < 0)
            break;
        e = Neustart(e, letztes);
        if (e + kTrendFenster >= z.laenge)
            break;
    }
    return e + kTrendFenster;
}

void MittelMarkierung(const ZeilenPass<const std::uint16_t>& z, const ZeilenPass<std::uint8_t>& marker,
                      std::int32_t von, const double startLevel[2], const ClusterFaktoren& f, double w)
{
    double level[2] = {startLevel[0], startLevel[1]};
    Schwellen s[2] = {SchwellenAus(f, level[0]), SchwellenAus(f, level[1])};
    for (std::int32_t j = von; j < z.laenge; ++j) {
        const int ph = (j - von) & 1;
        const double p = z[j];
        const double d = p - level[ph];
        if (d > s[ph].obenMarkierung || d < -s[ph].untenMarkierung) {
            marker[j] = 1;
        } else if (d < s[ph].obenUpdate && d > -s[ph].untenUpdate) {
            // w is the share of the old level: with w = 0.8, level 1000 and pixel 1050 give 1010.
            level[ph] = (1.0 - w) * p + w * level[ph];
            s[ph] = SchwellenAus(f, level[ph]);
        }
    }
}

void TrendMarkierung(const ZeilenPass<const std::uint16_t>& z, const ZeilenPass<std::uint8_t>& marker,
                     std::int32_t von, PhasenZustand phase[2], const TrendModell& modell)
{
    for (std::int32_t j = von; j < z.laenge; ++j) {
        PhasenZustand& ph = phase[(j - von) & 1];
        const double p = z[j];
        const double d = p - ph.level;
        const Schwellen& s = ph.schwellen;
        double g;
        // A pixel beyond a marking limit is marked and weighted like any outlier.
        if (d > s.obenMarkierung || d < -s.untenMarkierung) {
            marker[j] = 1;
            // The counter is read before it is raised, so three successive outliers are damped and
            // the fourth gets full weight.
            g = AusreisserGewicht(ph.zaehler, d > 0 ? s.obenUpdate : s.untenUpdate, d > 0 ? d : -d);
            ++ph.zaehler;
        } else {
            g = TrendGewicht(d, s, ph.zaehler);
        }
        // Full weight gives a = w; with w = 0.8 a weight of 0.5 gives 0.9, so the pixel counts
        // half as much.
        const double a = 1.0 - (1.0 - modell.w) * g;
        TrendSchritt(p, ph.level, ph.steigung, a);
        // This must come last, because s refers to these thresholds and the weight is taken from
        // the old ones.
        ph.schwellen = modell.SchwellenFuer(ph.level);
    }
}

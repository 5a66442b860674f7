#pragma once
// Row statistics shared by the cluster searches and the deviation maps: the window that
// starts a pass (running mean of 10 pixels, or a least-squares line through 20), the
// running-mean and trend updates, and the per-phase thresholds derived from a level.
//
// A pass walks one row in pixel pairs; offset j of a pass is pixel start[j * richtung].
// Phase 0 is the pixel a pass starts at and every second one after it.

#include <cstddef>
#include <cstdint>

template <class T>
struct ZeilenPass
{
    T* start;
    std::int32_t laenge;
    std::int32_t richtung;  // +1 forwards, -1 backwards from the row's last pixel

    T& operator[](std::int32_t j) const { return start[static_cast<std::ptrdiff_t>(j) * richtung]; }
};

// Builds the pass over `laenge` pixels starting at the row's first (forwards) or last
// (backwards) pixel.
template <class T>
ZeilenPass<T> Pass(T* zeile, std::int32_t laenge, bool vorwaerts)
{
    return vorwaerts ? ZeilenPass<T>{zeile, laenge, 1} : ZeilenPass<T>{zeile + (laenge - 1), laenge, -1};
}

// The four factors of a search: marking and update limits above and below the level.
struct ClusterFaktoren
{
    double obenMarkierung = 0.1;
    double obenUpdate = 0.4;
    double untenMarkierung = 0.1;
    double untenUpdate = 0.4;
};

// The factors from and into doubles 2..5 of a parameter block, in percent.
inline void FaktorenAusProzent(ClusterFaktoren& f, const double* doubles)
{
    f.obenMarkierung = doubles[2] * 0.01;
    f.obenUpdate = doubles[3] * 0.01;
    f.untenMarkierung = doubles[4] * 0.01;
    f.untenUpdate = doubles[5] * 0.01;
}

inline void FaktorenInProzent(const ClusterFaktoren& f, double* doubles)
{
    doubles[2] = f.obenMarkierung * 100.0;
    doubles[3] = f.obenUpdate * 100.0;
    doubles[4] = f.untenMarkierung * 100.0;
    doubles[5] = f.untenUpdate * 100.0;
}

// Thresholds of one phase, as absolute distances from its level.
struct Schwellen
{
    double obenMarkierung = 0;
    double obenUpdate = 0;
    double untenMarkierung = 0;
    double untenUpdate = 0;
};

inline Schwellen SchwellenAus(const ClusterFaktoren& f, double level)
{
    return {f.obenMarkierung * level, f.obenUpdate * level, f.untenMarkierung * level, f.untenUpdate * level};
}

// Level model of one phase.
struct PhasenZustand
{
    double level = 0;
    double steigung = 0;
    std::int32_t zaehler = 0;
    Schwellen schwellen;
};

constexpr std::int32_t kMittelFenster = 10;
constexpr std::int32_t kTrendFenster = 20;

// Running-mean window: levels = 0.2 x the sum of each phase's five pixels; the window is
// clean when no pixel lies more than oben x L above or unten x L below its level. Restarts
// after the last offending pair (rounded up to even) while offset + 10 < length. Returns
// the offset where the pass starts (offset + 10); the levels are those of the last window
// tried. The caller makes sure the pass holds at least one window.
std::int32_t MittelFenster(const ZeilenPass<const std::uint16_t>& z, double oben, double unten, double level[2]);

// Limits of the trend window's clean test: factor x D above the minimum level, else the
// absolute distances.
struct TrendGrenzen
{
    double oben;
    double unten;
    double minimum;
    double absolutOben;
    double absolutUnten;
};

// Least-squares window of 20: per phase slope S and intercept c of the line through its
// ten pixels at positions 1..10; level L = c + 11 S. Restarts as MittelFenster while
// offset + 20 < length. Returns offset + 20.
std::int32_t TrendFenster(const ZeilenPass<const std::uint16_t>& z, const TrendGrenzen& g, double level[2],
                          double steigung[2]);

// One trend update with blend factor a.
inline void TrendSchritt(double pixel, double& level, double& steigung, double a)
{
    const double neu = a * (level + steigung) + (1.0 - a) * pixel;
    steigung = (1.0 - a) * (neu - level) + a * steigung;
    level = neu;
}

// Trend weight of a deviation d that exceeded an update limit: 1 after three successive
// outliers, else limit / |d|.
inline double AusreisserGewicht(std::int32_t zaehler, double grenze, double betrag)
{
    return zaehler >= 3 ? 1.0 : grenze / betrag;
}

// Marks offsets von.. of a pass against the running levels: a pixel beyond a marking
// limit gets marker 1 and never moves its level; one within both update limits moves it
// to (1 - w) p + w L, and the phase's thresholds follow.
void MittelMarkierung(const ZeilenPass<const std::uint16_t>& z, const ZeilenPass<std::uint8_t>& marker,
                      std::int32_t von, const double level[2], const ClusterFaktoren& f, double w);

// Thresholds of the trend model: factor x L above the minimum level, else the absolute ones.
struct TrendModell
{
    ClusterFaktoren faktoren;
    Schwellen absolut;
    double minimum = 100;
    double w = 0.8;

    Schwellen SchwellenFuer(double level) const
    {
        return level > minimum ? SchwellenAus(faktoren, level) : absolut;
    }
};

// The trend marking: marks as MittelMarkierung, but every pixel moves the level and slope
// with a weight by its deviation (see TrendGewicht); a marked pixel counts as an outlier.
void TrendMarkierung(const ZeilenPass<const std::uint16_t>& z, const ZeilenPass<std::uint8_t>& marker,
                     std::int32_t von, PhasenZustand phase[2], const TrendModell& modell);

// Weight of the trend update for deviation d by the update limits (cases 3 to 5 of the
// marking): outliers count up the phase's counter, a pixel within the limits resets it.
inline double TrendGewicht(double d, const Schwellen& s, std::int32_t& zaehler)
{
    double g = 1.0;
    if (d > s.obenUpdate) {
        g = AusreisserGewicht(zaehler, s.obenUpdate, d);
        ++zaehler;
    } else if (d < -s.untenUpdate) {
        g = AusreisserGewicht(zaehler, s.untenUpdate, -d);
        ++zaehler;
    } else {
        zaehler = 0;
    }
    return g;
}

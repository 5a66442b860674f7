#pragma once
// Generated scan data: 16-bit planes that own their pixels, grey scenes of smooth long-period
// gratings rendered analytically as 14-bit Bayer shots at sub-pixel offsets.

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace scan {

// A plane that owns its samples; the I2Matrix views them.
struct Ebene {
    std::vector<std::uint16_t> daten;
    I2Matrix m;
    Ebene(int zeilen = 0, int spalten = 0, std::uint16_t wert = 0)
        : daten(static_cast<std::size_t>(zeilen) * spalten, wert)
    {
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = daten.data();
    }
    Ebene(const Ebene& o) : Ebene(o.m.rows, o.m.columns) { daten = o.daten; m.pixels = daten.data(); }
    Ebene& operator=(const Ebene& o)
    {
        daten = o.daten;
        m = o.m;
        m.pixels = daten.data();
        return *this;
    }
    std::uint16_t& operator()(int r, int c) { return daten[static_cast<std::size_t>(r) * m.columns + c]; }
    std::uint16_t operator()(int r, int c) const { return daten[static_cast<std::size_t>(r) * m.columns + c]; }
    I2Matrix* operator->() { return &m; }
};

// Grey level of the scene at (x, y): four gratings at 0, 45, 90 and 135 degrees, symmetric under
// a mirror so that no axis is favoured.
inline double Szene(double x, double y)
{
    const double pi = 3.14159265358979323846;
    const double w = 2 * pi / 18.0;
    const double d = 0.70710678118654752;
    return 7000 + 1500 * std::sin(w * x + 0.3) + 1500 * std::sin(w * y + 1.1) + 1200 * std::sin(w * d * (x + y) + 0.7) +
           1200 * std::sin(w * d * (x - y) + 2.0);
}

// Shot whose pixel (r, c) sees the scene at (c - ox, r - oy): content moved by (ox, oy).
inline Ebene Aufnahme(int zeilen, int spalten, double ox, double oy)
{
    Ebene e(zeilen, spalten);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            e(r, c) = static_cast<std::uint16_t>(std::lround(Szene(c - ox, r - oy)));
    return e;
}

inline CBereich Bereich(int r0, int c0, int r1, int c1)
{
    CBereich b;
    b.Set(c0, r0, c1, r1);
    return b;
}

} // namespace scan

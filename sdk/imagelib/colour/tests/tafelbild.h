#pragma once

// Generated chart images for the measurement and calibration tests.

#include "core/i2matrix.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tafel {

// An owning 16-bit image, all samples v.
struct Bild
{
    I2Matrix m;
    Bild(int zeilen, int spalten, std::uint16_t v = 0)
    {
        m.Create(zeilen, spalten);
        std::fill(m.pixels, m.pixels + static_cast<std::size_t>(zeilen) * spalten, v);
    }
    Bild(const Bild&) = delete;
    Bild& operator=(const Bild&) = delete;
    ~Bild() { std::free(m.pixels); }
    std::uint16_t& at(int r, int c) { return m.pixels[static_cast<std::size_t>(r) * m.columns + c]; }
};

// The Bayer channel (0, 1, 2) that phase p puts at (r, c).
inline int Kanal(int r, int c, int phase)
{
    const bool zeile = (r & 1) != ((phase >> 1) & 1);
    const bool spalte = (c & 1) != (phase & 1);
    if (!zeile && !spalte)
        return 0;
    return zeile && spalte ? 2 : 1;
}

// Paints the rectangle [r0, r1) x [c0, c1) of a Bayer mosaic in colour rgb.
inline void MaleBayer(Bild& b, int r0, int r1, int c0, int c1, const int* rgb, int phase)
{
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
            b.at(r, c) = static_cast<std::uint16_t>(rgb[Kanal(r, c, phase)]);
}

} // namespace tafel

#pragma once
// Multi-shot test images: owned buffers behind I2Matrix descriptors, and scenes.

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace hftest {

struct Bild
{
    std::vector<std::uint16_t> daten;
    I2Matrix m;
    Bild(int zeilen, int spalten, std::uint16_t wert = 0)
        : daten(static_cast<std::size_t>(zeilen) * spalten, wert)
    {
        m.rows = zeilen;
        m.columns = spalten;
        m.pixels = daten.data();
    }
    Bild(const Bild&) = delete;
    std::uint16_t& operator()(int r, int c) { return daten[static_cast<std::size_t>(r) * m.columns + c]; }
    std::uint16_t operator()(int r, int c) const { return daten[static_cast<std::size_t>(r) * m.columns + c]; }
    void Fuelle(const std::function<int(int, int)>& f)
    {
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.columns; ++c)
                (*this)(r, c) = static_cast<std::uint16_t>(f(r, c));
    }
};

// Mean of the pair with the smaller difference, the mean of four on equality.
inline int Kante(int a1, int a2, int b1, int b2)
{
    const int da = a1 > a2 ? a1 - a2 : a2 - a1;
    const int db = b1 > b2 ? b1 - b2 : b2 - b1;
    if (da < db)
        return (a1 + a2) / 2;
    if (db < da)
        return (b1 + b2) / 2;
    return (a1 + a2 + b1 + b2) / 4;
}

inline CBereich_Offset Bereich(int z0, int s0, int z1, int s1, int phase)
{
    CBereich_Offset b;
    b.SetMitOffset(s0, z0, s1, z1, phase);
    return b;
}

// Deterministic samples in 0..maximum.
inline void Zufall(Bild& bild, std::uint32_t saat, int maximum)
{
    std::uint32_t x = saat * 2654435761u + 1;
    for (auto& v : bild.daten) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::uint16_t>((x >> 8) % static_cast<std::uint32_t>(maximum + 1));
    }
}

// Constant colour (r, g, b) on the mosaic of the given phase.
inline void Farbe(Bild& bild, int phase, int r, int g, int b)
{
    bild.Fuelle([&](int z, int s) {
        const bool zr = (z & 1) == ((phase >> 1) & 1);
        const bool sr = (s & 1) == (phase & 1);
        return zr && sr ? r : (!zr && !sr ? b : g);
    });
}

} // namespace hftest

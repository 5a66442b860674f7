#pragma once

// Straightforward per-pixel forms of the colour kernels, written from their description,
// and random test data.

#include "colour/farbtransformationskoeffizienten.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace referenz {

struct Schritt
{
    std::int32_t c[9];
    std::int64_t halt[3];
    std::int64_t offset = 0;
    std::int64_t kappe = 0;
    std::int64_t ueber = 0;
    const std::uint16_t* lut = nullptr;
};

inline Schritt AusKoeffizienten(const FarbtransformationsKoeffizienten000& k, bool anWeissgrenzen)
{
    Schritt s;
    std::copy(k.Koeffizienten, k.Koeffizienten + 9, s.c);
    for (int j = 0; j < 3; ++j)
        s.halt[j] = anWeissgrenzen ? k.Weissgrenzen[j] : k.Maximum - k.Schwarzwert;
    s.offset = k.Schwarzwert;
    s.kappe = k.Kappgrenze;
    s.ueber = k.Vollwert;
    return s;
}

inline std::int64_t Halte(std::int64_t p, const Schritt& s, int kanal)
{
    return std::min(p - s.offset, s.halt[kanal]);
}

inline std::int32_t Aus(std::int64_t y, const Schritt& s)
{
    const std::int64_t v = y < 0 ? 0 : y > s.kappe ? s.ueber : y;
    const std::int32_t i = static_cast<std::int32_t>(v >> 10);
    return s.lut ? s.lut[i] : i;
}

inline void Pixel(const Schritt& s, const std::int64_t* x, std::int32_t* y)
{
    for (int r = 0; r < 3; ++r)
        y[r] = Aus(s.c[3 * r] * x[0] + s.c[3 * r + 1] * x[1] + s.c[3 * r + 2] * x[2], s);
}

// Offsets (row, column) of R, Gr, Gb, B in a 2 x 2 block by pattern type.
inline void Lage(int muster, int* z, int* sp)
{
    static const int tabelle[4][8] = {
        {0, 0, 0, 1, 1, 0, 1, 1},  // R G / G B
        {0, 1, 0, 0, 1, 1, 1, 0},  // G R / B G
        {1, 0, 1, 1, 0, 0, 0, 1},  // G B / R G
        {1, 1, 1, 0, 0, 1, 0, 0},  // B G / G R
    };
    const int* t = tabelle[muster >= 1 && muster <= 3 ? muster : 0];
    for (int k = 0; k < 4; ++k) {
        z[k] = t[2 * k];
        sp[k] = t[2 * k + 1];
    }
}

struct Zufall
{
    explicit Zufall(unsigned saat) : gen(saat) {}
    int Ganz(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    double Reell(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); }
    std::vector<std::uint16_t> Ebene(std::size_t n, int hoch)
    {
        std::vector<std::uint16_t> v(n);
        for (auto& x : v)
            x = static_cast<std::uint16_t>(Ganz(0, hoch));
        return v;
    }
    void Matrix(double* m)
    {
        for (int i = 0; i < 9; ++i)
            m[i] = Reell(-0.6, 1.6);
    }
    std::mt19937 gen;
};

}  // namespace referenz

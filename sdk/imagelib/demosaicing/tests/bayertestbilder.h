/*
 * Builds small synthetic frames for tests. TestBild owns the samples and exposes them through an
 * I2Matrix, BayerMosaik fills one by asking a callback for the value of each position's colour,
 * and TestZufall supplies repeatable numbers.
 */
#pragma once
// Synthetic Bayer frames and planes for the demosaicing tests.

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <vector>

struct TestBild
{
    std::vector<std::uint16_t> pixel;
    I2Matrix matrix;

    TestBild(int zeilen, int spalten, std::uint16_t wert = 0)
        : pixel(static_cast<std::size_t>(zeilen) * spalten, wert)
    {
        matrix.rows = zeilen;
        matrix.columns = spalten;
        matrix.pixels = pixel.data();
    }
    // The matrix must point at this object's own samples; a memberwise copy would keep pointing
    // into the other image.
    TestBild(const TestBild& other)
        : pixel(other.pixel), matrix(other.matrix)
    {
        matrix.pixels = pixel.data();
    }
    TestBild& operator=(const TestBild& other)
    {
        pixel = other.pixel;
        matrix = other.matrix;
        matrix.pixels = pixel.data();
        return *this;
    }
    std::uint16_t& at(int r, int c) { return pixel[static_cast<std::size_t>(r) * matrix.columns + c]; }
    std::uint16_t at(int r, int c) const { return pixel[static_cast<std::size_t>(r) * matrix.columns + c]; }
};

// Colour 0 at row p / 2, column p % 2 of every cell, colour 2 diagonally opposite, green
// on the other diagonal.
inline int BayerFarbe(int phase, int r, int c)
{
    // Bit 1 of phase shifts the rows and bit 0 the columns. Phase 3 puts colour 0 at (1, 1) and
    // colour 2 at (0, 0).
    const int dr = (r - (phase >> 1)) & 1, dc = (c - (phase & 1)) & 1;
    return dr == dc ? (dr == 0 ? 0 : 2) : 1;
}

template <class F>
TestBild BayerMosaik(int zeilen, int spalten, int phase, F farbwert)
{
    TestBild b(zeilen, spalten);
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            b.at(r, c) = static_cast<std::uint16_t>(farbwert(BayerFarbe(phase, r, c), r, c));
    return b;
}

inline TestBild KonstanteFarbe(int zeilen, int spalten, int phase, int f0, int f1, int f2)
{
    const int f[3] = {f0, f1, f2};
    return BayerMosaik(zeilen, spalten, phase, [&](int k, int, int) { return f[k]; });
}

inline CBereich_Offset Bereich(int ersteZeile, int ersteSpalte, int letzteZeile, int letzteSpalte, int phase)
{
    CBereich_Offset b;
    // SetMitOffset receives columns before rows, the reverse of this function's own order.
    b.SetMitOffset(ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, phase);
    return b;
}

// Deterministic pseudo-random generator for test content.
struct TestZufall
{
    std::uint32_t z = 12345;
    int operator()(int grenze)
    {
        // The unsigned product wraps by definition, so every platform gets the same sequence.
        // grenze must be positive; results lie in 0..grenze - 1.
        z = z * 1664525u + 1013904223u;
        return static_cast<int>((z >> 8) % static_cast<std::uint32_t>(grenze));
    }
};

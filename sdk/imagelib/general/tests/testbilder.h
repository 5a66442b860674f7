/*
 * Gives the tests pixel memory that cleans up after itself. Each image type holds its values in a
 * vector and a library descriptor whose pointer leads into that vector, so library calls and the
 * test's own accessors see the same pixels. The vectors must not be resized once the descriptor is
 * set, or its pointer dangles. Muster supplies repeatable content, for instance through Fuelle.
 */
#pragma once
// Owned test images and small comparison helpers for the general-algorithm tests.

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <functional>
#include <vector>

// A 16-bit image with its own pixel storage; `bild` is the descriptor the library sees.
struct TestBild
{
    // One element more than the image needs keeps the pointer usable for an empty image. Negative
    // sizes count as 0 for the storage but reach the descriptor unchanged.
    TestBild(int zeilen, int spalten, std::uint16_t wert = 0)
        : pixel(static_cast<std::size_t>(zeilen > 0 ? zeilen : 0) * static_cast<std::size_t>(spalten > 0 ? spalten : 0) +
                    1,
                wert)
    {
        bild.rows = zeilen;
        bild.columns = spalten;
        bild.pixels = pixel.data();
    }
    TestBild(const TestBild& anderes) : pixel(anderes.pixel)
    {
        bild = anderes.bild;
        // The copied descriptor still points into the source's vector until this line redirects
        // it.
        bild.pixels = pixel.data();
    }
    TestBild& operator=(const TestBild&) = delete;

    std::uint16_t& operator()(int zeile, int spalte) { return pixel[static_cast<std::size_t>(zeile) * bild.columns + spalte]; }
    std::uint16_t operator()(int zeile, int spalte) const
    {
        return pixel[static_cast<std::size_t>(zeile) * bild.columns + spalte];
    }
    void Fuelle(const std::function<int(int, int)>& f)
    {
        // Runs row by row; results are cut to 16 bits, so -1 is stored as 65535.
        for (int r = 0; r < bild.rows; ++r)
            for (int c = 0; c < bild.columns; ++c)
                (*this)(r, c) = static_cast<std::uint16_t>(f(r, c));
    }
    std::vector<std::uint16_t> Werte() const
    {
        // Leaves out the spare last element: a 2 x 3 image stores 7 values and returns 6.
        return std::vector<std::uint16_t>(pixel.begin(), pixel.end() - 1);
    }
    I2Matrix* operator->() { return &bild; }
    operator I2Matrix&() { return bild; }
    operator const I2Matrix&() const { return bild; }

    std::vector<std::uint16_t> pixel;
    I2Matrix bild;
};

// Three 16-bit planes of one size with their own storage.
struct TestEbenen
{
    TestEbenen(int zeilen, int spalten, std::uint16_t wert = 0)
        : ebene{TestBild(zeilen, spalten, wert), TestBild(zeilen, spalten, wert), TestBild(zeilen, spalten, wert)}
    {
        matrizen.SetzeDaten(zeilen, spalten, ebene[0].pixel.data(), ebene[1].pixel.data(), ebene[2].pixel.data());
    }

    TestBild ebene[3];
    C3I2Matrizen matrizen;
};

// An 8-bit colour image of 3 bytes a pixel with its own storage.
struct TestFarbbild
{
    TestFarbbild(int zeilen, int spalten, std::uint8_t wert = 0, int alpha = 0)
        : bytes(static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten) * (alpha > 0 ? 4 : 3) + 1, wert)
    {
        bild.SetzeDaten(zeilen, spalten, bytes.data(), alpha);
    }

    std::uint8_t& operator()(int zeile, int spalte, int kanal)
    {
        return bytes[(static_cast<std::size_t>(zeile) * bild.columns + spalte) * 3 + kanal];
    }

    std::vector<std::uint8_t> bytes;
    C3I1Matrix bild;
};

// Deterministic pseudo-random 14-bit pattern.
inline int Muster(int zeile, int spalte, int saat = 1)
{
    // Unsigned arithmetic wraps, so large or negative coordinates stay well defined.
    std::uint32_t x = static_cast<std::uint32_t>(zeile) * 73856093u ^ static_cast<std::uint32_t>(spalte) * 19349663u ^
                      static_cast<std::uint32_t>(saat) * 83492791u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<int>(x & 0x3FFF);
}

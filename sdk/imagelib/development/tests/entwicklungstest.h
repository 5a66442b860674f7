/*
 * Ties sample buffers, tables and chain settings to the library's structs for the tests. Mosaik
 * and Farbbild own their samples in a vector and hand its pointer to bild, so daten must not be
 * resized while bild is in use.
 */
#pragma once
// Small helpers shared by the development tests: mosaics, tables and chain set-up.
#include "core/c3i1matrix.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"
#include "development/entwicklungsbilder.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct Mosaik
{
    Mosaik(int rows, int columns, std::uint16_t wert = 0) : daten(static_cast<std::size_t>(rows) * columns, wert)
    {
        bild.rows = rows;
        bild.columns = columns;
        bild.pixels = daten.data();
    }
    std::uint16_t& at(int y, int x) { return daten[static_cast<std::size_t>(y) * bild.columns + x]; }
    void Zufall(unsigned seed, int maximum)
    {
        // A fixed seed repeats the same samples from run to run; maximum itself can occur and must
        // lie in 0 .. 65535 to survive the cast.
        std::mt19937 gen(seed);
        std::uniform_int_distribution<int> d(0, maximum);
        for (auto& v : daten)
            v = static_cast<std::uint16_t>(d(gen));
    }
    std::vector<std::uint16_t> daten;
    I2Matrix bild;
};

struct Farbbild
{
    Farbbild(int rows, int columns, std::uint8_t fuell = 0xA5)
        : daten(static_cast<std::size_t>(rows) * columns * 3, fuell)
    {
        bild.SetzeDaten(rows, columns, daten.data(), 0);
    }
    // Rows follow each other without padding: with 4 columns, pixel (1, 2) starts at byte (4 + 2)
    // x 3 = 18.
    const std::uint8_t* at(int y, int x) const { return daten.data() + (static_cast<std::size_t>(y) * bild.columns + x) * 3; }
    std::vector<std::uint8_t> daten;
    C3I1Matrix bild;
};

inline std::vector<std::uint16_t> Einheitslut(int maximum)
{
    std::vector<std::uint16_t> lut(static_cast<std::size_t>(maximum) + 1);
    for (int i = 0; i <= maximum; ++i)
        lut[i] = static_cast<std::uint16_t>(i);
    return lut;
}

struct ChainParameter
{
    std::int32_t ints[6] = {0, 16383, 0, 0, 0, 0};
    // Three white factors of 1, then a 3 x 3 identity matrix row by row; Weiss replaces only the
    // first three.
    double doubles[12] = {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    ChainParameter& Schwarz(int s) { ints[0] = s; return *this; }
    ChainParameter& Maximum(int m) { ints[1] = m; return *this; }
    ChainParameter& Phase(int p) { ints[2] = p; return *this; }
    ChainParameter& Weiss(double r, double g, double b) { doubles[0] = r; doubles[1] = g; doubles[2] = b; return *this; }
};

// The labels of a chain's step log; an entry whose tag is not its index is marked.
template <class Chain>
std::vector<std::string> Eintraege(Chain& chain)
{
    const CTimeTable* log = chain.HoleTimeTable();
    std::vector<std::string> e;
    // An entry at index 1 with tag 5 and label X reads "tag 5: X", so comparing labels also
    // catches a wrong tag.
    for (int i = 0; i < log->count; ++i)
        e.emplace_back(log->tags[i] == i ? std::string(log->labels[i]) : "tag " + std::to_string(log->tags[i]) + ": " + log->labels[i]);
    return e;
}

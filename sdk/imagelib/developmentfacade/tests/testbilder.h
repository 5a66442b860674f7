/*
 * Provides small test images whose pixels live in vectors beside the matrix that describes them,
 * and turns the facade's time table into strings that tests can compare. The matrices are given
 * raw pointers into those vectors, so the vectors must not be resized while an image is in use.
 */
#pragma once
// Small images of every kind over vectors, and the time table's labels.
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <cstdint>
#include <string>
#include <vector>

struct Bayer16
{
    std::vector<std::uint16_t> p;
    I2Matrix bild;
    // Members are initialised in declaration order, so p must stay before bild, which takes its
    // data pointer.
    Bayer16(int rows, int columns, std::uint16_t wert) : p(rows * columns, wert), bild{rows, columns, p.data()} {}
};

struct Bayer8
{
    std::vector<std::uint8_t> p;
    I1Matrix bild;
    Bayer8(int rows, int columns, std::uint8_t wert) : p(rows * columns, wert), bild{rows, columns, p.data()} {}
};

struct Rgb16
{
    std::vector<std::uint16_t> p[3];
    C3I2Matrizen bild;
    Rgb16(int rows, int columns, std::uint16_t wert = 0)
    {
        for (auto& e : p)
            e.assign(rows * columns, wert);
        bild.SetzeDaten(rows, columns, p[0].data(), p[1].data(), p[2].data());
    }
};

struct Rgb8
{
    std::vector<std::uint8_t> p;
    C3I1Matrix bild;
    // One buffer with three bytes per pixel, unlike the three separate planes of Rgb16.
    Rgb8(int rows, int columns) : p(rows * columns * 3, 0) { bild.SetzeDaten(rows, columns, p.data(), 0); }
};

inline std::vector<std::string> Labels(BildEntwicklungInterface1& f)
{
    const CTimeTable* t = f.HoleTimeTable();
    return std::vector<std::string>(t->labels, t->labels + t->count);
}

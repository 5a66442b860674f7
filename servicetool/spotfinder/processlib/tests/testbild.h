#pragma once

#include "core/i2matrix.h"

#include <cstdint>
#include <functional>
#include <vector>

// An image of rows x columns whose pixel (r, c) reads f(r, c), with its header.
struct Bild
{
    Bild(int rows, int columns, const std::function<int(int, int)>& f) : pixels(size_t(rows) * size_t(columns))
    {
        matrix.rows = rows;
        matrix.columns = columns;
        matrix.pixels = pixels.data();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                pixels[size_t(r) * size_t(columns) + size_t(c)] = uint16_t(f(r, c));
    }
    Bild(Bild&& other) noexcept : pixels(std::move(other.pixels)), matrix(other.matrix)
    {
        matrix.pixels = pixels.data();
    }
    std::vector<uint16_t> pixels;
    I2Matrix matrix;
};

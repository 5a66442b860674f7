#pragma once
// Test images of the run-operation tests: I2Matrix has no destructor, so the pixels Create
// allocates stay listed here for the life of the test program.
#include "core/i2matrix.h"

#include <vector>

inline void Anlegen(I2Matrix& m, int rows, int columns)
{
    static auto* angelegt = new std::vector<std::uint16_t*>;
    m.Create(rows, columns);
    angelegt->push_back(m.pixels);
}

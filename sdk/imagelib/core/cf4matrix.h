#pragma once

#include "besitzmatrix.h"

// Float matrix, rows first.
class CF4Matrix : public BesitzMatrix<float>
{
public:
    // Zeroes all elements; nothing without elements. 1.
    int Nullsetzen() { return NullsetzenAlle(); }
};

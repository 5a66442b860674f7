#pragma once

#include "punktwert.h"

#include <cstdint>

// List of point values; frees its element array (array delete).
class CPunktWertVektor
{
public:
    CPunktWertVektor() = default;
    CPunktWertVektor(const CPunktWertVektor&) = delete;
    CPunktWertVektor& operator=(const CPunktWertVektor&) = delete;
    virtual ~CPunktWertVektor() { delete[] elements; }

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    PunktWert* elements = nullptr;
};

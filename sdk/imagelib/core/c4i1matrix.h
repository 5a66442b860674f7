#pragma once

#include <cstdint>

// Four 8-bit values a pixel; a descriptor that frees nothing.
class C4I1Matrix
{
public:
    virtual ~C4I1Matrix() = default;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint8_t* pixels = nullptr;
};

#pragma once

#include <cstdint>

// Bayer mosaic descriptor; frees nothing.
class CBayerMatrix
{
public:
    virtual ~CBayerMatrix() = default;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint16_t* pixels = nullptr;
};

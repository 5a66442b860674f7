#pragma once

#include <cstdint>

// Three 8-bit planes of one size; frees nothing.
class C3I1Matrizen
{
public:
    virtual ~C3I1Matrizen() = default;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint8_t* planes[3] = {nullptr, nullptr, nullptr};
};

#pragma once

#include <cstdint>

// Pixel descriptor the library declares without using; frees nothing.
class CI6Matrix
{
public:
    virtual ~CI6Matrix() = default;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    void* pixels = nullptr;
};

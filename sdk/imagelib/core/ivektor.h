#pragma once

#include <cstdint>

// Vector of int32; owns its elements (array new/delete).
class IVektor
{
public:
    IVektor();
    IVektor(const IVektor&) = delete;
    IVektor& operator=(const IVektor&) = delete;
    virtual ~IVektor();

    // Frees the old elements; n elements, none when n < 1. 1.
    int Create(std::int32_t n);
    // Takes the other's length and elements. 1.
    int Kopiere(const IVektor* other);

    std::int32_t n = 0;
    std::int32_t* elements = nullptr;
};

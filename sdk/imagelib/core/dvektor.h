#pragma once

#include <cstdint>

// Vector of doubles; owns its elements (array new/delete).
class DVektor
{
public:
    explicit DVektor(std::int32_t n = 0);
    DVektor(const DVektor&) = delete;
    DVektor& operator=(const DVektor&) = delete;
    virtual ~DVektor();

    // Frees the old elements; n elements (contents undefined), none when n < 1. 1.
    int Create(std::int32_t n);
    // As Create, every element 1.0. 1.
    int CreateEins(std::int32_t n);
    // w(k) = this(k) + v(k) for k < n; -1 when n differs from w's length, else 1.
    int Addiere(const DVektor* v, DVektor* w, std::int32_t n) const;

    std::int32_t n = 0;
    double* elements = nullptr;
};

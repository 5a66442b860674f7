#pragma once

#include <cstdint>
#include <cstring>

// Element matrix that frees its elements (array delete) when it owns them.
// Sizes rows first; rows x columns elements.
template <class T>
class BesitzMatrix
{
public:
    BesitzMatrix() = default;
    BesitzMatrix(const BesitzMatrix&) = delete;
    BesitzMatrix& operator=(const BesitzMatrix&) = delete;
    virtual ~BesitzMatrix()
    {
        if (owner)
            delete[] elements;
    }

    bool owner = false;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    T* elements = nullptr;

protected:
    int NullsetzenAlle()
    {
        if (elements && rows > 0 && columns > 0)
            std::memset(elements, 0, static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * sizeof(T));
        return 1;
    }
};

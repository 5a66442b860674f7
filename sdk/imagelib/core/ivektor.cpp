/*
 * Manages one owned int32 array that Create replaces as a whole, leaving the new elements
 * uninitialised.
 */
#include "ivektor.h"

#include <algorithm>

IVektor::IVektor()
{
    Create(1);
}

IVektor::~IVektor()
{
    delete[] elements;
}

int IVektor::Create(std::int32_t length)
{
    delete[] elements;
    elements = nullptr;
    n = length;
    if (length >= 1)
        elements = new std::int32_t[static_cast<std::size_t>(length)];
    return 1;
}

int IVektor::Kopiere(const IVektor* other)
{
    // A self-copy has to leave early, because Create would free the elements about to be copied.
    if (other == this)
        return 1;
    Create(other->n);
    if (elements && other->elements)
        std::copy(other->elements, other->elements + n, elements);
    return 1;
}

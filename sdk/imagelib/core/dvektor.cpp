#include "dvektor.h"

DVektor::DVektor(std::int32_t length)
{
    Create(length);
}

DVektor::~DVektor()
{
    delete[] elements;
}

int DVektor::Create(std::int32_t length)
{
    delete[] elements;
    elements = nullptr;
    n = length;
    if (length >= 1)
        elements = new double[static_cast<std::size_t>(length)];
    return 1;
}

int DVektor::CreateEins(std::int32_t length)
{
    Create(length);
    for (std::int32_t k = 0; k < length; ++k)
        elements[k] = 1.0;
    return 1;
}

int DVektor::Addiere(const DVektor* v, DVektor* w, std::int32_t count) const
{
    if (count != w->n)
        return -1;
    for (std::int32_t k = 0; k < count; ++k)
        w->elements[k] = elements[k] + v->elements[k];
    return 1;
}

#include "farbtripelvektor.h"

#include <algorithm>

FarbTripelVektor::FarbTripelVektor(std::int32_t n)
{
    capacity = std::max(n, 0);
    elements.resize(static_cast<std::size_t>(capacity));
}

FarbTripelVektor::~FarbTripelVektor()
{
    ClearElemente();
}

std::int32_t FarbTripelVektor::Add(double x, double y, double z)
{
    if (count >= capacity)
        capacity = count + 250;
    if (elements.size() < static_cast<std::size_t>(capacity))
        elements.resize(static_cast<std::size_t>(capacity));
    elements[static_cast<std::size_t>(count)] = FarbTripel(x, y, z);
    return ++count;
}

std::int32_t FarbTripelVektor::Index(std::int32_t i) const
{
    if (i < 0 || i >= count)
        i = 0;
    return static_cast<std::size_t>(i) < elements.size() ? i : -1;
}

FarbTripel& FarbTripelVektor::operator[](std::int32_t i)
{
    const std::int32_t k = Index(i);
    if (k < 0) {
        leer_ = FarbTripel();
        return leer_;
    }
    return elements[static_cast<std::size_t>(k)];
}

const FarbTripel& FarbTripelVektor::operator[](std::int32_t i) const
{
    const std::int32_t k = Index(i);
    if (k < 0) {
        leer_ = FarbTripel();
        return leer_;
    }
    return elements[static_cast<std::size_t>(k)];
}

std::int32_t FarbTripelVektor::SetzeKapazitaet(std::int32_t n)
{
    count = 0;
    capacity = std::max(n, 1);
    elements.resize(static_cast<std::size_t>(capacity));
    return capacity;
}

void FarbTripelVektor::ClearElemente()
{
    std::vector<FarbTripel>().swap(elements);
    capacity = 0;
    count = 0;
}

#pragma once

#include "farbtripelvektor.h"

class CIE_XYZVektor : public FarbTripelVektor
{
public:
    explicit CIE_XYZVektor(std::int32_t n) : FarbTripelVektor(n) {}
};

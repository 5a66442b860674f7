#pragma once

#include "farbtripelvektor.h"

// List of L*a*b* triples; starts with room for 240.
class CIE_LabVektor : public FarbTripelVektor
{
public:
    CIE_LabVektor() : FarbTripelVektor(240) {}
};

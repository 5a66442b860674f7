#pragma once
// Line C: Second differences against the filtered green, spike-filtered before spreading.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC008 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC008"; }
    const CAblauf& Ablauf() const override;
};

#pragma once
// Line C: C002 with the tap-group green filter.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC003 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC003"; }
    const CAblauf& Ablauf() const override;
};

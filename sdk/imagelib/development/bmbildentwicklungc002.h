#pragma once
// Line C: C001 with the plain green mean of the green-green amount.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC002 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC002"; }
    const CAblauf& Ablauf() const override;
};

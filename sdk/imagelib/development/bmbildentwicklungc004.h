#pragma once
// Line C: C003 spreading the colour differences with the written-out kernel set.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC004 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC004"; }
    const CAblauf& Ablauf() const override;
};

#pragma once
// Line C: Colour differences spread by colour means and the simple green filter.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC005 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC005"; }
    const CAblauf& Ablauf() const override;
};

#pragma once
// Line C: C006 desaturating only above a noise threshold.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC007 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC007"; }
    const CAblauf& Ablauf() const override;
};

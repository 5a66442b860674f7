#pragma once
// Line C: C005 with the simple green filter for the green plane too.
#include "bmbildentwicklungc001.h"

class BMBildEntwicklungC006 : public BMBildEntwicklungC001
{
protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC006"; }
    const CAblauf& Ablauf() const override;
};

#pragma once
// Line A from the mosaic alone: no green filter, the LUT as its own step.
#include "bmbildentwicklunga001.h"

class BMBildEntwicklungA002 : public BMBildEntwicklungA001
{
protected:
    Extraktion Art() const override { return Extraktion::Direkt; }
};

#pragma once
// Line A from the mosaic alone, the LUT applied within the colour step.
#include "bmbildentwicklunga001.h"

class BMBildEntwicklungA003 : public BMBildEntwicklungA001
{
protected:
    Extraktion Art() const override { return Extraktion::Direkt; }
    int Farbe(Schrittprotokoll& protokoll) override;
};

#pragma once
// Line A from the mosaic alone, the colour held at white limits and a diagonal enlargement.
#include "bmbildentwicklunga001.h"

class BMBildEntwicklungA004 : public BMBildEntwicklungA001
{
public:
    BMBildEntwicklungA004();
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;

protected:
    Extraktion Art() const override { return Extraktion::Direkt; }
    int Farbe(Schrittprotokoll& protokoll) override;
    bool Diagonal() const override { return true; }

    // l_c = trunc(w_c M / w_max); the maximum while the largest white value is not positive.
    std::int32_t weissGrenzen_[3];
};

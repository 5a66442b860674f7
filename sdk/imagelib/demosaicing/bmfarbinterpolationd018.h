#pragma once
// Version 2119, base of D030 to D032: D016's front half, then two or three hue
// interpolation passes instead of the hue smoothing. Also offers the green-only run.

#include "bmfarbinterpolationd016.h"

class BMFarbinterpolationD018 : public BMFarbinterpolationD016
{
public:
    BMFarbinterpolationD018() = default;

    // Green-only run into `gruen`: the front half with two temporary planes. 0, or what
    // InitGeometrie refused with; throws 2 without memory and the monitor's abort.
    int GruenInterpolation(CBereich_Offset* region, I2Matrix* eingabe, I2Matrix* gruen);
    // Progress steps of the green-only run.
    int SetzeBilderGruen(CBereich_Offset* region, I2Matrix* eingabe);

protected:
    void Lauf() override;
    int Iterationsanzahl() override;
};

#pragma once
// Version 2116: D013 with an integer hue interpolation while the maximum stays below 0x4000.
// Its float-input green estimates give the same results as D013's, which it keeps.

#include "bmfarbinterpolationd013.h"

class BMFarbinterpolationD015 : public BMFarbinterpolationD013
{
public:
    BMFarbinterpolationD015();

    // D013's share and hue steps with halved activities and the two diagonals mixed by
    // integer division; no run calls them.
    void FarbanteileHalb(int k);
    void FarbtonHalb(int k);
};

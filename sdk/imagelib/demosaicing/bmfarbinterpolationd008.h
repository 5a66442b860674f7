#pragma once
// Version 2109: D004 with table ratios in the diagonal estimate and a hue interpolation
// weighted by the hue plane's own activity.

#include "bmfarbinterpolationd004.h"

class BMFarbinterpolationD008 : public BMFarbinterpolationD004
{
public:
    BMFarbinterpolationD008();
};

#pragma once
// Version 2133, the D line's main road: D030 with an additive difference interpolation in
// integers.

#include "bmfarbinterpolationd030.h"

class BMFarbinterpolationD032 : public BMFarbinterpolationD030
{
public:
    BMFarbinterpolationD032();
};

#pragma once
// Version 2132: D030 with an additive difference interpolation through the reciprocal table.

#include "bmfarbinterpolationd030.h"

class BMFarbinterpolationD031 : public BMFarbinterpolationD030
{
public:
    BMFarbinterpolationD031();
};

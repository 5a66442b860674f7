#pragma once
// Version 2105: D001 with the diagonal estimate in integer arithmetic.

#include "bmfarbinterpolationd001.h"

class BMFarbinterpolationD004 : public BMFarbinterpolationD001
{
public:
    BMFarbinterpolationD004();
};

#pragma once
// Edge smoothing version 11008: the blend of 11006, then the shrink of 11007 on its result.

#include "kantenglaettung000.h"

class KantenGlaettung002 : public KantenGlaettung000
{
public:
    int Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg) override;
};

#pragma once
// Edge smoothing version 11007: each colour difference shrinks towards neutral (GwMax) by its
// distance g from neutral against that plus green's structure |G - LG|.

#include "kantenglaettung000.h"

class KantenGlaettung001 : public KantenGlaettung000
{
public:
    int Glaettung(const I2Matrix* d, const I2Matrix* g, I2Matrix* f, const I2Matrix* lg) override;
};

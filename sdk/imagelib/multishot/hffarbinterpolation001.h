#pragma once
// 12-shot 1x member: every third sample, edge-directed green, bilinear colours.
// Facade: 1x runner version 3002 when N = 12.

#include "hffarbinterpolation000.h"

class HFFarbinterpolation001 : public HFFarbinterpolation000
{
public:
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                      I2Matrix& ebene3);
};

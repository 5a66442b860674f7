#pragma once
// The 1x members of the A line (any shot count N): A001 edge-directed green with bilinear
// colours, A002 colour differences to green, A003 gradient-weighted green with A002's
// colours. Facade: 1x runner versions 3002 (N other than 12) and 3003 (A001), 3004 (A002),
// every other version (A003).

#include "hffarbinterpolation000.h"

class HFFarbinterpolationA001 : public HFFarbinterpolationA000
{
public:
    HFFarbinterpolationA001() : HFFarbinterpolationA000(12) {}
    // Root geometry, then the offset b of the other column parity. 1.
    int InitGeometrie() override;
    virtual int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
                      I2Matrix& ebene3);
    // N/2 when odd, else N/2 + 1.
    int HoleB() const { return b; }

protected:
    int b = 0;
};

class HFFarbinterpolationA002 : public HFFarbinterpolationA001
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

class HFFarbinterpolationA003 : public HFFarbinterpolationA002
{
public:
    int Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1, I2Matrix& ebene2,
              I2Matrix& ebene3) override;
};

#pragma once
// Box sum: the (2n + 1)^2 window sum of every pixel, mirrored at the edges, stored as its low
// 16 bits. Runs through KastenFilter000::Start.

#include "kastenfilterregel.h"

class KastenFilter001 : public KastenFilterRegel
{
protected:
    void SchreibeAusgabe() override;
};

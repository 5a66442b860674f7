#pragma once
// Version 2042: green as the cross mean at the colour samples, re-estimated at the green
// samples with a direction choice; the colour steps lag one block row and column behind so
// that they see the re-estimated greens.

#include "bmfarbinterpolation017.h"

class BMFarbinterpolation041 : public BMFarbinterpolation017
{
public:
    BMFarbinterpolation041();

    int BlockInterpolation() override;
    static void Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2,
                      std::uint16_t* p3);
    // Steps shared with 042: cross-mean greens at the colour samples and the re-estimated
    // greens at the two green samples behind the block.
    static void GruenSchritte(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2);

protected:
    void Durchlauf() override;
};

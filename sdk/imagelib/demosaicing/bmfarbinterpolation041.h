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
    // Its two halves: the re-estimation reads only cross means.
    static void Kreuzmittel(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2);
    static void Nachschaetzung(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p2);
    // Block's colour steps (after GruenSchritte).
    static void Farben(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, const std::uint16_t* p2,
                       std::uint16_t* p3);

protected:
    void Durchlauf() override;
    // The run of 041 (`diagonal` false) or 042 by row pairs in three passes, each over the whole
    // pair: the greens' cross means (and 042's diagonal means), the re-estimated greens, the
    // colours. No block reads a value a block to its right writes in an earlier pass, so the
    // planes equal the block-by-block run; eight blocks at a time in vector lanes.
    void Durchgaenge(bool diagonal);
};

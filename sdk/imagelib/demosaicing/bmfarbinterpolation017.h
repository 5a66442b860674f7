#pragma once
// Single-pass colour-difference demosaicing (version 2018): green with a direction choice and
// a second-derivative correction, the two other colours from averaged colour differences.
// 041, 042 and 043 derive from it and replace only the per-block work.

#include "bmfarbinterpolation000.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Row strides and value range a block kernel needs; the kernels take the block's pointers.
struct BlockSchritte
{
    std::ptrdiff_t m; // mosaic row stride
    std::ptrdiff_t p; // plane row stride
    int lo;
    int hi;
};

class BMFarbinterpolation017 : public BMFarbinterpolation000
{
public:
    BMFarbinterpolation017();

    int Start(CBereich_Offset* region, I2Matrix* mosaik, I2Matrix* ebene1, I2Matrix* ebene2,
              I2Matrix* ebene3) override;
    int InitGeometrie() override;
    int GesamtRandbreite() override;
    // The work of one 2x2 block at the current block pointers. 1.
    virtual int BlockInterpolation();

    static void Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2,
                      std::uint16_t* p3);
    // The block work with every quotient truncated towards zero (the legacy line).
    static void BlockAbgeschnitten(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2,
                                   std::uint16_t* p3);
    // The colour half of the block (steps 4 to 9) against the greens already stored.
    static void BlockFarben(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, const std::uint16_t* p2,
                            std::uint16_t* p3);

    std::int32_t mosaikLinksUnten = 0;  // columns - 1
    std::int32_t mosaikRechtsUnten = 0; // columns + 1
    std::int32_t mosaikLinksUnten2 = 0; // 2 columns - 2
    std::int32_t mosaikRechtsUnten2 = 0;
    std::int32_t ebeneLinksUnten = 0;
    std::int32_t ebeneRechtsUnten = 0;
    std::int32_t ebeneLinksUnten2 = 0;
    std::int32_t ebeneRechtsUnten2 = 0;

protected:
    // Valid-area shrink after the pass: 1, or 2 where the colour steps lag behind the block.
    int endSchrumpf = 1;

    BlockSchritte Schritte() const { return {mosaikSpalten, ebenenSpalten, minimum, maximum}; }
    // Whether the mosaic and the three planes are four different buffers (the block kernels
    // rely on it).
    bool PufferGetrennt() const;
    // All row pairs of the current iteration.
    virtual void Durchlauf();

    // Every row pair: each kernel in turn over all its blocks, then the progress.
    template <class... Kerne>
    void Zeilenpaare(Kerne... kerne)
    {
        while (mosaikZeile < mosaikEnde) {
            (Zeilenpaar(kerne), ...);
            Fortschritt();
            NaechsteZeile();
        }
    }
    template <class Kern>
    void Zeilenpaar(Kern kern)
    {
        const std::uint16_t* m = mosaikZeile;
        const std::uint16_t* const ende = m + spalten;
        std::uint16_t* p1 = ebenenZeile[0];
        std::uint16_t* p2 = ebenenZeile[1];
        std::uint16_t* p3 = ebenenZeile[2];
        for (; m < ende; m += 2, p1 += 2, p2 += 2, p3 += 2)
            kern(m, p1, p2, p3);
    }
};

// Value clamp of the block kernels: below the minimum the minimum, else at most the maximum.
inline int BlockClamp(int v, int lo, int hi)
{
    return v < lo ? lo : std::min(v, hi);
}

inline int BlockClamp(int v, const BlockSchritte& s)
{
    return BlockClamp(v, s.lo, s.hi);
}

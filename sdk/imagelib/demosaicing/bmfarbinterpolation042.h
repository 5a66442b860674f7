#pragma once
// Version 2043: 041's greens; the other colours at the colour samples start as diagonal
// means and all colour values are interpolated from plane differences (no sample is copied).

#include "bmfarbinterpolation041.h"

class BMFarbinterpolation042 : public BMFarbinterpolation041
{
public:
    BMFarbinterpolation042() = default;

    int BlockInterpolation() override;
    static void Block(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p2,
                      std::uint16_t* p3);
    // Block's halves after GruenSchritte: the diagonal means of the other colour at the two
    // colour samples, then the colours from plane differences.
    static void Diagonalen(const BlockSchritte& s, const std::uint16_t* m, std::uint16_t* p1, std::uint16_t* p3);
    static void Farben(const BlockSchritte& s, std::uint16_t* p1, const std::uint16_t* p2, std::uint16_t* p3);

protected:
    void Durchlauf() override;
};

#pragma once
// Version 2131: D018's front half, then a colour-difference half: the red and blue planes
// carry colour - green + 0x3fff, are cored, curvature-reduced and interpolated, and green
// is added back last. Above a maximum of 0x3fff the differences live in two 32-bit work
// planes so that nothing wraps. D031 and D032 replace only the difference interpolation.

#include "bmfarbinterpolationd018.h"
#include "farbdifferenzkerne.h"

class BMFarbinterpolationD030 : public BMFarbinterpolationD018
{
public:
    BMFarbinterpolationD030();

    int InitGeometrie() override;
    int Freigabe() override;

protected:
    void Lauf() override;
    int Iterationsanzahl() override;

    dkerne::DifferenzArt differenzArt = dkerne::DifferenzArt::Verhaeltnis;

private:
    template <class D>
    void DifferenzHaelfte(int k, D* rotDifferenz, D* blauDifferenz);
    // Positions (offsets from a block's UL) of one difference-interpolation step and its
    // two neighbour steps.
    struct Positionen
    {
        dkerne::idx rot[2];
        dkerne::idx blau[2];
        int anzahl;
        dkerne::idx a, b;
    };
    template <dkerne::DifferenzArt Art, class D>
    void SchrittInterpolation(int k, D* R, D* B, const Positionen& pos);
    template <class D>
    void Interpolation(int k, D* R, D* B, const Positionen& pos);

    std::int32_t* breit[2] = {};
};

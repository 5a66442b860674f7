/*
 * Runs the 1x interpolation at the odd column offset b that InitGeometrie keeps; the Start methods
 * differ only in the green and colour rules they hand to Laufe1x.
 */
#include "hffarbinterpolationa001.h"

int HFFarbinterpolationA001::InitGeometrie()
{
    HFFarbinterpolationA000::InitGeometrie();
    const int haelfte = n / 2;
    // An odd b always lands on the opposite column parity, so an even half moves up by one: n = 12
    // gives 6 and b = 7, while n = 6 gives 3 and keeps it.
    b = haelfte % 2 ? haelfte : haelfte + 1;
    return 1;
}

int HFFarbinterpolationA001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    if (Beginne(bereich, eingabe, ebene1, ebene2, ebene3))
        Laufe1x<hf::GruenKante, hf::FarbeBilinear>(b, 1);
    return 1;
}

int HFFarbinterpolationA002::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    if (Beginne(bereich, eingabe, ebene1, ebene2, ebene3))
        Laufe1x<hf::GruenKante, hf::FarbeDifferenz>(b, 1);
    return 1;
}

int HFFarbinterpolationA003::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3)
{
    if (Beginne(bereich, eingabe, ebene1, ebene2, ebene3))
        Laufe1x<hf::GruenGewichtet, hf::FarbeDifferenz>(b, 1);
    return 1;
}

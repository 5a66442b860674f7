#include "hffarbinterpolation001.h"

int HFFarbinterpolation001::Start(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                  I2Matrix& ebene2, I2Matrix& ebene3)
{
    // The window of every third sample is the A001 block with the other parity and the
    // horizontal neighbours 3 samples away.
    if (Beginne(bereich, eingabe, ebene1, ebene2, ebene3))
        Laufe1x<hf::GruenKante, hf::FarbeBilinear>(3, 3);
    return 1;
}

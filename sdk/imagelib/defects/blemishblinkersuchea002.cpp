#include "blemishblinkersuchea002.h"

int BlemishBlinkerSucheA002::SetzeParameter(const std::int32_t* block)
{
    if (block)
        offset = block[9], swl = block[10], extraktionsNachbarn = block[11], nachbarR2 = block[12];
    return 1;
}

int BlemishBlinkerSucheA002::HoleParameter(std::int32_t* block) const
{
    if (block)
        block[9] = offset, block[10] = swl, block[11] = extraktionsNachbarn, block[12] = nachbarR2;
    return 1;
}

int BlemishBlinkerSucheA002::Start(const CBereich* region, const I2Matrix* frame, CBlemishPixel2* liste)
{
    // A contrast limit below 1 would select the strict filter in the shared run.
    return Lauf(region, frame, liste, nachbarR2 < 0 ? 0 : nachbarR2, extraktionsNachbarn);
}

#pragma once
// The detail-gain doubling followed by a light binomial smoothing and the Gauss sharpening
// (borders of the smoothed image copied, the rest clipped to 0..maximum).

#include "core/bildverdopplung000.h"

class BildVerdopplung001 : public BildVerdopplung000
{
public:
    // 0; -1 when aus is more than twice ein; 2 when a buffer cannot be allocated. Every
    // buffer is allocated before aus is written, so aus is untouched on every failure. An aus
    // below 3 x 3, which the smoothing refuses, keeps the plain enlargement.
    int Start(int maximum, const I2Matrix* ein, I2Matrix* aus) override;
};

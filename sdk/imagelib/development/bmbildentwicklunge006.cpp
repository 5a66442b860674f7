/*
 * Routes the sharpening to the one-pass form SchaerfungSub for both bit depths and sets both merge
 * notes in the description text.
 */
#include "bmbildentwicklunge006.h"

int BMBildEntwicklungE006::Schaerfung(const I2Matrix&, bool)
{
    return SchaerfungSub();
}

int BMBildEntwicklungE006::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    SchaerfungsBeschreibung("Schachbrettfilter<BM> + Schaerfefilter + FarbDifferenzInterpolation",
                            "RGB :  SchachbrettFarbDifferenzInterpolation02( BM_GM, GM,  )", true, true, capacity,
                            length, text);
    return 0;
}

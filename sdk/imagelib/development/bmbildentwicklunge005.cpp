/*
 * Provides just the description text, with the first merge note set because green plane and
 * difference come from one pass; the processing itself is inherited from E003.
 */
#include "bmbildentwicklunge005.h"

int BMBildEntwicklungE005::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    SchaerfungsBeschreibung("Schachbrettfilter<BM> + Schaerfefilter + FarbDifferenzInterpolation",
                            "RGB :  SchachbrettFarbDifferenzInterpolation02( BM_GM, GM,  )", true, false, capacity,
                            length, text);
    return 0;
}

/*
 * Both filters run the same diagonal sweep with 1-2-1 means; only the curvature measure and
 * integer width differ.
 */
#include "ckrmgltfilter002.h"
#include "ckrmgltfilter006.h"

#include "filters/ckrmgltkern.h"

int CKrmGltFilter002::Filter()
{
    krmglt::LaufDiagonal<std::int64_t>(*this, krmglt::Kruemmung, krmglt::Wert121);
    return 0;
}

int CKrmGltFilter006::Filter()
{
    krmglt::LaufDiagonal<std::int32_t>(*this, krmglt::MitBias(Regularisierung), krmglt::Wert121);
    return 0;
}

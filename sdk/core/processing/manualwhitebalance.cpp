#include "processing/manualwhitebalance.h"

#include "common/base/errorcodes.h"

int32_t ManualWhitebalance::roiToPixels(const InternImage*, const double*, WhitebalanceRegion*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ManualWhitebalance::calc(InternImage*, WhitebalanceRegion, double*, bool)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ManualWhitebalance::greyDeviation(InternImage*, WhitebalanceRegion, double*)
{
    return E_NOT_IMPLEMENTED;
}

int32_t ManualWhitebalance::drawRegionOutline(InternImage*, const WhitebalanceRegion&)
{
    return E_NOT_IMPLEMENTED;
}

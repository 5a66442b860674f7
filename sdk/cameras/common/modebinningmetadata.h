#pragma once

#include "cameras/common/simagemodeparameter.h"
#include "common/utils/internimagemetadata.h"

// Copies the mode's subsampling, averaging and summing pairs into an image's metadata.
inline void copyModeBinning(const SImageModeParameter& mode, InternImageMetaData& meta)
{
    meta.subsampling[0] = {mode.subsamplingX.value, 1};
    meta.subsampling[1] = {mode.subsamplingY.value, 1};
    meta.averaging[0] = {mode.averagingX.value, 1};
    meta.averaging[1] = {mode.averagingY.value, 1};
    meta.summing[0] = {mode.summingX.value, 1};
    meta.summing[1] = {mode.summingY.value, 1};
}

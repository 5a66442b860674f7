#pragma once

#include "common/parameterif/parameterbase.h"

#include <cstdint>

// The SDK's descriptor of every frame feature (21 rows). FrameListManager registers adjusted
// copies of the rows its camera supports.
const ParameterDescriptor* findFrameFeatureDescriptor(uint32_t id);

// The ids of the four ROI features, in ROI order: start x, start y, width, height.
extern const uint32_t kRoiFeatureIds[4];

// True for the ids of the four ROI features.
bool isRoiFeature(uint32_t id);

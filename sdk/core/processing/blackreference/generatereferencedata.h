#pragma once

// The common base of the reference-data jobs: a background job with the tools both reference
// generators share.

#include "processing/backgroundprocess.h"
#include "processing/blackreference/imgcharacteristics.h"
#include "processing/blackreference/saverestore.h"
#include "processing/blackreference/shadingaccumulator.h"

class GenerateReferenceData : public BackgroundProcess
{
public:
    // operation: 1 black reference, 2 white reference.
    GenerateReferenceData(Camera* camera, int32_t operation) : BackgroundProcess(camera, operation) {}

protected:
    ShadingAccumulator m_accumulator;
    CImgCharacteristics m_statistics;
    // The settings under which the reference images are taken.
    CameraSettingsSnapshot m_referenceSettings;
};

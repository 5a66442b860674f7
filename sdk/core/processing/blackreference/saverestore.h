#pragma once

// The camera settings a background job changes (image mode, region, output format, exposure,
// gain, shading switches, orientation), saved before and written back after the job, and the
// settings under which reference images are taken. Gains here are absolute gains: the camera's
// gain parameter times its base gain.

#include "Vexcam.h"

#include <array>
#include <cstdint>

class ParameterBase;

class CameraSettingsSnapshot
{
public:
    // Reads the settings, the ranges and the gain; the first failure or 0.
    int32_t save(ParameterBase* camera);
    // Writes the settings back (the region only when the camera has one), then the gain, as
    // saved: nothing is clamped.
    int32_t restore(ParameterBase* camera);
    // Clamps both into the camera's ranges, stores and writes them.
    int32_t setExposureAndGain(ParameterBase* camera, int32_t exposureUs, double gain);
    // The shading image mode over its whole image, raw output, black shading off, exposure and
    // gain clamped; written through restore.
    int32_t prepareForReference(ParameterBase* camera, int32_t exposureUs, double gain);
    // The ranges, each read only after the previous read succeeded; the fallbacks stay otherwise.
    void readLimits(ParameterBase* camera);

    int32_t imageModeIndex = 0;
    int32_t imageModeVirtualIndex = 0;
    int32_t roi[4] = {0, 0, 0, 0};
    bool roiAvailable = false;
    int32_t exposureUs = 1000;
    int32_t blackShadingEnable = 0;
    int32_t whiteShadingEnable = 0;
    bool blackShadingAvailable = false;
    bool whiteShadingAvailable = false;
    int32_t outputFormat = 0;
    double gain = 1.0;
    int32_t minExposureUs = 1000;
    int32_t maxExposureUs = 10000;
    double minGain = 1.0;
    double maxGain = 5.0;
    int32_t orientation = 0;
    double baseGain = 1.0;
    bool baseGainKnown = false;

private:
    struct Entry
    {
        Vexcam_EParameterId id;
        int32_t count;
        int32_t* values;
        bool* available; // null: the camera must have it
    };
    std::array<Entry, 8> entries();
    int32_t readBaseGain(ParameterBase* camera);
    int32_t readAbsoluteGain(ParameterBase* camera, int32_t query, double& out);
    int32_t writeAbsoluteGain(ParameterBase* camera, double absoluteGain);
    void clampAndStore(int32_t exposure, double absoluteGain);
};

/*
 * Reads, changes and writes back a group of camera settings through the parameter interface. One
 * table from entries ties parameter ids to members of the snapshot, and both save and restore walk
 * it, so a setting added there is handled in both directions. The gain is kept out of the table
 * because it is a double and is converted with the base gain on the way in and out.
 * prepareForReference fills the same members with the reference settings and sends them through
 * restore.
 */
#include "processing/blackreference/saverestore.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <algorithm>

// The table holds pointers into this object, so it is built anew for each walk and must not
// outlive the snapshot. Restore writes in table order, the image mode ahead of the region and the
// exposure.
std::array<CameraSettingsSnapshot::Entry, 8> CameraSettingsSnapshot::entries()
{
    return {{
        {ParameterIdImageModeIndex, 1, &imageModeIndex, nullptr},
        {ParameterIdImageModeVirtualIndex, 1, &imageModeVirtualIndex, nullptr},
        {ParameterIdImageCaptureRoi, 4, roi, &roiAvailable},
        {ParameterIdImageCaptureExposureTimeUsec, 1, &exposureUs, nullptr},
        {ParameterIdImageProcessingOutputFormat, 1, &outputFormat, nullptr},
        {ParameterIdImageProcessingBlackShadingEnable, 1, &blackShadingEnable, &blackShadingAvailable},
        {ParameterIdImageProcessingWhiteShadingEnable, 1, &whiteShadingEnable, &whiteShadingAvailable},
        {ParameterIdImageProcessingOrientation, 1, &orientation, nullptr},
    }};
}

int32_t CameraSettingsSnapshot::save(ParameterBase* camera)
{
    for (const Entry& e : entries()) {
        std::fill(e.values, e.values + e.count, 0);
        const int32_t result = camera->getIntParameter(e.id, e.values, 0, e.count, 0);
        // A failed read of an optional setting only marks it as absent, and restore then skips it.
        // For the other settings a failure ends the save.
        if (e.available)
            *e.available = result >= 0;
        else if (!VEXCAM_CHECK(result))
            return result;
    }
    readLimits(camera);
    const int32_t result = readAbsoluteGain(camera, 0, gain);
    VEXCAM_CHECK(result);
    return result;
}

int32_t CameraSettingsSnapshot::restore(ParameterBase* camera)
{
    for (const Entry& e : entries()) {
        if (e.available && !*e.available)
            continue;
        const int32_t result = camera->setIntParameter(e.id, e.values, 0, e.count);
        // The first failure ends the walk, so the settings after it and the gain stay unwritten.
        if (!VEXCAM_CHECK(result))
            return result;
    }
    const int32_t result = writeAbsoluteGain(camera, gain);
    VEXCAM_CHECK(result);
    return result;
}

void CameraSettingsSnapshot::clampAndStore(int32_t exposure, double absoluteGain)
{
    // std::clamp is undefined when the lower bound exceeds the upper, so a range that is not
    // ascending leaves the value as it is. With 100 to 1000000 an exposure of 50 becomes 100.
    if (minExposureUs < maxExposureUs)
        exposure = std::clamp(exposure, minExposureUs, maxExposureUs);
    if (minGain < maxGain)
        absoluteGain = std::clamp(absoluteGain, minGain, maxGain);
    exposureUs = exposure;
    gain = absoluteGain;
}

int32_t CameraSettingsSnapshot::setExposureAndGain(ParameterBase* camera, int32_t exposure, double absoluteGain)
{
    // The members take the clamped values before the writes, so they hold the request even when
    // the camera refuses it.
    clampAndStore(exposure, absoluteGain);
    int32_t result = camera->setIntParameter(ParameterIdImageCaptureExposureTimeUsec, &exposureUs, 0, 1);
    if (VEXCAM_CHECK(result)) {
        result = writeAbsoluteGain(camera, gain);
        VEXCAM_CHECK(result);
    }
    return result;
}

int32_t CameraSettingsSnapshot::prepareForReference(ParameterBase* camera, int32_t exposure, double absoluteGain)
{
    // Both values are read before anything is changed, so a failure here leaves camera and
    // snapshot as they were.
    int32_t shadingIndex = 0;
    int32_t channels = 0;
    int32_t result = camera->getIntParameter(ParameterIdImageModeShadingIndex, &shadingIndex, 0, 1, 0);
    if (VEXCAM_CHECK(result)) {
        result = camera->getIntParameter(ParameterIdSensorColorChannels, &channels, 0, 1, 0);
        VEXCAM_CHECK(result);
    }
    if (result < 0)
        return result;
    readLimits(camera);
    clampAndStore(exposure, absoluteGain);
    // From here on the members describe the reference setup and no longer what save read. Settings
    // to be written back after the job have to sit in another snapshot object.
    imageModeIndex = imageModeVirtualIndex = shadingIndex;
    outputFormat = channels == 4 ? 1 : 6;
    blackShadingEnable = 0;
    // The mode is switched ahead of the table write because the size read below has to be that of
    // the shading mode.
    result = camera->setIntParameter(ParameterIdImageModeVirtualIndex, &shadingIndex, 0, 1);
    if (!VEXCAM_CHECK(result))
        return result;
    roiAvailable = camera->hasParameter(ParameterIdImageCaptureRoi);
    // Width and height go into the last two elements; with the origin set to 0, 0 the region
    // covers the whole image.
    result = camera->getIntParameter(ParameterIdImageModeSize, roi + 2, 0, 2, 0);
    if (!VEXCAM_CHECK(result))
        return result;
    roi[0] = roi[1] = 0;
    blackShadingAvailable = camera->hasParameter(ParameterIdImageProcessingBlackShadingEnable);
    whiteShadingAvailable = camera->hasParameter(ParameterIdImageProcessingWhiteShadingEnable);
    return restore(camera);
}

void CameraSettingsSnapshot::readLimits(ParameterBase* camera)
{
    // The fallbacks are set on each call, so no range from an earlier call survives a failed read.
    // Query 1 asks for the minimum and 2 for the maximum, while 0 elsewhere reads the current
    // value.
    minExposureUs = 100;
    maxExposureUs = 1000000;
    minGain = 1.0;
    maxGain = 5.0;
    int32_t exposure = 0;
    double absoluteGain = 0.0;
    if (camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &exposure, 0, 1, 1) < 0)
        return;
    minExposureUs = exposure;
    if (camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &exposure, 0, 1, 2) < 0)
        return;
    maxExposureUs = exposure;
    if (readAbsoluteGain(camera, 1, absoluteGain) < 0)
        return;
    minGain = absoluteGain;
    if (readAbsoluteGain(camera, 2, absoluteGain) < 0)
        return;
    maxGain = absoluteGain;
}

int32_t CameraSettingsSnapshot::readBaseGain(ParameterBase* camera)
{
    // The base gain is read once and kept, which ties a snapshot object to one camera as long as
    // the flag stays set.
    if (baseGainKnown)
        return E_OK;
    double value = 0.0;
    const int32_t result = camera->getDoubleParameter(ParameterIdCameraFeaturesCameraBaseGain, &value, 0, 1, 0);
    if (result < 0)
        return result;
    // A camera reporting no usable base gain is taken at 1, so no gain is divided by zero.
    baseGain = value > 0.0 ? value : 1.0;
    baseGainKnown = true;
    return E_OK;
}

int32_t CameraSettingsSnapshot::readAbsoluteGain(ParameterBase* camera, int32_t query, double& out)
{
    int32_t result = readBaseGain(camera);
    if (result < 0)
        return result;
    double value = 0.0;
    result = camera->getDoubleParameter(ParameterIdImageCaptureGain, &value, 0, 1, query);
    // out is written only on success, so a caller keeps its old value on failure. With a base gain
    // of 2, a parameter of 1.5 is an absolute gain of 3, and writeAbsoluteGain turns 3 back into
    // 1.5.
    if (result >= 0)
        out = value * baseGain;
    return result;
}

int32_t CameraSettingsSnapshot::writeAbsoluteGain(ParameterBase* camera, double absoluteGain)
{
    int32_t result = readBaseGain(camera);
    if (result < 0)
        return result;
    const double value = absoluteGain / baseGain;
    return camera->setDoubleParameter(ParameterIdImageCaptureGain, &value, 0, 1);
}

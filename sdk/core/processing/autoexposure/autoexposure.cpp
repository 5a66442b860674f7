#include "processing/autoexposure/autoexposure.h"

#include "Vexcam.h"
#include "cameraproperties.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"
#include "common/utils/internimagemetadata.h"
#include "processing/autoexposure/cp29control.h"
#include "processing/autoexposure/whitepointcontrol.h"
#include "processing/processingparametervalues.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

namespace {

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

int32_t toInt(uint32_t value)
{
    return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

// Whole microseconds, a half rounded up.
int32_t wholeMicroseconds(double us)
{
    return static_cast<int32_t>(std::floor(us + 0.5) + 0.00001);
}

int32_t setExposure(ParameterBase* camera, int32_t us)
{
    return camera->setIntParameter(ParameterIdImageCaptureExposureTimeUsec, &us, 0, 1);
}

int32_t setGain(ParameterBase* camera, double gain)
{
    return camera->setDoubleParameter(ParameterIdImageCaptureGain, &gain, 0, 1);
}

} // namespace

AutoExposure::AutoExposure() = default;
AutoExposure::~AutoExposure() = default;

void AutoExposure::requestRestart()
{
    m_restartRequested.store(true);
    m_resetRequested.store(false);
}

void AutoExposure::requestReset()
{
    m_resetRequested.store(true);
}

void AutoExposure::clearRequests()
{
    m_restartRequested.store(false);
    m_resetRequested.store(false);
}

int32_t AutoExposure::run(ResultImage* image, const InternImageMetaData& metadata,
                          const ProcessingParameterValues& values, ParameterBase* camera,
                          const CameraPropertyRecord& properties)
{
    const int32_t mode = values.white.exposureControlMode;
    const int32_t algorithm = values.white.exposureControlAlgorithm;
    int32_t status = 0;
    if (mode == 0 || m_resetRequested.load()) {
        m_mode = mode;
        m_algorithm = algorithm;
        m_resetRequested.store(false);
        m_cp29Control.reset();
        m_whitePointControl.reset();
    } else {
        if (mode != m_mode || algorithm != m_algorithm || m_restartRequested.load()) {
            m_mode = mode;
            m_algorithm = algorithm;
            m_restartRequested.store(false);
            m_cp29Control.reset();
            m_whitePointControl.reset();
            const int32_t created = createRegulator(*image, camera, properties);
            if (created < 0)
                return created;
        }
        int32_t result = E_OK;
        if (algorithm == 4) {
            if (!m_cp29Control)
                return E_OK; // halted after a reset request
            result = runCp29(image, values, camera, &status);
        } else if (algorithm == 5) {
            if (!m_whitePointControl)
                return E_OK;
            result = runWhitePoint(image, metadata, values, camera, &status);
        } else {
            result = failed(E_GENERAL_UNKNOWN_PARAMETER);
        }
        if (result < 0)
            return result;
    }
    ResultImageInfo& info = image->info();
    info.exposureControlMode = m_mode;
    info.exposureControlAlgorithm = m_algorithm;
    info.exposureControlStatus = status;
    return E_OK;
}

int32_t AutoExposure::createRegulator(const ResultImage& image, ParameterBase* camera,
                                      const CameraPropertyRecord& properties)
{
    if (m_algorithm != 4 && m_algorithm != 5)
        return failed(E_GENERAL_UNKNOWN_PARAMETER);
    m_cameraFlag1 = properties.further[0];
    m_cameraFlag2 = properties.further[1];
    CP29Limits limits;
    int32_t result = camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &limits.minExposureUs, 0, 1, 1);
    if (result >= 0)
        result = camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &limits.maxExposureUs, 0, 1, 2);
    if (result >= 0)
        result = camera->getDoubleParameter(ParameterIdImageCaptureGain, &limits.minGain, 0, 1, 1);
    if (result >= 0)
        result = camera->getDoubleParameter(ParameterIdImageCaptureGain, &limits.maxGain, 0, 1, 2);
    if (!VEXCAM_CHECK(result))
        return result;
    if (m_algorithm == 4) {
        limits.fastResponse = m_cameraFlag1 != 0 ? 1 : 0;
        limits.holdEnabled = m_mode != 3 ? 1 : 0;
        m_cp29Control.reset(new (std::nothrow) CP29Control(image.info().exposureTimeUsec, image.info().gain, limits));
        if (!m_cp29Control)
            return failed(E_AUTOEXPOSURE_ALLOC_NEW_CP29CONTROL);
    } else {
        m_whitePointControl.reset(new (std::nothrow) WhitePointControl);
        if (!m_whitePointControl)
            return failed(E_AUTOEXPOSURE_ALLOC_NEW_WHITEPOINTCONTROL);
        m_whitePointControl->reset();
    }
    return E_OK;
}

int32_t AutoExposure::runCp29(ResultImage* image, const ProcessingParameterValues& values, ParameterBase* camera,
                              int32_t* status)
{
    const ProcessingParameterValues::WhiteAndExposure& w = values.white;
    m_targetBrightness = w.brightnessPercentage;
    double roi[4];
    ResultImage::mapRoiForward(w.exposureControlRoi, values.state.orientation, roi);
    int32_t result = m_cp29Control->measure(*image, roi, m_targetBrightness, w.maxOePercentage,
                                            toInt(w.minExposureUsec), toInt(w.maxExposureUsec), w.minGain, w.maxGain,
                                            image->info().gammaCorrection);
    if (!VEXCAM_CHECK(result))
        return result;
    m_cp29Control->regulate();
    double gain = 0.0, exposureUs = 0.0;
    bool changed = false;
    m_cp29Control->getRequestedGain(gain, changed);
    if (changed && !VEXCAM_CHECK(result = setGain(camera, gain)))
        return result;
    m_cp29Control->getRequestedExposure(exposureUs, changed);
    if (changed && !VEXCAM_CHECK(result = setExposure(camera, wholeMicroseconds(exposureUs))))
        return result;
    m_cp29Control->getStatus(*status);
    return E_OK;
}

int32_t AutoExposure::runWhitePoint(ResultImage* image, const InternImageMetaData& metadata,
                                    const ProcessingParameterValues& values, ParameterBase* camera, int32_t* status)
{
    const ProcessingParameterValues::WhiteAndExposure& w = values.white;
    int32_t exposureUs = 0;
    double gain = 1.0;
    int32_t result = camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &exposureUs, 0, 1, 0);
    if (result >= 0)
        result = camera->getDoubleParameter(ParameterIdImageCaptureGain, &gain, 0, 1, 0);
    if (!VEXCAM_CHECK(result))
        return result;
    WhitePointControl& control = *m_whitePointControl;
    int32_t newExposureUs = exposureUs;
    double newGain = gain;
    switch (control.state()) {
    case WhitePointControl::Done: *status = 2; break;
    case WhitePointControl::AtLimits:
    case WhitePointControl::FormatNotSupported: *status = 4; break;
    case WhitePointControl::Running: {
        double roi[4];
        ResultImage::mapRoiForward(w.exposureControlRoi, values.state.orientation, roi);
        control.setGainStepEnabled(1);
        control.setRoi(roi);
        control.setLimits(toInt(w.maxExposureUsec), w.maxGain);
        const int32_t format = image->outputFormat();
        const double fullScale = format == 3 || format == 5 || format == 6 ? 65535.0 : 255.0;
        // The black level on the raw frame's own scale, as a share of that scale.
        const int32_t bits = std::clamp(image->info().sensorBits, 1, 16);
        const double blackFraction = metadata.blackOffset.value / static_cast<double>((1 << bits) - 1);
        int32_t proposedUs = 0;
        double proposedGain = 0.0;
        if (control.control(image->data(), static_cast<int32_t>(image->width()), static_cast<int32_t>(image->height()),
                            format, fullScale, blackFraction, metadata.exposureTimeUs.value,
                            metadata.gain.valid ? metadata.gain.value : 1.0, proposedUs, proposedGain)
            == WhitePointControl::Apply) {
            newExposureUs = proposedUs;
            newGain = proposedGain;
        }
        const int32_t state = control.state();
        *status = state == WhitePointControl::Idle || state == WhitePointControl::Done
                          || state == WhitePointControl::FormatNotSupported
                      ? 2
                      : state == WhitePointControl::AtLimits ? 4 : 1;
        break;
    }
    default: *status = 0; break;
    }
    if (newExposureUs == exposureUs && newGain == gain)
        return E_OK;
    newExposureUs = std::clamp(newExposureUs, toInt(w.minExposureUsec), std::max(toInt(w.minExposureUsec), toInt(w.maxExposureUsec)));
    newGain = std::clamp(newGain, w.minGain, std::max(w.minGain, w.maxGain));
    if (!VEXCAM_CHECK(result = setExposure(camera, newExposureUs)) || !VEXCAM_CHECK(result = setGain(camera, newGain)))
        return result;
    return E_OK;
}

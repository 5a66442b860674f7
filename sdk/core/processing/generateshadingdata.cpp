/*
 * Dispatches the control codes for shading references to two jobs, one for black and one for
 * white. A start command carries an operation number, which start() checks against the acquisition
 * mode and the camera's parameters before it starts the matching job. The other codes fetch a
 * result from a job or install one in the camera. Both jobs live as long as this object, so a
 * result can be fetched by a later call than the one that started it.
 */
#include "processing/generateshadingdata.h"

#include "Vexcam.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterid.h"
#include "common/utils/miscfunctions.h"
#include "main/camera.h"
#include "processing/blackreference/generatewhitereference.h"
#include "processing/generateblackreference.h"

#include <cstring>

namespace {

constexpr uint32_t kIoctlStart = 0x20007;
constexpr uint32_t kIoctlGetBlackRecord = 0x2000B;
constexpr uint32_t kIoctlGetWhiteReference = 0x2000C;
constexpr uint32_t kIoctlInstallBlackRecord = 0x2000D;
constexpr uint32_t kIoctlInstallWhiteReference = 0x2000E;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

} // namespace

GenerateShadingData::GenerateShadingData(Camera* camera)
    : m_camera(camera),
      m_black(std::make_unique<GenerateBlackReferenceData>(camera)),
      m_white(std::make_unique<GenerateWhiteReferenceData>(camera))
{
}

// Defaulted here, where both job classes are complete, because unique_ptr needs their full
// definition to delete them.
GenerateShadingData::~GenerateShadingData() = default;

int32_t GenerateShadingData::ioctl(uint32_t code, const IoctlBuffers& buffers)
{
    switch (code) {
    case kIoctlStart: {
        // The four bytes are the int32_t operation copied below; the check has to come first, as
        // the copy reads from the caller's buffer.
        const int32_t result = buffers.check(4, 0);
        if (!VEXCAM_CHECK(result))
            return result;
        int32_t operation = 0;
        // Copied rather than cast, since the caller's buffer need not be aligned for an int32_t.
        std::memcpy(&operation, buffers.input, sizeof operation);
        return start(operation);
    }
    case kIoctlGetBlackRecord:
        return m_black->getRecord(buffers.output, buffers.outputSize);
    case kIoctlInstallBlackRecord:
        return m_black->installRecord(buffers.input, buffers.inputSize);
    case kIoctlGetWhiteReference:
        return fetchWhite(buffers);
    case kIoctlInstallWhiteReference:
        return installWhite(buffers);
    default:
        return E_NOT_IMPLEMENTED;
    }
}

// Operation 1 starts the black reference, 2 the white one. Acquisition mode 0 is refused before
// the operation is looked at, so an invalid number is reported only in other modes.
int32_t GenerateShadingData::start(int32_t operation)
{
    if (m_camera->acquisitionMode() == 0)
        return failed(E_GENERATE_SHADING_DATA_LIVE);
    if (operation == 1) {
        if (!m_camera->hasParameter(ParameterIdImageProcessingBlackShadingEnable))
            return failed(E_CREATE_BLACKSHADING_NOTAVAILABLE);
        return startBlack();
    }
    if (operation == 2) {
        if (!m_camera->hasParameter(ParameterIdImageProcessingWhiteShadingEnable))
            return failed(E_CREATE_WHITESHADING_NOTAVAILABLE);
        return startWhite();
    }
    return failed(E_GENERATE_SHADING_DATA_INVALID_OPERATION);
}

int32_t GenerateShadingData::startBlack()
{
    // Cameras whose exposure time takes effect late get the warm-up procedure.
    int32_t current = 0, maximum = 0;
    // Both the current latency and its maximum must be readable and above zero. A camera without
    // the parameter, or a failed read, gets the standard procedure.
    const bool latency = m_camera->hasParameter(ParameterIdGlobalSettingsExposureTimeLatency)
        && m_camera->getIntParameter(ParameterIdGlobalSettingsExposureTimeLatency, &current, 0, 1, 0) >= 0
        && m_camera->getIntParameter(ParameterIdGlobalSettingsExposureTimeLatency, &maximum, 0, 1,
                                     ParameterQueryMax)
            >= 0
        && current > 0 && maximum > 0;
    // Set before start(), because the job's thread reads the choice once at the beginning of its
    // run.
    m_black->setWarmUp(latency);
    return m_black->start();
}

int32_t GenerateShadingData::startWhite()
{
    return m_white->start();
}

int32_t GenerateShadingData::fetchWhite(const IoctlBuffers& buffers)
{
    return m_white->fetchResult(buffers);
}

int32_t GenerateShadingData::installWhite(const IoctlBuffers& buffers)
{
    return m_white->installReference(buffers);
}

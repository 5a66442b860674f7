#include "cameras/common/firmwareupdatebase.h"

#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"

#include <cstring>

namespace {

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

constexpr int32_t kVersionRequestSize = static_cast<int32_t>(sizeof(FirmwareVersionRequest));
constexpr int32_t kVersionReplySize = static_cast<int32_t>(sizeof(FirmwareVersionReply));
constexpr int32_t kImageRequestSize = static_cast<int32_t>(sizeof(FirmwareImageRequest));

} // namespace

FirmwareUpdateBase::FirmwareUpdateBase(AbstractCamera* camera, int32_t permissions)
    : m_permissions(permissions), m_camera(camera)
{}

FirmwareUpdateBase::~FirmwareUpdateBase() = default;

int32_t FirmwareUpdateBase::ioctl(uint32_t code, const void* inBuffer, int32_t inSize,
                                  void* outBuffer, int32_t* outSize)
{
    int32_t result = E_OK;
    switch (code) {
    case FirmwareIoctlGetStatus:
        result = checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, 0, kFirmwareStatusSize);
        if (!CLASS_CHECK(result))
            return result;
        return getStatus(outBuffer, outSize);
    case FirmwareIoctlGetVersionInfo:
        return versionInfo(inBuffer, inSize, outBuffer, outSize);
    case FirmwareIoctlUpdate:
        result = checkPermission(NoFullUpdate);
        if (result < 0)
            return result;
        return imageRequest(code, inBuffer, inSize, outBuffer, outSize);
    case FirmwareIoctlControlCommand:
        result = checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, 0, 0);
        if (!CLASS_CHECK(result))
            return result;
        return sendControlCommand();
    case FirmwareIoctlUpdateComponent:
        result = checkPermission(NoComponentUpdate);
        if (result < 0)
            return result;
        return imageRequest(code, inBuffer, inSize, outBuffer, outSize);
    case FirmwareIoctlVerify:
        return imageRequest(code, inBuffer, inSize, outBuffer, outSize);
    default:
        return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    }
}

// The service-mode bits first, then the kind of update; a missing camera counts as normal mode.
int32_t FirmwareUpdateBase::checkPermission(int32_t refusedBit) const
{
    const bool serviceMode = m_camera && m_camera->inServiceMode();
    if ((m_permissions & NoUpdateInServiceMode) && serviceMode)
        return FAIL(E_FIRMWARE_UPDATE_BASE_SERVICE_UPDATE_NOT_SUPPORTED);
    if ((m_permissions & UpdateOnlyInServiceMode) && !serviceMode)
        return FAIL(E_FIRMWARE_UPDATE_BASE_NORMAL_UPDATE_NOT_SUPPORTED);
    if (m_permissions & refusedBit)
        return FAIL(refusedBit == NoFullUpdate
                        ? E_FIRMWARE_UPDATE_BASE_FULL_UPDATE_NOT_SUPPORTED
                        : E_FIRMWARE_UPDATE_BASE_COMPONENT_UPDATE_NOT_SUPPORTED);
    return E_OK;
}

int32_t FirmwareUpdateBase::versionInfo(const void* inBuffer, int32_t inSize, void* outBuffer,
                                        int32_t* outSize)
{
    int32_t result = checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, kVersionRequestSize,
                                       kVersionReplySize);
    if (!CLASS_CHECK(result))
        return result;
    FirmwareVersionRequest request;
    std::memcpy(&request, inBuffer, sizeof request);
    if (request.size != kVersionRequestSize)
        return FAIL(E_FIRMWARE_UPDATE_BASE_COMPONENT_INFO);
    if (request.location != FirmwareLocationCamera && request.location != FirmwareLocationMemory)
        return FAIL(E_FIRMWARE_UPDATE_BASE_COMPONENT_INFO_LOCATION);
    // Filled in an aligned copy; the caller's buffer gets the whole record afterwards.
    FirmwareVersionReply reply;
    std::memcpy(&reply, outBuffer, sizeof reply);
    reply.size = kVersionReplySize;
    reply.component = request.component;
    reply.location = request.location;
    result = getVersionInfo(&request, &reply, outSize);
    std::memcpy(outBuffer, &reply, sizeof reply);
    CLASS_CHECK(result);
    return result;
}

int32_t FirmwareUpdateBase::imageRequest(uint32_t code, const void* inBuffer, int32_t inSize,
                                         void* outBuffer, int32_t* outSize)
{
    int32_t result = checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, kImageRequestSize, 0);
    if (!CLASS_CHECK(result))
        return result;
    FirmwareImageRequest request;
    std::memcpy(&request, inBuffer, sizeof request);
    switch (code) {
    case FirmwareIoctlUpdate:
        result = update(&request);
        break;
    case FirmwareIoctlUpdateComponent:
        result = updateComponent(&request);
        break;
    default:
        result = verify(&request, outBuffer, outSize);
        break;
    }
    CLASS_CHECK(result);
    return result;
}

int32_t FirmwareUpdateBase::getStatus(void* /*outBuffer*/, int32_t* /*outSize*/)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdateBase::getVersionInfo(const FirmwareVersionRequest* /*request*/,
                                           FirmwareVersionReply* /*reply*/, int32_t* /*outSize*/)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdateBase::update(const FirmwareImageRequest* /*request*/)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdateBase::sendControlCommand()
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdateBase::updateComponent(const FirmwareImageRequest* /*request*/)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdateBase::verify(const FirmwareImageRequest* /*request*/, void* /*outBuffer*/,
                                   int32_t* /*outSize*/)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

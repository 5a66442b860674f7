/*
 * Runs the SDK session, picks the single real camera and wraps the SDK calls for texts, still
 * images, the firmware version and the defect table. The constructor starts the session and the
 * camera search; the other methods then work on cameraHandle, which stays null when no camera was
 * opened. Results that decide a method's outcome go through store, so lastResult tells a caller
 * more than an empty return value does. Device events come in on an SDK thread and reach the
 * program through disconnectCallback, which one mutex guards.
 */
#include "servicecamera.h"

#include "Vexcam.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace {

constexpr int kTextSize = 128;
// One more than the two entries findAndOpenCamera accepts, so a third camera still shows in the
// count and is refused.
constexpr int kMaxCameras = 3;
constexpr uint32_t kIoctlFirmwareCount = 0x100;
constexpr uint32_t kIoctlFirmwareInfo = 0x101;
constexpr uint32_t kIoctlReadDefects = 0x488;
constexpr uint32_t kIoctlWriteDefects = 0x489;
constexpr int kFirmwareRequestSize = 32;
constexpr int kFirmwareAnswerSize = 360;
constexpr int kFirmwareTextOffset = 16;
constexpr int kDefectRecordSize = 24;
constexpr int kOutputFormatMono = 6;
constexpr int kOutputFormatColour = 1;
// Added to the exposure in milliseconds: an exposure of 1000000 µs gives a wait of 1000 + 10000 =
// 11000 ms.
constexpr int kGrabTimeoutMarginMs = 10000;

// The SDK's event thread reads the callback while the GUI thread may be installing it.
std::mutex& callbackMutex()
{
    // A function-local static is initialised once even when two threads arrive together. Being
    // outside the class, the mutex leaves the field order that plug-ins share untouched.
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::unique_ptr<ServiceCamera> ServiceCamera::create(bool& ok)
{
    // The object is returned even when no camera was opened, so callers have to look at ok and not
    // at the pointer.
    return std::make_unique<ServiceCamera>(ok);
}

ServiceCamera::ServiceCamera(bool& ok)
{
    // The SDK keeps this as user data for events, so the object must stay at its address. If the
    // session cannot start, ok is left as the caller set it.
    if (store(Vexcam_Init(&ServiceCamera::onDeviceEvent, this)) >= 0)
        findAndOpenCamera(ok);
}

ServiceCamera::~ServiceCamera()
{
    Vexcam_CloseCamera(cameraHandle);
    Vexcam_Exit();
    // Locked only after Vexcam_Exit, so an event handled during the shutdown can still take the
    // mutex. Holding it earlier could block that event thread.
    std::lock_guard<std::mutex> lock(callbackMutex());
    disconnectCallback = nullptr;
}

void ServiceCamera::onDeviceEvent(const char*, int32_t event, void* userData)
{
    // Only event 0 is passed on; other events are dropped.
    if (event != 0 || !userData)
        return;
    auto* camera = static_cast<ServiceCamera*>(userData);
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(callbackMutex());
        // The callback is copied under the lock and called after it is released, so it may itself
        // call setDisconnectCallback without a deadlock.
        callback = camera->disconnectCallback;
    }
    // An event before the program installed its callback is ignored.
    if (callback)
        callback();
}

void ServiceCamera::setDisconnectCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(callbackMutex());
    disconnectCallback = std::move(callback);
}

bool ServiceCamera::isRealCameraIdentifier(const char* identifier)
{
    static const char kSynthetic[] = "SynthCam";
    if (!identifier)
        return false;
    // The first difference before either text ends means a real camera. "SynthCaX" differs at
    // index 7 and is real; "Synth" ends first and "SynthCamera" matches all eight characters, so
    // neither is.
    for (size_t i = 0; identifier[i] && kSynthetic[i]; ++i) {
        if (identifier[i] != kSynthetic[i])
            return true;
    }
    return false;
}

void ServiceCamera::findAndOpenCamera(bool& ok)
{
    cameraHandle = nullptr;
    char identifiers[kMaxCameras][kTextSize] = {};
    // Goes in as the room in identifiers and comes back as the number of cameras found.
    int32_t count = kMaxCameras;
    if (store(Vexcam_FindCameras(identifiers, &count, nullptr)) < 0)
        return;
    // Two entries are allowed because the SDK may list its synthetic camera beside the real one.
    // The early returns leave ok and the null handle unchanged.
    if (count != 1 && count != 2)
        return;
    int real = -1;
    int realCount = 0;
    for (int i = 0; i < count; ++i) {
        identifiers[i][kTextSize - 1] = '\0';
        if (isRealCameraIdentifier(identifiers[i])) {
            real = i;
            ++realCount;
        }
    }
    // Two real cameras without a synthetic one pass the count check and are refused here, so the
    // tool never picks between cameras.
    if (realCount != 1)
        return;
    ok = store(Vexcam_OpenCamera(identifiers[real], &cameraHandle)) >= 0;
}

QString ServiceCamera::stringParameter(uint32_t id, bool& ok)
{
    char buffer[kTextSize] = {};
    ok = store(Vexcam_GetStringParameter(cameraHandle, id, buffer, kTextSize)) >= 0;
    // Terminated by hand, so a text that fills the whole buffer cannot be read past its end.
    buffer[kTextSize - 1] = '\0';
    return ok ? QString::fromLocal8Bit(buffer) : QString();
}

QString ServiceCamera::cameraCaption()
{
    bool ok = false;
    const QString name = stringParameter(ParameterIdGlobalSettingsCameraName, ok);
    if (!ok)
        return QStringLiteral("Failed to connect to camera!");
    // stringParameter overwrites ok on each call, so it is checked after each one.
    const QString serial = stringParameter(ParameterIdGlobalSettingsCameraSerialNumber, ok);
    if (!ok)
        return QStringLiteral("Failed to connect to camera!");
    return QStringLiteral("Connected camera: ") + name + QStringLiteral(" S/N: ") + serial;
}

QString ServiceCamera::sdkVersionText()
{
    char buffer[kTextSize] = {};
    if (store(Vexcam_GetVersion(buffer, kTextSize)) < 0)
        return QString();
    buffer[kTextSize - 1] = '\0';
    return QString::fromLocal8Bit(buffer);
}

QString ServiceCamera::cameraName()
{
    bool ok = false;
    return stringParameter(ParameterIdGlobalSettingsCameraName, ok);
}

ServiceCamera::Image ServiceCamera::grabImage(int exposureUs, double gain)
{
    int32_t mode = 0;
    int32_t channels = 0;
    int32_t size[2] = {};
    // The chain stops at the first refused step, and lastResult keeps that step's error. The size
    // is read after the modes are set, because the region of interest below is built from it.
    // Nothing has been started yet, so a plain return is enough.
    if (store(Vexcam_GetIntParameter(cameraHandle, ParameterIdImageModeShadingIndex, &mode, 1, 0)) < 0
        || store(Vexcam_SetIntParameter(cameraHandle, ParameterIdImageModeIndex, mode)) < 0
        || store(Vexcam_GetIntParameter(cameraHandle, ParameterIdSensorColorChannels, &channels, 1, 0)) < 0
        || store(Vexcam_SetIntParameter(cameraHandle, ParameterIdImageProcessingOutputFormat,
                                        channels == 1 ? kOutputFormatMono : kOutputFormatColour)) < 0
        || store(Vexcam_SetIntParameter(cameraHandle, ParameterIdImageModeVirtualIndex, mode)) < 0
        || store(Vexcam_GetIntParameter(cameraHandle, ParameterIdImageModeSize, size, 2, 0)) < 0)
        return {};
    const int32_t roi[4] = {0, 0, size[0], size[1]};
    if (store(Vexcam_SetIntParameterArray(cameraHandle, ParameterIdImageCaptureRoi, roi, 4)) < 0
        || store(Vexcam_SetIntParameter(cameraHandle, ParameterIdImageCaptureExposureTimeUsec, exposureUs)) < 0
        || store(Vexcam_SetDoubleParameter(cameraHandle, ParameterIdImageCaptureGain, gain)) < 0
        || store(Vexcam_StartAcquisition(cameraHandle, 1)) < 0)
        return {};

    // A camera that never delivers must not hang the caller: wait the exposure and a margin,
    // and end the acquisition on failure so the next grab can start again.
    const auto abort = [this] {
        // Goes through store as well, so after this path lastResult holds the result of the abort,
        // not of the step that failed.
        store(Vexcam_AbortAcquisition(cameraHandle));
        return Image{};
    };
    void* image = nullptr;
    void* data = nullptr;
    if (store(Vexcam_GetImage(cameraHandle, &image, &data, exposureUs / 1000 + kGrabTimeoutMarginMs)) < 0)
        return abort();
    Image result;
    // The size is read again from the delivered image, and this one sets how much is copied.
    // Negative values are refused before the product is used, and int64_t keeps it from
    // overflowing: 70000 * 70000 is beyond 32 bits.
    if (store(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0)) < 0 || size[0] < 0
        || size[1] < 0 || (!data && size[0] * int64_t(size[1]) > 0)) {
        store(Vexcam_ReleaseImage(image));
        return abort();
    }
    result.width = size[0];
    result.height = size[1];
    const auto* samples = static_cast<const uint16_t*>(data);
    // The samples are copied before the image is released; data is not used after that.
    result.pixels.assign(samples, samples + size_t(size[0]) * size_t(size[1]));
    store(Vexcam_ReleaseImage(image));
    return result;
}

std::pair<int, int> ServiceCamera::firmwareVersion()
{
    if (!cameraHandle)
        return {0, 0};
    int32_t count = 0;
    int32_t countSize = 4;
    if (store(Vexcam_Ioctl(cameraHandle, kIoctlFirmwareCount, nullptr, 0, &count, &countSize)) < 0)
        return {0, 0};
    // The first word carries the request's own size in bytes; the remaining words are zero.
    int32_t request[kFirmwareRequestSize / 4] = {kFirmwareRequestSize, 0, 0};
    char answer[kFirmwareAnswerSize] = {};
    int32_t answerSize = kFirmwareAnswerSize;
    if (store(Vexcam_Ioctl(cameraHandle, kIoctlFirmwareInfo, request, kFirmwareRequestSize, answer, &answerSize)) < 0)
        return {0, 0};
    return versionFromAnswer(answer, sizeof answer);
}

std::pair<int, int> ServiceCamera::versionFromAnswer(const char* answer, size_t size)
{
    // Also keeps the subtraction below from wrapping round, as size_t has no negative values.
    if (size <= size_t(kFirmwareTextOffset))
        return {0, 0};
    const char* text = answer + kFirmwareTextOffset;
    const size_t room = size - kFirmwareTextOffset;
    const size_t length = strnlen(text, room);
    // No terminator was found within the answer, so the text may be cut off.
    if (length == room)
        return {0, 0};
    return parseFirmwareVersion(std::string(text, length));
}

std::pair<int, int> ServiceCamera::parseFirmwareVersion(const std::string& text)
{
    // The pattern "^(\\d{1})[.](\\d+$)": one digit, a point, one or more digits to the end.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() < 3 || !digit(text[0]) || text[1] != '.'
        || !std::all_of(text.begin() + 2, text.end(), digit))
        return {0, 0};
    int64_t minor = 0;
    for (auto it = text.begin() + 2; it != text.end(); ++it) {
        minor = minor * 10 + (*it - '0');
        // Checked after each digit, so minor never exceeds about ten times the int32_t range and
        // the int64_t cannot overflow. "1.008" gives (1, 8): leading zeros vanish.
        if (minor > std::numeric_limits<int32_t>::max())
            return {0, 0};
    }
    return {text[0] - '0', int(minor)};
}

QByteArray ServiceCamera::readBlemishData()
{
    if (!cameraHandle)
        return {};
    int32_t size = 0;
    // No table: nothing further to read.
    if (store(Vexcam_Ioctl(cameraHandle, kIoctlReadDefects, nullptr, 0, nullptr, &size)) < 0 || size <= 0)
        return {};
    // The length comes from the camera: one that cannot be allocated counts as a failed read.
    QByteArray table;
    try {
        table = QByteArray(size, '\0');
    } catch (const std::bad_alloc&) {
        return {};
    }
    // The second call takes the buffer's length in and may change it, so it gets a copy of size.
    int32_t length = size;
    if (store(Vexcam_Ioctl(cameraHandle, kIoctlReadDefects, nullptr, 0, table.data(), &length)) < 0)
        return {};
    return table;
}

bool ServiceCamera::writeBlemishData(const QByteArray& table)
{
    uint8_t record[kDefectRecordSize] = {};
    const int32_t recordSize = kDefectRecordSize;
    // The record carries the table's address, not its bytes, so the table must stay alive and
    // unchanged until the call returns. The 64-bit type fills the eight-byte field whatever the
    // pointer size.
    const uint64_t address = reinterpret_cast<uintptr_t>(table.constData());
    const int32_t length = table.size();
    // Layout: record size at byte 0, address at 8, table length in bytes at 16 and a 1 at byte 20;
    // the other bytes stay zero. memcpy places the fields without alignment demands on record.
    std::memcpy(record, &recordSize, 4);
    std::memcpy(record + 8, &address, 8);
    std::memcpy(record + 16, &length, 4);
    record[20] = 1;
    return store(Vexcam_Ioctl(cameraHandle, kIoctlWriteDefects, record, kDefectRecordSize, nullptr, nullptr)) >= 0;
}

// Simulated outside USB 2.0 camera module: a camera list that tests fill, per camera its
// capability records, function values, capture mode and images, a call log, and every bound name.
#include "optiluxapi.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr uint64_t kResolution = 0;
constexpr uint64_t kPixelType = 1;
constexpr uint64_t kPorts = 0x20000;
constexpr int32_t kPortRecordSize = 12;
constexpr int32_t kWaitTimeout = 258;
constexpr int32_t kAborted = 1281;
constexpr int32_t kNoCamera = 1282;
constexpr int32_t kOccupied = 1042;

struct SimCamera
{
    unsigned char record[kOptiluxListRecordSize];
    bool open = false;
    bool occupied = false;
    int32_t lastError = 0;
    int32_t captureMode = 0;
    uint32_t frameCounter = 0;
    std::map<uint64_t, Bytes> caps;
    std::map<uint64_t, Bytes> values;
    std::map<uint16_t, Bytes> ports;
    uint32_t colourType = 0;
    uint32_t geometry[4] = {};
};

std::mutex g_lock;
std::condition_variable g_wake;
std::vector<SimCamera> g_cameras;
bool g_unstable = false;
int32_t g_listCalls = 0;
int32_t g_lastError = 0;  // for calls beyond the list
std::map<std::string, int32_t> g_failNext;
bool g_hold = false;
uint64_t g_abortGeneration = 0;
int32_t g_paceMs = 0;
// Images handed out, with their pixel bytes.
std::map<unsigned char*, uint32_t> g_imagesOut;
// Given-back image buffers by pixel bytes, reused as a camera driver reuses its transfer buffers.
class SpareImages
{
public:
    ~SpareImages()
    {
        for (const auto& spare : m_buffers)
            std::free(spare.second);
    }
    // A given-back buffer of this size, else a fresh zeroed one; null when memory runs out.
    unsigned char* take(uint32_t size)
    {
        const auto spare = m_buffers.find(size);
        if (spare == m_buffers.end())
            return static_cast<unsigned char*>(std::calloc(kOptiluxImageHeaderSize + size, 1));
        unsigned char* buffer = spare->second;
        m_buffers.erase(spare);
        return buffer;
    }
    void giveBack(uint32_t size, unsigned char* buffer)
    {
        if (m_buffers.size() < kKept)
            m_buffers.emplace(size, buffer);
        else
            std::free(buffer);
    }

private:
    static constexpr size_t kKept = 4;
    std::multimap<uint32_t, unsigned char*> m_buffers;
};
SpareImages g_spareImages;
// Pixel bytes that carry the frame counter: the camera writes the rest by DMA, which costs the
// host nothing, so the simulated module must not either.
constexpr uint32_t kStampBytes = 4096;
std::vector<SimOptiluxCall> g_calls;

void put32(unsigned char* at, uint32_t value) { std::memcpy(at, &value, 4); }
void put16(unsigned char* at, uint16_t value) { std::memcpy(at, &value, 2); }
uint16_t get16(const unsigned char* at)
{
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}
uint32_t get32(const unsigned char* at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

template <typename... Words>
Bytes words16(Words... words)
{
    Bytes bytes;
    for (uint16_t w : {static_cast<uint16_t>(words)...}) {
        bytes.push_back(static_cast<unsigned char>(w & 0xFF));
        bytes.push_back(static_cast<unsigned char>(w >> 8));
    }
    return bytes;
}

template <typename... Words>
Bytes words32(Words... words)
{
    Bytes bytes;
    for (uint32_t w : {static_cast<uint32_t>(words)...}) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(w >> (8 * i)));
    }
    return bytes;
}

Bytes join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What a freshly plugged camera offers: two exposure ranges, gain steps of 1/1000 from 1.0 to
// 10.0, a 12-bit register, a trigger input port 0 and an output port 1, a 2580 x 1944 12-bit
// sensor, cooling with scale 200, and an 8-bit monochrome pixel type.
void fillDefaults(SimCamera& camera)
{
    camera.caps[8] = words32(2, 10, 1000, 10, 1000, 10000000, 100);
    camera.caps[4] = join(words16(0, 1), words32(0, 1000, 10000));
    camera.caps[1024] = words16(0, 4095, 256, 0);
    camera.caps[0x8000] = words32(1, 0, 100, 1);
    camera.values[0x8000] = words32(50);
    camera.caps[kPorts] = words16(2, 0, 0x10, 1, 0x01);
    camera.ports[0] = Bytes(kPortRecordSize, 0);
    camera.ports[1] = Bytes(kPortRecordSize, 0);
    camera.ports[1][0] = 1;
    camera.caps[kResolution] = words16(0, 2580, 1944, 0, 0, 1, 1, 12);
    camera.caps[kPixelType] = words32(0x01080001, 0x01100005);
    camera.values[kPixelType] = words32(0x01080001);
    camera.caps[128] = words16(200, 50);
    camera.caps[0x100000000000ull] = Bytes(64, 0);
    camera.values[0x100000000000ull] = Bytes(64, 0);
    camera.values[1024] = Bytes(32, 0);
}

void logCall(const char* function, int32_t camera, int64_t a = 0, int64_t b = 0, int64_t c = 0,
             int64_t d = 0, void* image = nullptr, void* header = nullptr)
{
    SimOptiluxCall call{};
    std::strncpy(call.function, function, sizeof call.function - 1);
    call.camera = camera;
    call.args[0] = a;
    call.args[1] = b;
    call.args[2] = c;
    call.args[3] = d;
    call.image = image;
    call.header = header;
    // A long-running process keeps only the recent calls.
    if (g_calls.size() >= 10000)
        g_calls.erase(g_calls.begin(), g_calls.begin() + 5000);
    g_calls.push_back(call);
}

SimCamera* cameraAt(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(g_cameras.size()) ? &g_cameras[index] : nullptr;
}

// 0 with the last error set when the call is told to fail or the camera is missing.
bool refuse(const char* function, int32_t index, int32_t missingCode = kNoCamera)
{
    SimCamera* camera = cameraAt(index);
    int32_t& lastError = camera ? camera->lastError : g_lastError;
    const auto failing = g_failNext.find(function);
    if (failing != g_failNext.end()) {
        lastError = failing->second;
        g_failNext.erase(failing);
        return true;
    }
    if (!camera) {
        lastError = missingCode;
        return true;
    }
    return false;
}

int32_t bytesPerSample(uint32_t pixelType) { return ((pixelType >> 16) & 0xFF) > 8 ? 2 : 1; }

} // namespace

extern "C" {

int32_t SimOptilux_AddCamera(uint32_t serial, const char* modelName, uint16_t productId,
                             uint32_t idWord, uint32_t clock)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SimCamera camera{};
    put32(camera.record + 8, serial);
    std::strncpy(reinterpret_cast<char*>(camera.record + 12), modelName, 8);
    put16(camera.record + 20, productId);
    put32(camera.record + 120, idWord);
    put32(camera.record + 152, clock);
    fillDefaults(camera);
    g_cameras.push_back(camera);
    return static_cast<int32_t>(g_cameras.size()) - 1;
}

void SimOptilux_RemoveAll()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_cameras.clear();
    g_unstable = false;
    g_failNext.clear();
    g_hold = false;
    g_paceMs = 0;
    g_calls.clear();
    g_wake.notify_all();
}

void SimOptilux_RemoveCamera(int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (cameraAt(index))
        g_cameras.erase(g_cameras.begin() + index);
}

void SimOptilux_SetRecordBytes(int32_t index, int32_t offset, const void* data, int32_t length)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SimCamera* camera = cameraAt(index);
    if (camera && offset >= 0 && length >= 0 && offset + length <= kOptiluxListRecordSize)
        std::memcpy(camera->record + offset, data, static_cast<std::size_t>(length));
}

void SimOptilux_SetOccupied(int32_t index, int32_t on)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (SimCamera* camera = cameraAt(index))
        camera->occupied = on != 0;
}

void SimOptilux_FailNext(const char* function, int32_t code)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_failNext[function] = code;
}

void SimOptilux_SetCaps(int32_t index, uint64_t id, const void* data, uint32_t length)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SimCamera* camera = cameraAt(index);
    if (!camera)
        return;
    if (length == 0)
        camera->caps.erase(id);
    else
        camera->caps[id].assign(static_cast<const unsigned char*>(data),
                                static_cast<const unsigned char*>(data) + length);
}

void SimOptilux_SetValue(int32_t index, uint64_t id, const void* data, uint32_t length)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (SimCamera* camera = cameraAt(index))
        camera->values[id].assign(static_cast<const unsigned char*>(data),
                                  static_cast<const unsigned char*>(data) + length);
}

uint32_t SimOptilux_GetValue(int32_t index, uint64_t id, void* out, uint32_t length)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SimCamera* camera = cameraAt(index);
    if (!camera)
        return 0;
    const Bytes* value = nullptr;
    if (id == kPorts && out && length >= 2) {
        auto port = camera->ports.find(get16(static_cast<unsigned char*>(out)));
        value = port == camera->ports.end() ? nullptr : &port->second;
    } else {
        auto found = camera->values.find(id);
        value = found == camera->values.end() ? nullptr : &found->second;
    }
    if (!value)
        return 0;
    std::memcpy(out, value->data(), std::min<std::size_t>(length, value->size()));
    return static_cast<uint32_t>(value->size());
}

void SimOptilux_SetImageHeader(int32_t index, uint32_t colourType, uint32_t x, uint32_t y,
                               uint32_t width, uint32_t height)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (SimCamera* camera = cameraAt(index)) {
        camera->colourType = colourType;
        camera->geometry[0] = x;
        camera->geometry[1] = y;
        camera->geometry[2] = width;
        camera->geometry[3] = height;
    }
}

void SimOptilux_HoldImages(int32_t on)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_hold = on != 0;
    g_wake.notify_all();
}

void SimOptilux_SetImagePace(int32_t milliseconds)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_paceMs = milliseconds;
}

int32_t SimOptilux_ImagesOut()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return static_cast<int32_t>(g_imagesOut.size());
}

int32_t SimOptilux_CallCount()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return static_cast<int32_t>(g_calls.size());
}

int32_t SimOptilux_GetCall(int32_t i, SimOptiluxCall* out)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (i < 0 || i >= static_cast<int32_t>(g_calls.size()) || !out)
        return 0;
    *out = g_calls[i];
    return 1;
}

void SimOptilux_ClearCalls()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_calls.clear();
}

void SimOptilux_SetListUnstable(int32_t on)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_unstable = on != 0;
}

int32_t Optilux_GetCameraListEx(void* list, int32_t entries)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_GetCameraListEx", -1, entries, list != nullptr);
    const int32_t available = static_cast<int32_t>(g_cameras.size()) + (g_unstable ? ++g_listCalls : 0);
    if (!list)
        return available;
    const int32_t count = entries < available ? entries : available;
    auto* out = static_cast<unsigned char*>(list);
    for (int32_t i = 0; i < count; ++i) {
        if (i < static_cast<int32_t>(g_cameras.size()))
            std::memcpy(out + i * kOptiluxListRecordSize, g_cameras[i].record, kOptiluxListRecordSize);
        else
            std::memset(out + i * kOptiluxListRecordSize, 0, kOptiluxListRecordSize);
    }
    return g_unstable ? available + 1 : count;
}

int32_t Optilux_GetLastError(int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SimCamera* camera = cameraAt(index);
    return camera ? camera->lastError : g_lastError;
}

uint32_t Optilux_GetDllVersion(char* text, uint16_t length, uint16_t* build, void*)
{
    if (text && length > 0)
        std::strncpy(text, "2.1.0", length);
    if (build)
        *build = 7;
    return 0x00020001;
}

uint32_t Optilux_GetDrvVersion(char* text, uint16_t length, uint16_t* build, void*)
{
    if (text && length > 0)
        std::strncpy(text, "1.3.0", length);
    if (build)
        *build = 4;
    return 0x00010003;
}

int32_t Optilux_InitCamera(int32_t index, uint32_t serial, int32_t a, int32_t b, int32_t c)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_InitCamera", index, serial, a, b, c);
    if (refuse("Optilux_InitCamera", index))
        return 0;
    SimCamera& camera = g_cameras[index];
    if (camera.occupied) {
        camera.lastError = kOccupied;
        return 0;
    }
    camera.open = true;
    camera.lastError = 0;
    return 1;
}

int32_t Optilux_FreeCamera(int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_FreeCamera", index);
    if (refuse("Optilux_FreeCamera", index))
        return 0;
    g_cameras[index].open = false;
    return 1;
}

#ifndef OPTILUX_WITHOUT_HEARTBEAT
int32_t Optilux_HeartBeatCfg(uint32_t what, uint32_t* value, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_HeartBeatCfg", index, what, value ? *value : -1);
    return refuse("Optilux_HeartBeatCfg", index) ? 0 : 1;
}
#endif

int32_t Optilux_GetFunctionCaps(uint64_t id, void* buffer, uint32_t* size, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_GetFunctionCaps", index, static_cast<int64_t>(id), size ? *size : -1);
    if (refuse("Optilux_GetFunctionCaps", index) || !size)
        return 0;
    SimCamera& camera = g_cameras[index];
    const auto caps = camera.caps.find(id);
    if (caps == camera.caps.end()) {
        camera.lastError = 1;
        return 0;
    }
    const uint32_t length = static_cast<uint32_t>(caps->second.size());
    if (buffer) {
        if (*size < length) {
            camera.lastError = 2;
            return 0;
        }
        std::memcpy(buffer, caps->second.data(), length);
    }
    *size = length;
    return 1;
}

int32_t Optilux_GetFunction(uint64_t id, void* buffer, uint32_t* size, const void* parameter,
                            uint32_t parameterSize, int32_t, int32_t, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    int64_t port = -1;
    if (id == kPorts && parameter && parameterSize >= 2)
        port = get16(static_cast<const unsigned char*>(parameter));
    logCall("Optilux_GetFunction", index, static_cast<int64_t>(id), size ? *size : -1, port);
    if (refuse("Optilux_GetFunction", index) || !buffer || !size)
        return 0;
    SimCamera& camera = g_cameras[index];
    const Bytes* value = nullptr;
    if (id == kPorts) {
        const auto found = camera.ports.find(static_cast<uint16_t>(port));
        value = found == camera.ports.end() ? nullptr : &found->second;
    } else {
        const auto found = camera.values.find(id);
        value = found == camera.values.end() ? nullptr : &found->second;
    }
    if (!value) {
        camera.lastError = 1;
        return 0;
    }
    const uint32_t length = std::min<uint32_t>(*size, static_cast<uint32_t>(value->size()));
    std::memcpy(buffer, value->data(), length);
    *size = length;
    return 1;
}

int32_t Optilux_SetFunction(uint64_t id, const void* buffer, uint32_t size, int32_t, int32_t,
                            int32_t, int32_t, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    int64_t first[2] = {};
    if (bytes && size >= 4) {
        first[0] = get16(bytes);
        first[1] = get16(bytes + 2);
    }
    logCall("Optilux_SetFunction", index, static_cast<int64_t>(id), size, first[0], first[1]);
    if (refuse("Optilux_SetFunction", index) || !bytes)
        return 0;
    SimCamera& camera = g_cameras[index];
    if (id == kPorts) {
        Bytes& record = camera.ports[get16(bytes)];
        record.assign(bytes, bytes + std::min<uint32_t>(size, kPortRecordSize));
        record.resize(kPortRecordSize, 0);
    } else {
        camera.values[id].assign(bytes, bytes + size);
    }
    return 1;
}

int32_t Optilux_GetImage(void** image, void** header, uint32_t size, int32_t index,
                         int32_t timeoutMs, int32_t a)
{
    std::unique_lock<std::mutex> guard(g_lock);
    logCall("Optilux_GetImage", index, size, timeoutMs, a);
    if (refuse("Optilux_GetImage", index, kAborted) || !image || !header)
        return 0;
    const uint64_t generation = g_abortGeneration;
    const auto released = [&] { return !g_hold || g_abortGeneration != generation; };
    if (timeoutMs < 0)
        g_wake.wait(guard, released);
    else
        g_wake.wait_for(guard, std::chrono::milliseconds(timeoutMs), released);
    if (g_paceMs > 0)
        g_wake.wait_for(guard, std::chrono::milliseconds(g_paceMs),
                        [&] { return g_abortGeneration != generation; });
    SimCamera* camera = cameraAt(index);
    if (!camera)
        return 0;
    if (g_abortGeneration != generation) {
        camera->lastError = kAborted;
        return 0;
    }
    if (g_hold) {
        camera->lastError = kWaitTimeout;
        return 0;
    }
    unsigned char* buffer = g_spareImages.take(size);
    if (!buffer)
        return 0;
    std::memset(buffer, 0, kOptiluxImageHeaderSize);
    const uint32_t pixelType = get32(camera->values[kPixelType].data());
    const Bytes& resolution = camera->values[kResolution];
    uint32_t geometry[4] = {0, 0, get16(camera->caps[kResolution].data() + 2), 0};
    if (resolution.size() >= 8) {
        geometry[0] = get16(resolution.data());
        geometry[1] = get16(resolution.data() + 2);
        geometry[2] = get16(resolution.data() + 4);
    }
    const uint32_t rowBytes = geometry[2] * bytesPerSample(pixelType);
    geometry[3] = rowBytes ? size / rowBytes : 0;
    if (camera->geometry[2] != 0)
        std::memcpy(geometry, camera->geometry, sizeof geometry);
    put32(buffer + 20, camera->colourType ? camera->colourType : pixelType);
    for (int i = 0; i < 4; ++i)
        put32(buffer + 24 + 4 * i, geometry[i]);
    ++camera->frameCounter;
    std::memset(buffer + kOptiluxImageHeaderSize, static_cast<int>(camera->frameCounter & 0xFF),
                std::min(size, kStampBytes));
    g_imagesOut.emplace(buffer, size);
    *header = buffer;
    *image = buffer + kOptiluxImageHeaderSize;
    g_calls.back().image = *image;
    g_calls.back().header = *header;
    return 1;
}

int32_t Optilux_ReleaseImage(void* image, void* header, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_ReleaseImage", index, 0, 0, 0, 0, image, header);
    auto* buffer = static_cast<unsigned char*>(header);
    const auto out = g_imagesOut.find(buffer);
    if (out == g_imagesOut.end())
        return 1;
    g_spareImages.giveBack(out->second, buffer);
    g_imagesOut.erase(out);
    return 1;
}

int32_t Optilux_AbortGetImage(int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_AbortGetImage", index);
    if (refuse("Optilux_AbortGetImage", index))
        return 0;
    ++g_abortGeneration;
    g_wake.notify_all();
    return 1;
}

int32_t Optilux_SetCaptureMode(int32_t mode, int32_t a, int32_t index, int32_t b, int32_t c)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_SetCaptureMode", index, mode, a, b, c);
    if (refuse("Optilux_SetCaptureMode", index))
        return 0;
    g_cameras[index].captureMode = mode;
    return 1;
}

int32_t Optilux_GetCaptureMode(int32_t* mode, int32_t* flag, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_GetCaptureMode", index, mode ? *mode : -1);
    if (refuse("Optilux_GetCaptureMode", index) || !mode)
        return 0;
    *mode = g_cameras[index].captureMode;
    if (flag)
        *flag = 0;
    return 1;
}

int32_t Optilux_GetCameraResolutionInfo(void* record, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_GetCameraResolutionInfo", index);
    return refuse("Optilux_GetCameraResolutionInfo", index) || !record ? 0 : 1;
}

int32_t Optilux_SetExposureTime(uint32_t* exposure, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_SetExposureTime", index, exposure ? *exposure : -1);
    return refuse("Optilux_SetExposureTime", index) || !exposure ? 0 : 1;
}

int32_t Optilux_SetGain(uint32_t* gain, int32_t bits, int32_t index)
{
    std::lock_guard<std::mutex> guard(g_lock);
    logCall("Optilux_SetGain", index, gain ? *gain : -1, bits);
    return refuse("Optilux_SetGain", index) || !gain ? 0 : 1;
}

int32_t IsNoError(int32_t code) { return code == 0 ? 1 : 0; }

// Names the SDK binds but never calls.
#define OPTILUX_UNUSED(name) int32_t name() { return 0; }
OPTILUX_UNUSED(Optilux_GetErrorString)
OPTILUX_UNUSED(Optilux_GetCameraList)
OPTILUX_UNUSED(Optilux_GetCameraVersion)
OPTILUX_UNUSED(Optilux_GetCameraStatus)
OPTILUX_UNUSED(Optilux_GetCameraCfg)
OPTILUX_UNUSED(Optilux_InitCameraEx)
OPTILUX_UNUSED(Optilux_InitCameraExS)
OPTILUX_UNUSED(Optilux_GetCameraFunctions)
OPTILUX_UNUSED(Optilux_GetCameraFunctionsEx)
OPTILUX_UNUSED(Optilux_GetImage_SP)
OPTILUX_UNUSED(Optilux_TriggerImage)
OPTILUX_UNUSED(Optilux_SetDeviceNotifyMsg)
OPTILUX_UNUSED(Optilux_ClearDeviceNotifyMsg)
OPTILUX_UNUSED(Optilux_SetEventNotification)
OPTILUX_UNUSED(Optilux_GetEventNotification)
OPTILUX_UNUSED(Optilux_SetCameraResolution)
OPTILUX_UNUSED(Optilux_GetCameraResolution)
OPTILUX_UNUSED(Optilux_GetExposureTime)
OPTILUX_UNUSED(Optilux_GetGain)
OPTILUX_UNUSED(Optilux_SetStandardRes)
OPTILUX_UNUSED(Optilux_GetStandardRes)
OPTILUX_UNUSED(Optilux_GetStandardResCaps)
OPTILUX_UNUSED(Optilux_SetStandardRes2)
OPTILUX_UNUSED(Optilux_GetStandardRes2)
OPTILUX_UNUSED(Optilux_GetStandardRes2Caps)
OPTILUX_UNUSED(Optilux_SetSleepMode)
OPTILUX_UNUSED(Optilux_GetSleepMode)
OPTILUX_UNUSED(Optilux_GetSleepModeCaps)
OPTILUX_UNUSED(Optilux_SetPixelType)
OPTILUX_UNUSED(Optilux_GetPixelType)
OPTILUX_UNUSED(Optilux_SetFramerateLimit)
OPTILUX_UNUSED(Optilux_GetFramerateLimit)
#ifndef OPTILUX_WITHOUT_SELECTLUT
OPTILUX_UNUSED(Optilux_SelectLUT)
#endif
OPTILUX_UNUSED(Optilux_WriteLUT)
OPTILUX_UNUSED(Optilux_SaveCameraSettingsToFile)
OPTILUX_UNUSED(Optilux_SaveCameraSettingsToFileEx)
OPTILUX_UNUSED(Optilux_LoadCameraSettingsFromFile)

}

// A scripted stand-in for the SDK module: every one of the 38 names, a call log, and steering
// functions (FakeSdk_*) reached by tests through dlopen(..., RTLD_NOLOAD).
#include "Vexcam.h"
#include "fakeparams.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
// Guards the call log, the frame and the hold flag; the scripted parameters have their own mutex,
// and the two are not held together. It is not recursive and logCall takes it, so a function must
// let it go before it logs.
std::mutex g_mutex;
std::string g_log;

// Returns 0 so that an entry point can log and report success in one expression. The format
// attribute lets the compiler check the arguments against the format.
__attribute__((format(printf, 1, 2))) int32_t logCall(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    // Formatting needs no lock, and a line over 511 characters is cut.
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log += line;
    g_log += '\n';
    return 0;
}
// The scripted camera: one listed camera, frames of a shape and output format at a pace.
struct Camera
{
    int cameras = 1;
    int width = 160, height = 120, format = 2;
    int paceMs = 2;
    // Handed back by Vexcam_Init and Vexcam_StartAcquisition after they have done their work, so a
    // scripted failure still leaves their effects behind.
    int32_t initResult = 0, startResult = 0;
    std::vector<uint8_t> pixels;
    DeviceEventCallback callback = nullptr;
    void* context = nullptr;
    std::atomic<bool> aborted{false};
    std::atomic<int> imagesOut{0};
    // Pixels the ramp moves by from one image to the next (0: every image the same).
    std::atomic<int> motion{0};
    // While held, Vexcam_GetImage waits until the images are let go or the acquisition aborts.
    bool held = false;
    // Waited on with g_mutex; a change of held or aborted must be followed by a notify, or a
    // waiting Vexcam_GetImage sleeps on.
    std::condition_variable release;
};
Camera g_camera;
std::vector<std::string> g_guids;
// Made-up addresses that are compared and not dereferenced. Two distinct values let the parameter
// reads tell a camera handle from an image handle.
void* const kCamera = reinterpret_cast<void*>(0x1000);
void* const kImage = reinterpret_cast<void*>(0x2000);

// Format 2 takes three bytes a pixel, 4 takes one and others two, so the default 160 x 120 frame
// in format 2 is 57600 bytes.
int bytesPerPixel(int format) { return format == 2 ? 3 : format == 4 ? 1 : 2; }

// First pixel pure red, the rest a ramp, so colour order and copies show; a moving ramp starts
// `shift` pixels on.
void makeFrame(size_t shift = 0)
{
    const size_t bytes = size_t(g_camera.width) * size_t(g_camera.height) * size_t(bytesPerPixel(g_camera.format));
    g_camera.pixels.resize(bytes);
    // The shift counts pixels and the ramp counts bytes: shift 1 in format 2 starts 3 bytes on, so
    // byte 0 becomes 3 * 7 = 21. Values wrap at 256, so byte 37 of an unshifted ramp is 259 - 256
    // = 3.
    const size_t start = shift * size_t(bytesPerPixel(g_camera.format));
    for (size_t i = 0; i < bytes; ++i)
        g_camera.pixels[i] = uint8_t((i + start) * 7);
    // Shifted frames keep the plain ramp, and the size check covers a frame with no pixels.
    if (shift == 0 && g_camera.format == 2 && bytes >= 3) {
        g_camera.pixels[0] = 255;
        g_camera.pixels[1] = 0;
        g_camera.pixels[2] = 0;
    }
}
} // namespace

#define FAKE_API extern "C" __attribute__((visibility("default")))

FAKE_API const char* FakeSdk_CallLog()
{
    // The copy keeps the returned pointer valid after the lock is let go, until the same thread
    // asks again.
    thread_local std::string copy;
    std::lock_guard<std::mutex> lock(g_mutex);
    copy = g_log;
    return copy.c_str();
}

FAKE_API void FakeSdk_ClearLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log.clear();
}

FAKE_API void FakeSdk_SetCamera(int cameras, int width, int height, int format, int paceMs)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_camera.cameras = cameras;
    g_camera.width = width;
    g_camera.height = height;
    g_camera.format = format;
    g_camera.paceMs = paceMs;
    // The old frame may still be copied by a caller; it stays alive with the module.
    static std::vector<std::vector<uint8_t>> retired;
    // Moving the vector keeps its buffer where it is, so a pixel pointer handed out earlier stays
    // valid, and makeFrame then fills a new buffer. The list only grows.
    retired.push_back(std::move(g_camera.pixels));
    makeFrame();
}

// The identifiers Vexcam_FindCameras lists, in order (none: the default list).
FAKE_API void FakeSdk_SetCameraIds(const char* const* ids, int count)
{
    // A null list or a count of 0 or less empties g_guids, which brings the default list back.
    g_guids.assign(ids, ids + (ids && count > 0 ? count : 0));
}

FAKE_API void FakeSdk_SetMotion(int pixelsPerImage) { g_camera.motion = pixelsPerImage; }

FAKE_API void FakeSdk_SetResults(int32_t init, int32_t start)
{
    g_camera.initResult = init;
    g_camera.startResult = start;
}

FAKE_API void FakeSdk_DeviceEvent(const char* guid, int32_t event)
{
    char id[128] = {};
    // The callback gets a local copy of the identifier, cut to 127 characters, which is gone once
    // this call returns.
    snprintf(id, sizeof id, "%s", guid);
    // Runs on the caller's thread with no lock held, so the callback may itself call SDK functions
    // that lock.
    if (g_camera.callback)
        g_camera.callback(id, event, g_camera.context);
}

// Counts from the loading of the module; starting an acquisition or clearing the log does not
// reset it.
FAKE_API int FakeSdk_ImagesOut() { return g_camera.imagesOut; }

FAKE_API void FakeSdk_HoldImages(bool held)
{
    {
        // Changed under the mutex that the waiter holds while it tests the flag, so the notify
        // below cannot fall between its test and its sleep.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_camera.held = held;
    }
    g_camera.release.notify_all();
}

// A scripted parameter: `count` current values, one minimum and one maximum for every element.
FAKE_API void FakeSdk_SetParameter(uint32_t id, const double* current, int count, double minimum, double maximum)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    fakesdk::Parameter& p = s.parameters[id];
    // Scripting a removed parameter brings it back; values refused earlier stay refused.
    p.available = true;
    p.current.assign(current, current + (current && count > 0 ? count : 0));
    // Without current values one limit is still stored, so limit queries answer while a read of
    // the current value finds nothing.
    p.minimum.assign(p.current.empty() ? 1 : p.current.size(), minimum);
    p.maximum.assign(p.current.empty() ? 1 : p.current.size(), maximum);
}

// The camera lacks the parameter: HasParameter fails, reads and sets fail.
FAKE_API void FakeSdk_RemoveParameter(uint32_t id)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Creates the entry if needed, since an id that is not in the table counts as present. Stored
    // values are kept.
    s.parameters[id].available = false;
}

FAKE_API void FakeSdk_RefuseValue(uint32_t id, double value)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An id not scripted before gets an entry without values: reads find nothing in it until a set
    // with another value stores one.
    s.parameters[id].refused.push_back(value);
}

FAKE_API void FakeSdk_SetCameraName(const char* name)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Null or empty removes the scripted name, and Vexcam_GetStringParameter then leaves the text
    // untouched.
    s.cameraName = name ? name : "";
}

// The next job of a kind reports these progress values, one per status read, then ends with
// the final state and result.
FAKE_API void FakeSdk_ScriptJob(int kind, const int* progress, int count, int finalState, int result)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The script stays in the table and each start copies it, so later jobs of the kind replay it
    // and a job already running is not changed.
    fakesdk::Job& job = s.scripts[kind];
    job.progress.assign(progress, progress + (progress && count > 0 ? count : 0));
    job.finalState = finalState;
    job.result = result;
}

// Reference data of a kind (1 black, 2 white, others as the SDK numbers them).
FAKE_API void FakeSdk_SetReference(int kind, const uint8_t* bytes, int size)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.references[kind].assign(bytes, bytes + (bytes && size > 0 ? size : 0));
}

FAKE_API int FakeSdk_Reference(int kind, uint8_t* bytes, int size)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Copies what fits but returns the full stored size: with 10 bytes stored and room for 4, it
    // copies 4 and returns 10. A null buffer just asks for the size.
    const std::vector<uint8_t>& data = s.references[kind];
    if (bytes)
        memcpy(bytes, data.data(), data.size() < size_t(size) ? data.size() : size_t(size));
    return int(data.size());
}

FAKE_API void FakeSdk_SetIoctlResult(uint32_t code, int32_t result)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Codes that jobIoctl deals with are answered before this table is looked at, so a result set
    // for one of them has no effect.
    s.ioctlResults[code] = result;
}

// Image modes, six ints each: width, height, low and high bits, preferred acquisition mode, scan.
FAKE_API void FakeSdk_SetImageModes(const int* rows, int count)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.modes.clear();
    // Null rows leave no modes at all, and the mode parameters then behave like unscripted ones.
    for (int i = 0; rows && i < count; ++i) {
        const int* r = rows + 6 * i;
        s.modes.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
    }
    // Both indexes go back to 0 because the old ones may lie past the end of the new list.
    s.virtualIndex = 0;
    s.modeIndex = 0;
}

// Regions of this width and height are refused; every other region is accepted.
FAKE_API void FakeSdk_RefuseRegion(int width, int height)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only the size is compared, so the region is refused at every position.
    s.refusedRegions.emplace_back(width, height);
}

// The allowed values that Vexcam_GetParameterSpec lists for a parameter.
FAKE_API void FakeSdk_SetParameterSpec(uint32_t id, const int32_t* values, int count)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.specs[id].assign(values, values + (values && count > 0 ? count : 0));
}

// Per-element limits of a scripted array parameter (a region's minimum and maximum, say).
FAKE_API void FakeSdk_SetParameterLimits(uint32_t id, const double* minimum, const double* maximum, int count)
{
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    fakesdk::Parameter& p = s.parameters[id];
    p.minimum.assign(minimum, minimum + count);
    p.maximum.assign(maximum, maximum + count);
    // Grows the current values with zeros so that there is one for each limit; a longer array
    // keeps its length.
    if (p.current.size() < size_t(count))
        p.current.resize(size_t(count));
}

// Every set with the parameter's name and values ("ParameterIdImageCaptureGain = 1"), one a line.
FAKE_API const char* FakeSdk_NamedLog()
{
    // A copy for each thread, as in FakeSdk_CallLog. FakeSdk_ClearLog does not empty this log.
    thread_local std::string copy;
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    copy = s.named;
    return copy.c_str();
}

FAKE_API int32_t Vexcam_GetVersion(char* buffer, int32_t length)
{
    // A short buffer gets a cut but terminated text: length 5 gives "fake".
    if (buffer && length > 0)
        snprintf(buffer, static_cast<size_t>(length), "fake 1.0");
    return logCall("Vexcam_GetVersion %d", length);
}
// A program run by a test (the host tool) cannot call FakeSdk_*: FAKESDK_IMAGE_MODES scripts its
// image modes as FakeSdk_SetImageModes would, six numbers a mode ("2592,1944,24,24,0,1;...").
void scriptModesFromEnvironment()
{
    const char* text = getenv("FAKESDK_IMAGE_MODES");
    if (!text || !*text)
        return;
    std::vector<int> rows;
    // strtol leaves end on the character after the number, and one character of whatever kind is
    // skipped as the separator. At the end of the text, text becomes end and the loop stops.
    for (char* end = nullptr; *text; text = *end ? end + 1 : end) {
        rows.push_back(int(strtol(text, &end, 10)));
        // No number where one was expected: the whole text is dropped and the modes stay as they
        // were.
        if (end == text)
            return;
    }
    // The division drops an incomplete last mode: 13 numbers make two modes.
    FakeSdk_SetImageModes(rows.data(), int(rows.size() / 6));
}

FAKE_API int32_t Vexcam_Init(DeviceEventCallback callback, void* context)
{
    // Runs at each Init, so when the variable holds modes they replace those set through
    // FakeSdk_SetImageModes before.
    scriptModesFromEnvironment();
    g_camera.callback = callback;
    g_camera.context = context;
    logCall("Vexcam_Init");
    return g_camera.initResult;
}
FAKE_API int32_t Vexcam_Exit(void) { return logCall("Vexcam_Exit"); }
// Lists the scripted identifiers, else one extra identifier before the cameras (the bridge
// leaves the first one out unless verbose).
FAKE_API int32_t Vexcam_FindCameras(char (*list)[128], int32_t* count, const char*)
{
    if (list && count) {
        std::vector<std::string> ids = g_guids;
        // One camera gives "fake-first" and "fake-camera-1", two entries in all; with no cameras
        // the list is empty, without even the extra one.
        for (int i = 0; g_guids.empty() && i <= g_camera.cameras && g_camera.cameras > 0; ++i)
            ids.push_back(i == 0 ? "fake-first" : "fake-camera-" + std::to_string(i));
        *count = *count < int32_t(ids.size()) ? *count : int32_t(ids.size());
        for (int i = 0; i < *count; ++i)
            snprintf(list[i], 128, "%s", ids[size_t(i)].c_str());
    }
    return logCall("Vexcam_FindCameras");
}
FAKE_API int32_t Vexcam_OpenCamera(const char* guid, Vexcam_CameraHandle* camera)
{
    // Whatever the identifier, the same handle comes back.
    if (camera)
        *camera = kCamera;
    return logCall("Vexcam_OpenCamera %s", guid ? guid : "(null)");
}
FAKE_API int32_t Vexcam_CloseCamera(Vexcam_CameraHandle) { return logCall("Vexcam_CloseCamera"); }
FAKE_API int32_t Vexcam_StartAcquisition(Vexcam_CameraHandle, int32_t mode)
{
    // Without this, Vexcam_GetImage would go on failing after an earlier abort.
    g_camera.aborted = false;
    logCall("Vexcam_StartAcquisition %d", mode);
    return g_camera.startResult;
}
FAKE_API int32_t Vexcam_AbortAcquisition(Vexcam_CameraHandle)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_camera.aborted = true;
    }
    // Wakes a Vexcam_GetImage that waits for held images, so an abort ends the wait even while
    // they stay held.
    g_camera.release.notify_all();
    return logCall("Vexcam_AbortAcquisition");
}
FAKE_API int32_t Vexcam_HasParameter(Vexcam_Handle, uint32_t id)
{
    logCall("Vexcam_HasParameter 0x%x", id);
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.parameters.find(id);
    // Only an explicitly removed parameter is missing; ids that were not scripted count as
    // present.
    return it != s.parameters.end() && !it->second.available ? -1 : 0;
}
// Without a values array only the number of listed values is answered; unscripted ids list none.
FAKE_API int32_t Vexcam_GetParameterSpec(Vexcam_Handle, uint32_t id, int32_t*, int32_t*, int32_t*, int32_t* values,
                                         int32_t* count, int32_t*)
{
    logCall("Vexcam_GetParameterSpec 0x%x", id);
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.specs.find(id);
    // With nowhere to put the count, only a parameter without a scripted list succeeds.
    if (!count)
        return it == s.specs.end() ? 0 : -1;
    const int32_t listed = it == s.specs.end() ? 0 : int32_t(it->second.size());
    if (values && listed > 0) {
        // Too little room fails with count and values unchanged: three listed values do not go
        // into room for two.
        if (*count < listed)
            return -1;
        memcpy(values, it->second.data(), size_t(listed) * sizeof(int32_t));
    }
    *count = listed;
    return 0;
}
FAKE_API int32_t Vexcam_GetIntParameter(Vexcam_Handle handle, uint32_t id, int32_t* values, int32_t count,
                                        int32_t query)
{
    int32_t result = 0;
    // The sources are tried in order: image modes, the parameter table, removed parameters, then
    // the built-in answers. A failed mode read returns its status without a line in the log.
    if (handle == kCamera && fakesdk::readImageMode(id, query, values, count, &result))
        return result < 0 ? result : logCall("Vexcam_GetIntParameter 0x%x %d", id, query);
    // The table holds doubles, so values pass through a buffer and lose their fraction: 2.9 reads
    // as 2.
    std::vector<double> scripted(count > 0 ? size_t(count) : 0);
    if (handle == kCamera && values && fakesdk::readParameter(id, query, scripted.data(), count)) {
        for (int32_t i = 0; i < count; ++i)
            values[i] = int32_t(scripted[size_t(i)]);
        return logCall("Vexcam_GetIntParameter 0x%x %d", id, query);
    }
    // logCall returns 0, so this logs the call and returns -1.
    if (handle == kCamera && fakesdk::removed(id))
        return logCall("Vexcam_GetIntParameter 0x%x %d", id, query) - 1;
    // Unscripted, the region's limits are the frame: from (0, 0) up to its full size.
    if (handle == kCamera && values && count >= 4 && id == ParameterIdImageCaptureRoi && query != 0) {
        {
            // The inner block ends the lock before logCall takes the same mutex.
            std::lock_guard<std::mutex> lock(g_mutex);
            values[0] = values[1] = 0;
            values[2] = query == 2 ? g_camera.width : 1;
            values[3] = query == 2 ? g_camera.height : 1;
        }
        return logCall("Vexcam_GetIntParameter 0x%x %d", id, query);
    }
    // Reads on an image succeed without a log line. Size and format come from the camera's present
    // settings, and an id not listed here leaves the values untouched.
    if (handle == kImage && values && count > 0) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (id == ParameterIdImageCaptureExposureTimeUsec)
            values[0] = 2500;
        else if (id == ParameterIdImageModeSize && count >= 2) {
            values[0] = g_camera.width;
            values[1] = g_camera.height;
        } else if (id == ParameterIdImageProcessingOutputFormat)
            values[0] = g_camera.format;
        return 0;
    }
    // Succeeds without writing a value, so the caller sees what it had put there.
    return logCall("Vexcam_GetIntParameter");
}
FAKE_API int32_t Vexcam_GetDoubleParameter(Vexcam_Handle handle, uint32_t id, double* values, int32_t count,
                                           int32_t query)
{
    if (handle == kCamera && values && fakesdk::readParameter(id, query, values, count))
        return logCall("Vexcam_GetDoubleParameter 0x%x %d", id, query);
    if (handle == kCamera && fakesdk::removed(id))
        return logCall("Vexcam_GetDoubleParameter 0x%x %d", id, query) - 1;
    if (handle == kImage && values && count > 0) {
        // Every id but the gain reads 1.0.
        values[0] = id == ParameterIdImageCaptureGain ? 2.0 : 1.0;
        return 0;
    }
    return logCall("Vexcam_GetDoubleParameter");
}
FAKE_API int32_t Vexcam_GetStringParameter(Vexcam_Handle, uint32_t id, char* text, int32_t size)
{
    if (id == ParameterIdGlobalSettingsCameraName && text && size > 0) {
        fakesdk::State& s = fakesdk::state();
        std::lock_guard<std::mutex> lock(s.mutex);
        // A scripted name is returned without a log line; otherwise the call is logged and
        // succeeds with the text unchanged.
        if (!s.cameraName.empty()) {
            snprintf(text, size_t(size), "%s", s.cameraName.c_str());
            return 0;
        }
    }
    return logCall("Vexcam_GetStringParameter");
}
// A refused or unavailable scripted parameter fails the set; the call is logged either way.
int32_t scriptedSet(uint32_t id, const double* values, int32_t count)
{
    // writeParameter returns 1 for an unscripted id, which counts as success here; only its -1
    // fails the set.
    return fakesdk::writeParameter(id, values, count) < 0 ? -1 : 0;
}

FAKE_API int32_t Vexcam_SetIntParameter(Vexcam_CameraHandle, uint32_t id, int32_t value)
{
    logCall("Vexcam_SetIntParameter 0x%x %d", id, value);
    int32_t result = 0;
    if (fakesdk::writeImageMode(id, &value, 1, &result)) {
        const double named = value;
        // writeImageMode does not write the named log but writeParameter does, so this call gives
        // both paths one line for each set.
        fakesdk::logSet(id, &named, 1);
        return result;
    }
    const double scripted = value;
    return scriptedSet(id, &scripted, 1);
}
FAKE_API int32_t Vexcam_SetDoubleParameter(Vexcam_CameraHandle, uint32_t id, double value)
{
    uint64_t bits;
    // The raw bits go into the log, so a test can compare the exact double: 1.0 shows as
    // 3ff0000000000000.
    memcpy(&bits, &value, sizeof bits);
    logCall("Vexcam_SetDoubleParameter 0x%x %016llx", id, static_cast<unsigned long long>(bits));
    return scriptedSet(id, &value, 1);
}
FAKE_API int32_t Vexcam_SetIntParameterArray(Vexcam_Handle, uint32_t id, const int32_t* values, int32_t count)
{
    logCall("Vexcam_SetIntParameterArray");
    if (!values || count <= 0)
        return -1;
    const std::vector<double> scripted(values, values + count);
    int32_t result = 0;
    // A refused region ends here with -1, while an accepted one goes on to scriptedSet, which logs
    // and stores it.
    if (fakesdk::writeImageMode(id, values, count, &result)) {
        fakesdk::logSet(id, scripted.data(), count);
        return result;
    }
    return scriptedSet(id, scripted.data(), count);
}
FAKE_API int32_t Vexcam_SetDoubleParameterArray(Vexcam_Handle, uint32_t id, const double* values, int32_t count)
{
    logCall("Vexcam_SetDoubleParameterArray");
    if (!values || count <= 0)
        return -1;
    return scriptedSet(id, values, count);
}
FAKE_API int32_t Vexcam_SetStringParameter(Vexcam_CameraHandle, uint32_t, const char* text)
{
    return logCall("Vexcam_SetStringParameter %s", text ? text : "(null)");
}
FAKE_API int32_t Vexcam_WaitForCameraEvent(Vexcam_CameraHandle, int32_t*, int32_t, int32_t*, int32_t*)
{
    return logCall("Vexcam_WaitForCameraEvent");
}
// Waits for the pace; an aborted acquisition hands out nothing.
FAKE_API int32_t Vexcam_GetImage(Vexcam_CameraHandle camera, Vexcam_ImageHandle* image, void** pixels, int32_t)
{
    // Both outputs are cleared first, so the failing returns below leave null pointers rather than
    // those of an earlier image.
    if (image)
        *image = nullptr;
    if (pixels)
        *pixels = nullptr;
    if (camera != kCamera || !image || !pixels)
        return logCall("Vexcam_GetImage");
    // Sleeps before locking, so other calls are not held up for the length of the pace.
    std::this_thread::sleep_for(std::chrono::milliseconds(g_camera.paceMs));
    std::unique_lock<std::mutex> lock(g_mutex);
    // The wait gives up g_mutex while it sleeps, which lets FakeSdk_HoldImages and
    // Vexcam_AbortAcquisition change the flags.
    g_camera.release.wait(lock, [] { return !g_camera.held || g_camera.aborted; });
    if (g_camera.aborted)
        return -1;
    // The caller has released the previous image before it asks for the next one.
    if (g_camera.pixels.empty() || g_camera.motion)
        makeFrame(size_t(g_camera.motion) * size_t(g_camera.imagesOut));
    *image = kImage;
    *pixels = g_camera.pixels.data();
    // Counted after the frame is made, so the first image has shift 0; with motion 4 the third one
    // starts 4 * 2 = 8 pixels on.
    ++g_camera.imagesOut;
    return 0;
}
FAKE_API int32_t Vexcam_ReleaseImage(Vexcam_ImageHandle image)
{
    // Ordinary releases are not logged; another handle, null included, leaves a line in the log.
    if (image == kImage)
        return 0;
    return logCall("Vexcam_ReleaseImage");
}
FAKE_API int32_t Vexcam_GetReferenceData(Vexcam_CameraHandle, int32_t kind, void* buffer, int32_t* size)
{
    logCall("Vexcam_GetReferenceData %d", kind);
    if (!size)
        return -1;
    const int stored = FakeSdk_Reference(kind, nullptr, 0);
    // A buffer that is too small fails before anything is copied and leaves size as it was.
    if (buffer && *size < stored)
        return -1;
    if (buffer)
        FakeSdk_Reference(kind, static_cast<uint8_t*>(buffer), stored);
    *size = stored;
    return 0;
}
FAKE_API int32_t Vexcam_SetReferenceData(Vexcam_CameraHandle, int32_t kind, int32_t, const void* data, int32_t size)
{
    logCall("Vexcam_SetReferenceData %d %d", kind, size);
    // Shares its table with the reference Ioctl codes, so data set here as kind 1 is also what the
    // black read code returns.
    FakeSdk_SetReference(kind, static_cast<const uint8_t*>(data), size);
    return 0;
}
#ifndef FAKESDK_WITHOUT_REFERENCE_FROM_IMAGE
// Defining the macro leaves this name out of the module, so a lookup of the symbol fails.
FAKE_API int32_t Vexcam_GetReferenceDataFromImage(Vexcam_ImageHandle, void*, int32_t*)
{
    return logCall("Vexcam_GetReferenceDataFromImage");
}
#endif
FAKE_API int32_t Vexcam_GetErrorDescription(int32_t error, const char**, const char**)
{
    // Neither text pointer is written, so the caller must set them before the call.
    return logCall("Vexcam_GetErrorDescription %d", error);
}
// Jobs and reference codes are scripted; other codes answer their set result (0 unless set).
FAKE_API int32_t Vexcam_Ioctl(Vexcam_Handle, uint32_t code, const void* in, int32_t inSize, void* out,
                              int32_t* outSize)
{
    logCall("Vexcam_Ioctl 0x%x", code);
    int32_t result = 0;
    // jobIoctl has let go of the state's lock by the time it returns, so locking again below
    // cannot deadlock.
    if (fakesdk::jobIoctl(code, in, inSize, out, outSize, &result))
        return result;
    fakesdk::State& s = fakesdk::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.ioctlResults.find(code);
    return it == s.ioctlResults.end() ? 0 : it->second;
}
// The Easy functions log their bare name and return 0 without touching the camera or their output
// arguments.
FAKE_API int32_t Vexcam_Easy_OpenCamera(void) { return logCall("Vexcam_Easy_OpenCamera"); }
FAKE_API int32_t Vexcam_Easy_CloseCamera(void) { return logCall("Vexcam_Easy_CloseCamera"); }
FAKE_API int32_t Vexcam_Easy_StartAcquisition(int32_t) { return logCall("Vexcam_Easy_StartAcquisition"); }
FAKE_API int32_t Vexcam_Easy_AbortAcquisition(void) { return logCall("Vexcam_Easy_AbortAcquisition"); }
FAKE_API int32_t Vexcam_Easy_GetImage(Vexcam_ImageHandle*, void**) { return logCall("Vexcam_Easy_GetImage"); }
FAKE_API int32_t Vexcam_Easy_ReleaseImage(Vexcam_ImageHandle) { return logCall("Vexcam_Easy_ReleaseImage"); }
FAKE_API int32_t Vexcam_Easy_GetIntParameter(Vexcam_Handle, uint32_t, int32_t*, int32_t, int32_t)
{
    return logCall("Vexcam_Easy_GetIntParameter");
}
FAKE_API int32_t Vexcam_Easy_GetDoubleParameter(Vexcam_Handle, uint32_t, double*, int32_t)
{
    return logCall("Vexcam_Easy_GetDoubleParameter");
}
FAKE_API int32_t Vexcam_Easy_SetIntParameter(uint32_t, int32_t) { return logCall("Vexcam_Easy_SetIntParameter"); }
FAKE_API int32_t Vexcam_Easy_SetDoubleParameter(uint32_t, double) { return logCall("Vexcam_Easy_SetDoubleParameter"); }
FAKE_API int32_t Vexcam_Easy_GetErrorDescription(int32_t, const char**, const char**)
{
    return logCall("Vexcam_Easy_GetErrorDescription");
}
// Unlike Vexcam_GetVersion, this leaves the buffer unwritten.
FAKE_API int32_t Vexcam_Easy_GetVersion(char*, int32_t) { return logCall("Vexcam_Easy_GetVersion"); }

// A stand-in for the host bridge, built as libHostBridge.so for the filter's tests: one scripted
// frame and picture number, a log of the calls, and variants that lack one export (LACKS names it).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

struct RECT
{
    int32_t left, top, right, bottom;
};

namespace {

std::mutex g_mutex;
std::string g_log;
std::vector<unsigned char> g_frame;
int g_width = 0, g_height = 0, g_bits = 0;
int g_picture = 0;
bool g_advance = false;
bool g_live = false;
int g_frameCalls = 0;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_log += line;
    g_log += '\n';
}

} // namespace

#define BRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

BRIDGE_EXPORT bool Create(void* window, int flag, const char* path, int width, int height, int buffers, int bits)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    log("Create(%s, %d, \"%s\", %d, %d, %d, %d)", window ? "window" : "null", flag, path ? path : "(null)", width,
        height, buffers, bits);
    return true;
}

BRIDGE_EXPORT bool Delete()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    log("Delete()");
    return false;
}

BRIDGE_EXPORT bool Start(bool reset)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    log("Start(%d)", reset);
    g_live = true;
    return true;
}

BRIDGE_EXPORT void Stop()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    log("Stop()");
    g_live = false;
}

BRIDGE_EXPORT bool IsLive()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_live;
}

BRIDGE_EXPORT bool SetTrigger(bool stop)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    log("SetTrigger(%d)", stop);
    return true;
}

BRIDGE_EXPORT int GetText(int)
{
    return 0;
}

#ifndef LACKS_ComInfo
BRIDGE_EXPORT bool ComInfo(void* window, RECT rect, uint32_t code, intptr_t value)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    log("ComInfo(%p, {%d,%d,%d,%d}, %u, %ld)", window, rect.left, rect.top, rect.right, rect.bottom, code, long(value));
    return true;
}
#endif

BRIDGE_EXPORT unsigned char* GetFrame(int index)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_frameCalls;
    log("GetFrame(%d)", index);
    return g_frame.empty() || index < 0 ? nullptr : g_frame.data();
}

BRIDGE_EXPORT int GetPicNum()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_advance ? ++g_picture : g_picture;
}

BRIDGE_EXPORT bool SetPicNum(int number)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_picture = number;
    return true;
}

#ifndef LACKS_GetDimension
BRIDGE_EXPORT void GetDimension(int* width, int* height, int* bits)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    *width = g_width;
    *height = g_height;
    *bits = g_bits;
}
#endif

// Steering, for the tests.
BRIDGE_EXPORT void FakeBridge_SetFrame(int width, int height, int bits, const unsigned char* pixels)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_width = width;
    g_height = height;
    g_bits = bits;
    g_frame.assign(pixels, pixels + size_t(width) * size_t(height) * size_t(bits / 8));
}

// Each GetPicNum answers a new number (a camera delivering a frame per sample).
BRIDGE_EXPORT void FakeBridge_SetAdvance(bool advance)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_advance = advance;
}

BRIDGE_EXPORT int FakeBridge_FrameCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_frameCalls;
}

// The call log, one call a line.
BRIDGE_EXPORT const char* FakeBridge_Log()
{
    static std::string copy;
    std::lock_guard<std::mutex> lock(g_mutex);
    copy = g_log;
    return copy.c_str();
}

BRIDGE_EXPORT void FakeBridge_Reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log.clear();
    g_frame.clear();
    g_width = g_height = g_bits = 0;
    g_picture = 0;
    g_advance = false;
    g_frameCalls = 0;
}

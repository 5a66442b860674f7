#include "kitlog.h"

#include "win32.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::atomic<bool> g_logging{true};
std::atomic<int> g_speechEnded{0};
std::mutex g_lastSpokenMutex;
std::string g_lastSpoken;

const char kPrefix[] = "CVersions::";
const size_t kPrefixLength = sizeof kPrefix - 1;
const size_t kBufferSize = 2048;

DWORD speechThread(LPVOID parameter)
{
    std::string* text = static_cast<std::string*>(parameter);
    bool speak = false;
    {
        std::lock_guard<std::mutex> lock(g_lastSpokenMutex);
        if (*text != g_lastSpoken) {
            g_lastSpoken = *text;
            speak = true;
        }
    }
    if (speak)
        win32Speak(text->c_str());
    delete text;
    ++g_speechEnded;
    return 0;
}

} // namespace

void KitSetLogging(bool on) { g_logging = on; }

bool KitLog(bool result, const char* format, ...)
{
    if (!g_logging || !format)
        return result;
    // One buffer per thread: two threads logging at once never share one.
    thread_local char buffer[kBufferSize] = "CVersions::";
    va_list args;
    va_start(args, format);
    vsnprintf(buffer + kPrefixLength, kBufferSize - kPrefixLength, format, args);
    va_end(args);
    OutputDebugStringA(buffer);
    return result;
}

int KitSpeak(int result, const char* format, ...)
{
    if (!g_logging || !format)
        return result;
    thread_local char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, kBufferSize, format, args);
    va_end(args);
    auto* text = new std::string(buffer);
    HANDLE thread = CreateThread(nullptr, 0, speechThread, text, 0, nullptr);
    if (thread)
        CloseHandle(thread);
    else
        delete text;
    return result;
}

int KitSpeechThreadsEnded() { return g_speechEnded; }

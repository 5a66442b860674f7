#include "usbdebugsink.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex g_sinkLock;

UsbDebugSink& sink()
{
    static UsbDebugSink current = std::getenv("VEXCAM_USB_DEBUG")
                                      ? UsbDebugSink([](const std::string& line) { std::fputs(line.c_str(), stderr); })
                                      : UsbDebugSink();
    return current;
}

} // namespace

void setUsbDebugSink(UsbDebugSink newSink)
{
    std::lock_guard<std::mutex> guard(g_sinkLock);
    sink() = std::move(newSink);
}

void usbDebugPrintf(const char* format, ...)
{
    std::lock_guard<std::mutex> guard(g_sinkLock);
    if (!sink())
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sink()(text);
}

unsigned usbDebugThreadId()
{
    return unsigned(gettid());
}

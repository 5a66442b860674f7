#pragma once

#include <functional>
#include <string>

// The transport's debugger output: nowhere by default, standard error when VEXCAM_USB_DEBUG is
// set, or a sink a test installs.
using UsbDebugSink = std::function<void(const std::string& line)>;

void setUsbDebugSink(UsbDebugSink sink);
// printf-style; the text is passed on as formatted, line ends included.
void usbDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The thread id the debug lines print.
unsigned usbDebugThreadId();

/*
 * Builds the text lines of the API and error logs and hands them to the file channels of the base
 * class. The writers test first that their channel is open, then build a whole line in a string
 * and pass it on in one writeLine call. The API writers take the logger as an argument, while
 * openForcedLogFiles opens both channels on the shared instance from getLogger.
 */
#include "common/base/vexcamlogger.h"

#include "common/base/errortable.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Appends printf-style text of any length.
void appendFormatted(std::string& out, const char* format, va_list args)
{
    if (!format)
        return;
    // Measuring uses up an argument list, so it works on a copy and leaves args intact for the
    // second pass.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return;
    const std::size_t start = out.size();
    // One extra byte holds the terminator that vsnprintf writes; the last resize drops it. For
    // "id=%d" with 7 the length is 4, so the string grows by 5 and ends 4 longer.
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(&out[start], static_cast<std::size_t>(length) + 1, format, args);
    out.resize(start + static_cast<std::size_t>(length));
}

} // namespace

VexcamLogger::~VexcamLogger()
{
    closeAll();
}

void VexcamLogger::writeError(int32_t code, const char* sourceFile, int32_t line, const char* name,
                              const char* /*description*/)
{
    if (!isOpen(ErrorChannel))
        return;
    std::string text = "[Error] " + std::to_string(code) + " (" + logText(name) + ") in file "
        + logText(sourceFile) + ":" + std::to_string(line) + "\n";
    writeLine(ErrorChannel, text.data(), text.size());
}

VexcamLogger* getLogger()
{
    // Built on the first call, which C++ makes thread-safe for a local static; later calls return
    // the same object.
    static VexcamLogger logger;
    return &logger;
}

void writeApiEnter(VexcamLogger* logger, const char* functionName, const char* format, ...)
{
    if (!logger || !logger->isOpen(VexcamLogger::ApiChannel))
        return;
    std::string text = "[API] Enter ";
    text += logText(functionName);
    text += '(';
    va_list args;
    va_start(args, format);
    appendFormatted(text, format, args);
    va_end(args);
    text += ")\n";
    logger->writeLine(VexcamLogger::ApiChannel, text.data(), text.size());
}

void writeApiLeave(VexcamLogger* logger, const char* functionName, int32_t result,
                   const char* format, ...)
{
    if (!logger || !logger->isOpen(VexcamLogger::ApiChannel))
        return;
    std::string text = "[API] Leave ";
    text += logText(functionName);
    text += '(';
    va_list args;
    va_start(args, format);
    appendFormatted(text, format, args);
    va_end(args);
    text += "), result = " + std::to_string(result) + " (" + logText(errorCodeName(result)) + ")\n";
    logger->writeLine(VexcamLogger::ApiChannel, text.data(), text.size());
}

void openForcedLogFiles()
{
    // Non-blocking, so that a FIFO of that name cannot stall the initialisation.
    const int marker = ::open("vexcamforceloggeron", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Without a readable marker, neither channel is touched.
    if (marker < 0)
        return;
    ::close(marker);
    VexcamLogger* logger = getLogger();
    logger->open(VexcamLogger::ApiChannel, "vexcamdefaultapilogger.log",
                 FileLogger::OpenMode::RegularFileOnly);
    logger->open(VexcamLogger::ErrorChannel, "vexcamdefaulterrorlogger.log",
                 FileLogger::OpenMode::RegularFileOnly);
}

#pragma once

#include "common/base/classexport.h"
#include "common/base/filelogger.h"

#include <cstdint>

// The SDK's logger: channel 0 the API log, channel 1 the error log. One instance lives from load
// to unload of the library; camera-class libraries receive it and write their errors through it.
class VEXCAM_CLASS_API VexcamLogger : public FileLogger
{
public:
    enum Channel : int
    {
        ApiChannel = 0,
        ErrorChannel = 1,
    };

    explicit VexcamLogger(uint64_t sizeLimit = kDefaultSizeLimit) : FileLogger(sizeLimit) {}
    virtual ~VexcamLogger();

    // "[Error] <code> (<name>) in file <sourceFile>:<line>"; the description is not written.
    virtual void writeError(int32_t code, const char* sourceFile, int32_t line, const char* name,
                            const char* description);
};

// The process-wide logger.
VexcamLogger* getLogger();

// The API lines of an exported function: "[API] Enter <function>(<arguments>)" and
// "[API] Leave <function>(<results>), result = <code> (<name>)". A null format gives an empty
// argument text. Nothing is formatted while the API channel is off.
void writeApiEnter(VexcamLogger* logger, const char* functionName, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void writeApiLeave(VexcamLogger* logger, const char* functionName, int32_t result,
                   const char* format, ...) __attribute__((format(printf, 4, 5)));

// A text argument of a log line: null shows as "(null)".
inline const char* logText(const char* text)
{
    return text ? text : "(null)";
}

// At Vexcam_Init: with the marker file "vexcamforceloggeron" readable in the working directory,
// both channels are opened on their default files there (regular files only, links refused).
void openForcedLogFiles();

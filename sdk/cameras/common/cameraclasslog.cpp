/*
 * Passes camera-class errors to one logger shared by all threads of the library.
 * checkAndLogClassError and logCameraClassDeviceError look up the name and description of a code
 * before writing it. While no logger is set, errors are dropped and codes still reach the caller.
 */
#include "cameras/common/cameraclasslog.h"

#include "common/base/errortable.h"
#include "common/base/vexcamlogger.h"

#include <atomic>
#include <string>

namespace {

// Set once by the class library's initialisation, read by any camera-class thread.
std::atomic<VexcamLogger*> g_classLogger{nullptr};

} // namespace

void setCameraClassErrorLogger(VexcamLogger* logger)
{
    // Release pairs with the acquire loads below, so a thread that sees the pointer also sees the
    // logger fully set up.
    g_classLogger.store(logger, std::memory_order_release);
}

void logCameraClassError(const char* file, int32_t line, int32_t code, const char* name,
                         const char* description)
{
    // Loaded once into a local, so the null test and the call use the same pointer even if the
    // logger is switched meanwhile.
    VexcamLogger* logger = g_classLogger.load(std::memory_order_acquire);
    if (logger)
        logger->writeError(code, file, line, name, description);
}

void logCameraClassDeviceError(int32_t code, const char* device)
{
    VexcamLogger* logger = g_classLogger.load(std::memory_order_acquire);
    // Tested first, so no text is built when the error channel is closed.
    if (!logger || !logger->isOpen(VexcamLogger::ErrorChannel))
        return;
    const char* description = nullptr;
    const char* name = nullptr;
    lookupErrorCode(code, &description, &name);
    const std::string text = "[Error] " + std::to_string(code) + " (" + logText(name) + ") " + logText(device)
        + ": " + logText(description) + "\n";
    logger->writeLine(VexcamLogger::ErrorChannel, text.data(), text.size());
}

bool checkAndLogClassError(int32_t code, const char* file, int32_t line)
{
    // Positive codes count as success: the warning 101 returns true unlogged, while -1001 is
    // logged and returns false.
    if (code >= 0)
        return true;
    const char* description = nullptr;
    const char* name = nullptr;
    lookupErrorCode(code, &description, &name);
    logCameraClassError(file, line, code, name, description);
    return false;
}

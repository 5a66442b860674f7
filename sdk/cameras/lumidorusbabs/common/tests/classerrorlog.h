#pragma once

// The error lines the camera classes log while some work runs.
#include "cameras/common/cameraclasslog.h"
#include "common/base/tests/tempdir.h"
#include "common/base/vexcamlogger.h"

#include <functional>
#include <string>

inline std::string classErrorLinesOf(const std::function<void()>& work)
{
    TempDir folder;
    const std::string log = folder.file("errors.log");
    VexcamLogger logger;
    logger.open(VexcamLogger::ErrorChannel, log.c_str());
    setCameraClassErrorLogger(&logger);
    work();
    setCameraClassErrorLogger(nullptr);
    logger.closeAll();
    return readFile(log);
}

#pragma once

#include "irkvideowriter.h"

#include <functional>
#include <memory>
#include <vector>

// Each container and codec that the program's two video writers write.
struct FileRow
{
    const char* name;
    std::function<std::unique_ptr<iRkVideoWriter>()> make;
    FourCC code;
    const char* suffix;
    const char* codec; // as ffprobe names it
    bool timedPackets; // packet times follow the timestamps written
};

const std::vector<FileRow>& writerRows();

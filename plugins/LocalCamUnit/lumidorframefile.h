#pragma once

#include <QString>

class RkImage;

// Frame files of a recording: one image file per live frame with the frame interval in its XMP.
class LumidorFrameFile
{
public:
    // <folder>/<complete base name>_<index>.<suffix> of the render path.
    static QString fileName(const QString& renderPath, int frameIndex);
    // Saves an 8-bit three-channel frame at the path; true when saved, else the system's reason
    // in `reason` where there is one.
    static bool write(RkImage* frame, const QString& path, double framesPerSecond, QString* reason = nullptr);
};

/*
 * Builds error statuses that can carry an FFmpeg error as their nested cause.
 */
#include "mvffmpegstatus.h"

extern "C" {
#include <libavutil/error.h>
}

RkAppStatus ffmpegErrorStatus(const QString& text, const QString& source, int ffmpegCode, const QString& step)
{
    // Zero is FFmpeg's success value, so there is no cause to attach.
    if (ffmpegCode == 0)
        return RkAppStatus(RkAppStatus::Error, -1, text, source);
    char description[256] = {0};
    // av_strerror returns a negative value when it has no description for the code.
    const QString causeText = av_strerror(ffmpegCode, description, sizeof description) < 0
                                  ? QStringLiteral("?")
                                  : QString::fromUtf8(description);
    return RkAppStatus(RkAppStatus::Error, -1, text, source,
                       RkAppStatus(RkAppStatus::Error, ffmpegCode, causeText, step));
}

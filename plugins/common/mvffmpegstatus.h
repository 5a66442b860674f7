#pragma once

#include "rkappstatus.h"

// Error status (category 3, code -1) with, for a non-zero FFmpeg code, a cause carrying that
// code, FFmpeg's description ("?" when it has none) and the step as its source.
RkAppStatus ffmpegErrorStatus(const QString& text, const QString& source, int ffmpegCode = 0,
                              const QString& step = QString());

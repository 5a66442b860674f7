#pragma once

#include "fourcc.h"
#include "rkappstatus.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

class RkImage;

// A video file or stream writer, handed out as a shared pointer through the signal centre's
// writer request. Writers live in the plug-ins; only the two base bodies are here. The frame
// rate is a fraction: numerator, then denominator.
class iRkVideoWriter
{
public:
    virtual ~iRkVideoWriter() = default;

    virtual RkAppStatus initialize(const QString& path, const QSize& size, int frameRateNum, int frameRateDen,
                                   int bitRate, FourCC compression, int quality) = 0;
    // Only stream writers restart.
    virtual RkAppStatus restartStream(const QSize& /*size*/, int /*frameRateNum*/, int /*frameRateDen*/,
                                      int /*bitRate*/, FourCC /*compression*/, int /*quality*/)
    {
        return RkAppStatus(RkAppStatus::Warning, 0, "Not implemented", "iRkVideoWriter::restartStream");
    }
    // Pairs of lower-case file suffix and codec.
    virtual QList<QPair<QString, FourCC>> getCodecList() = 0;
    virtual bool findCodec(const QString& suffix, FourCC code)
    {
        const QString wanted = suffix.toLower();
        const QList<QPair<QString, FourCC>> codecs = getCodecList();
        for (const auto& entry : codecs) {
            if (entry.first.toLower() == wanted && entry.second == code)
                return true;
        }
        return false;
    }
    virtual RkAppStatus startRecording() = 0;
    virtual RkAppStatus closeWriter(bool discard) = 0;
    // Timestamp and duration in microseconds.
    virtual RkAppStatus writeFrame(RkImage* image, qint64 timestamp, qint64 duration) = 0;
    // Where the last closed recording is now that it has its name: the asked path, that name
    // numbered, or in the folder where its folder went. Empty when none was named.
    virtual QString recordedPath() const { return QString(); }
};

#pragma once

#include "irkvideowriter.h"
#include "mp4header.h"
#include "recordingfiles.h"
#include "rkrwlock.h"

#include <QString>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// Writes mp4, ogv, ivf and webm files through FFmpeg. Frames are numbered consecutively at the
// nominal frame rate; the caller's timestamps are not used.
class MvFfVideoWriter : public iRkVideoWriter
{
public:
    MvFfVideoWriter();
    ~MvFfVideoWriter() override;
    MvFfVideoWriter(const MvFfVideoWriter&) = delete;
    MvFfVideoWriter& operator=(const MvFfVideoWriter&) = delete;

    RkAppStatus initialize(const QString& path, const QSize& size, int frameRateNum, int frameRateDen,
                           int bitRate, FourCC compression, int quality) override;
    QList<QPair<QString, FourCC>> getCodecList() override;
    RkAppStatus startRecording() override;
    RkAppStatus closeWriter(bool discard) override;
    QString recordedPath() const override { return m_recordedPath; }
    RkAppStatus writeFrame(RkImage* image, qint64 timestamp, qint64 duration) override;

    // The encoder's settings, for callers that check what initialize chose.
    QSize encoderSize() const;
    int encoderGopSize() const;

private:
    int writeFrameToFfmpegStream(const RkImage* image, AVFrame* frame);
    int writePackets();
    int drainEncoder();
    // Ends the file as told; the system's error number when it could not be closed or named, else 0.
    // given: where the file was named.
    int releaseFfmpegObjects(recordingfiles::Ending ending, QString* given = nullptr);

    AVFormatContext* m_formatContext = nullptr;
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    bool m_initialized = false;
    bool m_started = false;
    // A frame could not be written: the file ends there.
    bool m_cut = false;
    QList<QPair<QString, FourCC>> m_codecList;
    RkRWLock m_lock;
    // FFmpeg 5 streams carry no encoder: the context is ours, its parameters copied to the stream.
    AVCodecContext* m_codecContext = nullptr;
    AVPacket* m_packet = nullptr;
    // The file avio_open opened, until it is closed.
    QString m_openPath;
    // Where closeWriter named the recording.
    QString m_recordedPath;
    // The hidden file being written, looked for after every frame.
    QByteArray m_workingFile;
    // What the packets written cover, for the header of a finished mp4.
    WrittenSpan m_span;
};

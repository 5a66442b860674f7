#pragma once

#include "comtypes.h"
#include "irkvideowriter.h"
#include "recordingfiles.h"

#include <QString>

#include <atomic>

class IMFSinkWriter;

// Writes Windows Media files (wmv) and H.264 in mp4 through the media framework's sink writer.
class MvMFVideoWriter : public iRkVideoWriter
{
public:
    MvMFVideoWriter();
    ~MvMFVideoWriter() override;
    MvMFVideoWriter(const MvMFVideoWriter&) = delete;
    MvMFVideoWriter& operator=(const MvMFVideoWriter&) = delete;

    RkAppStatus initialize(const QString& path, const QSize& size, int frameRateNum, int frameRateDen,
                           int bitRate, FourCC compression, int quality) override;
    QList<QPair<QString, FourCC>> getCodecList() override;
    RkAppStatus startRecording() override;
    RkAppStatus closeWriter(bool discard) override;
    QString recordedPath() const override { return m_recordedPath; }
    RkAppStatus writeFrame(RkImage* image, qint64 timestamp, qint64 duration) override;

    // OK when the sink writer takes an H.264 output with an NV12 input. `hardware` tells whether
    // that encoder would run in hardware.
    static RkAppStatus isH264Supported(bool* hardware = nullptr);
    // Whether hardware encoders may be used for H.264; set before the H.264 test.
    static std::atomic<bool> theHardwareAcceleration;

private:
    ComApartmentGuard m_apartment;
    IMFSinkWriter* m_sinkWriter = nullptr;
    DWORD m_streamIndex = 0;
    bool m_initialized = false;
    bool m_started = false;
    // A frame could not be written: the file ends there.
    bool m_cut = false;
    GUID m_outputSubtype = GUID_NULL;
    // The recording being written, under its hidden name until it is finished.
    QString m_openPath;
    // Where closeWriter named the recording.
    QString m_recordedPath;
    // The hidden file being written, looked for after every frame.
    QByteArray m_workingFile;

    // Ends the file as told; the system's error number when it could not be synced or named, else 0.
    // given: where the file was named.
    int finishFile(recordingfiles::Ending ending, QString* given = nullptr);
};

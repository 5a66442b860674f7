#pragma once

#include "fourcc.h"
#include "mediafolderwatch.h"
#include "rkappstatus.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class MvLumidorDevice;
class RkMediaInfo;
class iRkVideoWriter;

// Recording the live image into a video writer (mode 1) or frame files (mode 2), and the media
// description of the camera's images. GUI thread, except what the live-view thread reads.
class MvLumidorRecording
{
public:
    explicit MvLumidorRecording(MvLumidorDevice& device) : m_device(device) {}

    bool setRenderFile(const QString& path, double framesPerSecond, FourCC codec);
    RkAppStatus initializeVideoWriter(const QString& path, double framesPerSecond);
    bool startVideoRecording(int device);
    void updateMediaInfo(int device, RkMediaInfo* info);
    // Closes the recording's writer in a pool task while GUI events go on, then tells the user,
    // once, why the recording ended early or could not be finished; true when it was neither.
    bool closeVideoRecording();
    // Ends a recording whose writer refused a frame; live view goes on.
    void endCutRecording();
    // The close task's end in the GUI thread.
    void writerClosed();

    // The writer and render path as the live thread sees them: copies taken under a small lock.
    std::shared_ptr<iRkVideoWriter> videoWriter() const;
    QString renderPath() const;
    // Where the last recording's writer named its file; empty while recording and when none was named.
    QString recordedPath() const { return m_recordedPath; }
    int recordMode() const { return m_recordMode.load(); }
    double renderFps() const { return m_renderFps.load(); }
    float getRecordFps() const { return m_recordFps.load(); }
    void recordingCut(const RkAppStatus& why);
    bool isRecordingCut() const { return m_recordingCut.load(); }
    // Empty while the folder the recording writes into is still there on the drive it was on
    // when the recording started; else the reason for the user. Asked before every frame.
    QString folderChange() const;
    // A descriptor of its own of the recording's folder as it was when the recording started, for
    // a frame file to be written through and then closed; -1 where there is none.
    int folderDescriptor() const;

private:
    void setVideoWriter(std::shared_ptr<iRkVideoWriter> writer);
    bool reportRecordingEnd(const RkAppStatus& closed);

    MvLumidorDevice& m_device;
    std::atomic<int> m_recordMode{0};
    std::atomic<float> m_recordFps{0.0f};
    std::atomic<double> m_renderFps{0.0};
    QString m_renderPath;
    QString m_recordedPath;
    std::shared_ptr<iRkVideoWriter> m_videoWriter;
    // The writers offered after the taken one, tried in turn when it cannot start the file.
    QList<std::shared_ptr<iRkVideoWriter>> m_spareWriters;
    mutable std::mutex m_videoWriterLock;
    // The recording's folder as it started, under the writer lock.
    MediaFolderWatch m_folder;
    std::atomic<bool> m_recordingCut{false};
    // Why the running recording was cut, set once by the live-view thread.
    RkAppStatus m_recordingCutCause;
    std::mutex m_recordingCutLock;
    FourCC m_renderCodec;
};

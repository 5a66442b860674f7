#pragma once

#include <QCoreApplication>
#include <QString>

class MvCameraHandler;

// A video recording: the live resolution mode chosen for recording while the video mode is set
// (and the one it replaced, given back when another mode is set), naming the file, and starting
// and ending the recording through the device-set manager. Owned by the camera handler; GUI
// thread only.
class MvVideoFlow
{
    // The texts keep the handler's translation context.
    Q_DECLARE_TR_FUNCTIONS(MvCameraHandler)

public:
    explicit MvVideoFlow(MvCameraHandler& handler);

    // The video mode's part of setting the camera mode.
    void enterRecordingMode();
    // Gives back the live resolution mode that the video mode replaced, if it did.
    void restoreLiveResolution();
    bool setCameraModeForRecording();
    void beginVideoRecording();
    bool stopVideoRecording(bool keepStopped);

    // File of the running recording, empty when none.
    const QString& recordingPath() const { return m_recordingPath; }

private:
    QString askRecordingPath(bool& cancelled);

    MvCameraHandler& m_handler;
    // Live resolution mode saved while the video mode is set; -1 = none.
    int m_savedResolutionMode = -1;
    QString m_recordingPath;
};

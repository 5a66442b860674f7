#pragma once

#include <QFile>
#include <QList>
#include <QSharedPointer>
#include <QSize>
#include <QThread>

#include <condition_variable>
#include <mutex>

class QObject;
class RkImage;
class RkPhotoDeviceDriver;
class RkProConQueue;

// A frame of the moving gradient; pixel (0, 0) carries the frame number (channel 0 the low
// byte, channel 1, when there is one, the high byte).
RkImage* makeGradientFrame(const QSize& size, int channels, int bits, unsigned frameNumber);

// The frame thread of the simulated camera: makes frames by the clock or on request while live
// view runs, delivers them into the driver's target queue or its own queue with a preview event
// to the live target, and writes one line per frame while a recording runs. Its own queue is
// the only frame buffer; the GUI thread changes the settings under the lock.
class SimFrameThread : public QThread
{
public:
    struct Format
    {
        QSize size;
        int channels = 3;
        int bits = 8;
        double fps = 25.0;
    };

    explicit SimFrameThread(RkPhotoDeviceDriver* driver);
    ~SimFrameThread() override;

    // Live view starts (frame numbers from 1) or stops; the target is the live target.
    void setRunning(bool running, QObject* target);
    void setPaused(bool paused);
    void setFormat(const Format& format);
    void setManual(bool manual);
    // Opens (truncating) or closes the file that a recording writes to.
    bool startRecording(const QString& path);
    void stopRecording();
    // Asks for frames and waits until they are delivered; the number made.
    int stepFrames(int count);
    // Delivers the image as the next frame; takes ownership.
    bool pushFrame(RkImage* image);
    void stopThread();

protected:
    void run() override;

private:
    // Whether a frame is due now; called with the lock held.
    bool frameWanted() const;
    // Called with the lock held.
    void deliver(RkImage* frame);

    RkPhotoDeviceDriver* m_driver;
    QSharedPointer<RkProConQueue> m_queue;
    // Standard primitives, which thread checkers understand.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_stepsDone;
    bool m_stop = false;
    bool m_running = false;
    bool m_paused = false;
    bool m_manual = false;
    int m_stepsWanted = 0;
    int m_stepsMade = 0;
    QList<RkImage*> m_pushed;
    int m_pushedTaken = 0;
    Format m_format;
    QObject* m_target = nullptr;
    unsigned m_frameNumber = 0;
    QFile m_recordFile;
};

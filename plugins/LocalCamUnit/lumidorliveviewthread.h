#pragma once

#include "Vexcam.h"
#include "lumidorframefile.h"
#include "rkappstatus.h"

#include <QSharedPointer>
#include <QThread>

#include <atomic>
#include <memory>

class LiveFramePool;
class MvLumidorDevice;
class RkImage;
class RkProConQueue;

// Fetches every processed image of the open camera while live video runs, converts it into a
// pooled three-channel RkImage, hands it to a running recording and queues it for display with a
// preview-ready event. The GUI thread starts, pauses, resumes and stops it; the flags it spins
// on are atomics.
class LumidorLiveViewThread : public QThread
{
public:
    LumidorLiveViewThread(QObject* target, MvLumidorDevice* device);
    ~LumidorLiveViewThread() override;

    // The SDK's wait for one image; a camera that delivers nothing ends a fetch after this.
    static constexpr int kFetchTimeoutMs = 1000;
    static constexpr int kDisplayQueueSize = 5;
    // The display queue, a frame in the loop's hands and the ones DevHub is handing on.
    static constexpr int kFramePoolSize = kDisplayQueueSize + 3;

    void getLastImageFromQueue(RkAppStatus& out, Vexcam_ImageHandle& handle, void*& data);
    void startThread();
    bool resumeLive();
    void stopThread();
    bool isLiveActive();
    // Asks the loop to wait after the current frame.
    void requestPause()
    {
        if (isRunning())
            m_paused.store(true);
    }
    // Spins until the loop waits (nothing when it does not run).
    void pauseAndWait();
    // Around a write of the driver after which the camera restarts a running acquisition: a
    // fetch that the restart ends is no failure.
    void beginOwnRestart() { m_ownRestarts.fetch_add(1); }
    void endOwnRestart() { m_ownRestarts.fetch_add(1); }

    void setTarget(QObject* target) { m_target.store(target, std::memory_order_release); }
    void setCameraHandle(Vexcam_CameraHandle handle) { m_cameraHandle.store(handle, std::memory_order_release); }
    bool isWaiting() const { return m_waiting.load(); }
    float getFps() const { return m_fps.load(); }
    const std::shared_ptr<LiveFramePool>& framePool() const { return m_pool; }

    // A frame of a frame-file recording, saved beside the render path; true when saved, else the
    // system's reason in `reason` where there is one.
    bool writeFrameFile(RkImage* frame, qint64 elapsedMs, int frameIndex, double framesPerSecond,
                        QString* reason = nullptr);
    // <folder>/<complete base name>_<index>.<suffix> of the render path.
    static QString frameFileName(const QString& renderPath, int frameIndex)
    {
        return LumidorFrameFile::fileName(renderPath, frameIndex);
    }

    // Copies an SDK image of output format 1 to 5 into a three-channel image of the same depth
    // in one pass; null for other formats or when the pool has no buffer free.
    static RkImage* convertSdkImage(LiveFramePool& pool, const void* data, int format, int width, int height);

protected:
    void run() override;

private:
    // Waits for the loop's end and orders its work before the caller's.
    void joinLoop();
    void emptyQueue();
    // The requests a frame serves before it is shown: false when the frame is not to be shown.
    bool serveFrameRequests(const RkAppStatus& status, Vexcam_ImageHandle image);
    void recordFrame(RkImage* image, qint64 recTime, int recFrames, double& nextWrite);
    void display(RkImage* image);

    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_paused{true};
    // Odd while a restart of the driver's runs; it changes with every begin and end.
    std::atomic<unsigned> m_ownRestarts{0};
    // The loop's own: the count of restarts when the last image came.
    unsigned m_restartsAtLastImage = 0;
    std::atomic<float> m_fps{0.0f};
    MvLumidorDevice* m_device;
    std::atomic<Vexcam_CameraHandle> m_cameraHandle{nullptr};
    std::atomic<QObject*> m_target;
    QSharedPointer<RkProConQueue> m_queue;
    std::shared_ptr<LiveFramePool> m_pool;
};

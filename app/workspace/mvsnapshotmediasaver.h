#pragma once

#include "framedata.h"
#include "rkappstatus.h"
#include "rkmediainfo.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class QUndoStack;
class RkImage;
class RkProConQueue;
class ServiceLogExcerpt;

// Writes captured images without blocking the GUI: the GUI thread turns the kernel image into a
// FreeImage bitmap and queues it, the saver's own thread writes the jobs in queue order. It also
// answers the kernel's save requests for names without extension (naming, review time, live view).
// One instance per process, never deleted.
class MvSnapshotMediaSaver : public QThread
{
    Q_OBJECT

public:
    static constexpr int kQueueCapacity = 20;

    // The first call creates the saver and starts its thread; later calls ignore the arguments.
    static MvSnapshotMediaSaver* getInstance(QUndoStack* undoStack, QObject* parent);

    // GUI thread. Prepares the current kernel image and queues one job; true when queued. With
    // `makeFolder` the saver thread makes the file's missing folders before it writes.
    bool queueCurrentImage(const QString& path, int depth, int format, int quality, int* bitsPerPixel,
                           bool makeFolder = false);

    void saveImageMediaFile(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                            RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive);
    // GUI thread. Saves a snapshot handed over by the camera: `image` (taken) with its description
    // `info`, the kernel's new medium, under the request name `aFile`, as the answer to a save
    // request does (file name, format, review time, live view), without reading the image back
    // from the kernel's current image.
    void saveSnapshot(std::unique_ptr<RkImage> image, const RkMediaInfo& info, const QString& aFile,
                      RkAppStatus& anErr);
    void saveSequenceMediaFile(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                               RkMediaInfo::MediaFormatQuality aQuality);
    void attachServiceData();

    // Holding: the saver thread finishes the job it writes, then takes no further job until
    // released (the call returns once it stopped); the exit flush releases it. Lets tests and
    // benchmarks keep jobs in the queue.
    void holdWriting(bool hold);
    // True once the exit flush ran: nothing is queued any more.
    bool isClosed() const { return m_closed; }
    // Jobs queued or being written.
    int unwrittenJobs() const { return m_unwritten.load(); }

signals:
    // GUI thread, once for each job whose file could not be written, after the failure was logged;
    // `status` names the file and the system's reason. A receiver that reports the failure itself
    // sets `handled`; otherwise the saver shows the status in a message box.
    void signalImageWriteFailed(const QString& filePath, const RkAppStatus& status, bool& handled);

public slots:
    void slotAppAboutToStart();
    void slotMediaSaveRequest(const QString& aFile, bool& isHandled, RkAppStatus& anErr,
                              RkMediaInfo::MediaFormatQuality aQuality, bool aStartLive);
    void slotImageCompleted(FrameData aData, bool& aHandled);
    void slotReviewTimeElapsed(int aPercent, double aValue);
    void slotNewMediaReady(const RkMediaInfo& anInfo, bool& aCleanedUp);

protected:
    void run() override;

private:
    // An image handed to the saver with its description.
    struct Snapshot
    {
        std::unique_ptr<RkImage> image;
        RkMediaInfo info;
    };

    MvSnapshotMediaSaver(QUndoStack* undoStack, QObject* parent);
    ~MvSnapshotMediaSaver() override = default;

    // The image saving of a request; without `snapshot` the kernel's current image is saved.
    void saveImage(const QString& aFile, bool& isHandled, RkAppStatus& anErr, RkMediaInfo::MediaFormatQuality aQuality,
                   bool aStartLive, Snapshot* snapshot);
    // Prepares `image` (taken) with its description, which becomes the kernel's current one with
    // the creation data, and queues one job; true when queued.
    bool queueImage(std::unique_ptr<RkImage> image, RkMediaInfo info, const QString& path, int depth, int format,
                    int quality, int* bitsPerPixel, bool makeFolder);
    void addServiceData(RkMediaInfo& info);
    QByteArray newServiceLogLines();

    // Stops accepting jobs, writes what is queued and ends the thread; once only.
    void slotFlushAndStop();
    void waitForPendingImage(QObject* kernelImage, int requestId);
    void restoreLiveView();
    void clearReview();
    void endReviewConnections();
    // GUI thread: a failed job's status for whoever reports it.
    void reportWriteFailure(const QString& filePath, const RkAppStatus& status);

    static MvSnapshotMediaSaver* theInstance;

    RkProConQueue* m_jobQueue;
    qint32 m_awaitedRequest = 0;
    RkImage* m_pendingImage = nullptr;
    QUndoStack* m_undoStack;
    QList<QMetaObject::Connection> m_reviewConnections;
    bool m_closed = false;
    std::atomic<int> m_unwritten{0};
    // Where the API log's lines for the next service snapshot begin; shared with its reader.
    std::shared_ptr<ServiceLogExcerpt> m_serviceLog;

    QMutex m_holdLock;
    QWaitCondition m_holdReleased;
    QWaitCondition m_parkedChanged;
    bool m_hold = false;
    bool m_parked = false;
    bool m_waiting = false;
};

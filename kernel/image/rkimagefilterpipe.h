#pragma once

#include "framedata.h"
#include "nucleon_export.h"
#include "rkrwlock.h"

#include <QList>
#include <QMutex>
#include <QReadWriteLock>
#include <QObject>
#include <QSemaphore>
#include <QVector>

#include <list>

class RkDeliverThread;
class RkFilterPipeThread;
class RkImageFilter;

// Processes frames in the background and hands them back in input order. Worker threads run each
// frame through the mask filter and the filter chain; the delivery thread takes finished frames
// strictly in input order (one ticket per accepted frame), paces video frames and posts them to
// the pipe, which emits signalImageProcessed in the GUI thread. The receiver owns the image of a
// delivered frame.
//
// Locks: the input lock guards the input queue, the output lock the ticket list; the input lock
// is taken before the output lock, never the other way. The chain lock guards the filter chain
// and its settings, of which each worker takes a snapshot per frame.
class NUCLEON_EXPORT RkImageFilterPipe : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxWaitingFrames = 10;
    static constexpr int kTicketWindow = 20;

    explicit RkImageFilterPipe(QObject* parent = nullptr, const char* name = nullptr);
    ~RkImageFilterPipe() override;

    // Chain operations, GUI thread. The pipe owns the filters in its chain.
    void appendFilter(RkImageFilter* filter);
    void prependFilter(RkImageFilter* filter);
    // Behind `after`, at the front when it is null; false when `after` is not in the chain.
    bool insertFilter(RkImageFilter* filter, const RkImageFilter* after);
    // Takes the filter out without deleting it.
    bool removeFilter(RkImageFilter* filter);
    RkImageFilter* getFilter(int position) const;
    // The filter behind `previous`; the first when `previous` is null or not in the chain.
    RkImageFilter* getFilter(const RkImageFilter* previous) const;
    int getFilterPosition(const RkImageFilter* filter) const;
    int getFilterCount() const;
    // Null while mask processing is off.
    RkImageFilter* getMaskFilter() const;
    // Number of chain filters to apply; negative applies all.
    void setStopFilter(int count);
    void EnableMaskProcessing(bool on);

    void blockInput(bool block);
    bool canProcess() const;
    // False when refused; the caller then still owns the image.
    bool pushImageToInput(const FrameData& frame);
    // Deletes the images of all waiting frames and tickets.
    void clearImageQueues();
    // True while every worker and the delivery thread run.
    bool isRunning() const;
    // Ends the workers and the delivery thread. The pipe lives for the process, and its threads
    // post to the application object, so the program's shutdown stops them before that goes.
    void stopThreads();

signals:
    void signalImageProcessed(FrameData aFrameData);
    void signalThreadProcessingStarted(int);

protected:
    friend class RkFilterPipeThread;
    friend class RkDeliverThread;

    // What a worker applies to one frame.
    struct ChainSnapshot
    {
        RkImageFilter* mask = nullptr;
        QList<RkImageFilter*> filters;
    };

    void customEvent(QEvent* event) override;

    // Blocks until a frame waits or a stop request wakes the thread; false without a frame.
    bool popImageFromInput(FrameData& frame);
    bool pushImageToOutput(const FrameData& frame);
    // Blocks until a ready ticket is released; false when none could be taken.
    bool getNextImageFromOutput(FrameData& frame);
    void removeNullFrameFromList(qint64 frame);
    ChainSnapshot takeChainSnapshot() const;
    // The delivery thread's pacing interval in milliseconds.
    unsigned getDeliverInterval() const;

private:
    // Length of the unbroken run of finished tickets at the oldest end (output lock held).
    int readyRunLength() const;
    // Releases the ready tickets not yet released (output lock held); the count newly released.
    int releaseReadyTickets(int ready);
    void logPlacementError(const QString& message) const;

    int m_stopFilter = -1;
    bool m_inputBlocked = false;
    // Newest at the front, taken from the back.
    std::list<FrameData> m_inputQueue;
    // One ticket per accepted frame, oldest at the front; a ticket's image stays null until the
    // processed frame is placed in it.
    std::list<FrameData> m_outputList;
    QList<RkImageFilter*> m_filters;
    RkImageFilter* m_maskFilter = nullptr;
    QVector<RkFilterPipeThread*> m_workers;
    RkDeliverThread* m_deliverThread = nullptr;
    mutable RkRWLock m_inputLock;
    mutable RkRWLock m_outputLock;
    QSemaphore m_inputSemaphore;
    QSemaphore m_outputSemaphore;
    bool m_maskProcessing = true;
    // Ready tickets released to the output semaphore and not yet taken.
    int m_releasedCount = 0;
    mutable QMutex m_chainLock;
    // Held for reading by a worker from taking its snapshot until the frame has passed the chain;
    // a removal takes it for writing so no worker still runs the removed filter afterwards.
    mutable QReadWriteLock m_runLock;
};

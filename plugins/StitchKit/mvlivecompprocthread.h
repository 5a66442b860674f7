#pragma once

#include "mvframetracker.h"

#include <QSharedPointer>
#include <QThread>

#include <atomic>

class QObject;
class RkImage;
class RkProConQueue;

// Tracking thread of the live panorama: takes the camera's records from the input queue, reduces
// and greys them, follows the template and posts a report event per frame to the receiver; the
// record itself goes into the shared output queue, which the receiver pops per event.
class MvLiveCompProcThread : public QThread
{
public:
    // `busy` is the receiver's flag: while it is set the next report is held back.
    MvLiveCompProcThread(RkProConQueue* input, QSharedPointer<RkProConQueue> output, QObject* receiver,
                         const std::atomic<bool>* busy);
    ~MvLiveCompProcThread() override;

    void setReductionFactor(int factor) { m_factor = qMax(1, factor); }
    int reductionFactor() const { return m_factor; }
    void requestStop() { m_stop = true; }
    void requestRepick() { m_repick = true; }
    // Sets the stop flag once and waits for the end of the current pass.
    void stopAndWait();

protected:
    void run() override;

private:
    void processRecord(void* entry);

    RkProConQueue* m_input;
    QSharedPointer<RkProConQueue> m_output;
    QObject* m_receiver;
    const std::atomic<bool>* m_busy;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_repick{false};
    MvFrameTracker* m_tracker = nullptr;
    RkImage* m_grey = nullptr;
    int m_factor = 2;
};

/*
 * Turns camera records into tracking reports on a separate thread. run() polls the input queue and
 * passes each record to processRecord(), which shrinks and greys the image, feeds the tracker and
 * waits while the receiver is busy. The record then travels through the output queue and the
 * report by event. A popped record ends up either in that queue or deleted.
 */
#include "mvlivecompprocthread.h"

#include "mvtrackingreport.h"

#include <devhubevents.h>
#include <rkimage.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>

#include <QCoreApplication>

MvLiveCompProcThread::MvLiveCompProcThread(RkProConQueue* input, QSharedPointer<RkProConQueue> output,
                                           QObject* receiver, const std::atomic<bool>* busy)
    : m_input(input), m_output(std::move(output)), m_receiver(receiver), m_busy(busy)
{
}

MvLiveCompProcThread::~MvLiveCompProcThread()
{
    // The thread must have ended first, as run() uses the tracker and the grey image until its
    // last pass.
    stopAndWait();
    delete m_tracker;
    delete m_grey;
}

void MvLiveCompProcThread::stopAndWait()
{
    m_stop = true;
    if (isRunning())
        wait();
}

void MvLiveCompProcThread::run()
{
    // Each run starts afresh, as the thread is made anew for every intake.
    delete m_tracker;
    m_tracker = new MvFrameTracker;
    while (!m_stop) {
        bool ok = false;
        void* entry = m_input ? m_input->pop(ok) : nullptr;
        if (!ok || !entry) {
            if (entry)
                deleteTransferRecord(static_cast<TransferData*>(entry));
            // An empty queue costs a 20 ms sleep instead of a busy loop, and a stop request is
            // noticed after it.
            msleep(20);
            continue;
        }
        processRecord(entry);
    }
    delete m_grey;
    m_grey = nullptr;
    delete m_tracker;
    m_tracker = nullptr;
    if (m_input) {
        bool ok = true;
        while (true) {
            void* rest = m_input->pop(ok);
            if (!ok)
                break;
            deleteTransferRecord(static_cast<TransferData*>(rest));
        }
    }
}

void MvLiveCompProcThread::processRecord(void* entry)
{
    auto* record = static_cast<TransferData*>(entry);
    const RkImage* frame = record->theImage;
    // Nothing to track: no image, or too small to keep a pixel after reduction.
    if (!frame || frame->isNull() || frame->getWidth() / m_factor < 1 || frame->getHeight() / m_factor < 1) {
        deleteTransferRecord(record);
        return;
    }
    RkPixEngine* engine = RkPixEngine::getInstance();
    const int w = frame->getWidth() / m_factor, h = frame->getHeight() / m_factor;
    auto* reduced = new RkImage(w, h, frame->getChannelNum(), frame->getBitDepth());
    engine->resize(frame, reduced, 0);
    // The grey image is reused from frame to frame and remade only when size or depth changes. A
    // 1280 x 960 frame at factor 2 needs 640 x 480.
    if (!m_grey || m_grey->getWidth() != w || m_grey->getHeight() != h ||
        m_grey->getBitDepth() != reduced->getBitDepth()) {
        delete m_grey;
        m_grey = new RkImage(w, h, 1, reduced->getBitDepth());
    }
    engine->toGray(reduced, m_grey);
    // exchange() reads and clears the request in one step, so a request made during tracking stays
    // set for the next frame.
    m_tracker->processFrame(m_grey, m_repick.exchange(false));

    // Testing the stop flag here lets a receiver call stopAndWait() while its own busy flag is set
    // without both sides waiting for each other.
    while (m_busy && m_busy->load() && !m_stop)
        msleep(20);

    auto* report = new MvTrackingReport;
    report->state = m_tracker->state();
    report->previous = m_tracker->previous();
    report->current = m_tracker->current();
    report->reference = m_tracker->reference();
    report->frame = reduced;
    auto* event = new MvTrackingEvent(report);
    event->theQueue = m_output;
    // The record is pushed before the event is posted, so it is already queued when the receiver
    // handles the event.
    if (m_output && m_output->push(record)) {
        QCoreApplication::postEvent(m_receiver, event, Qt::NormalEventPriority);
    } else {
        // The event frees the report and the reduced frame.
        delete event;
        deleteTransferRecord(record);
    }
}

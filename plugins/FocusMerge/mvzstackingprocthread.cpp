/*
 * Takes camera records from the input queue, makes a reduced and a grey copy, runs the focus
 * analysis on the grey one and posts record, reduced frame and verdict to the receiver as one
 * event. The window and the grey buffer carry over from frame to frame and are worked on by this
 * thread alone, other threads reaching it through atomic flags. Stopping ends the loop, then
 * drains the queue.
 */
#include "mvzstackingprocthread.h"

#include "mvzstackverdict.h"

#include <rkimage.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>

#include <QCoreApplication>

MvZStackingProcThread::MvZStackingProcThread(RkProConQueue* input, QObject* receiver,
                                             const std::atomic<bool>* busy)
    : m_input(input), m_receiver(receiver), m_busy(busy)
{
}

MvZStackingProcThread::~MvZStackingProcThread()
{
    // The thread must have ended before the members it works with go away.
    requestStop();
    delete m_grey;
}

void MvZStackingProcThread::setReduction(double factor)
{
    if (!isRunning())
        m_factor = qMax(1.0, factor);
}

void MvZStackingProcThread::requestStop()
{
    m_stop = true;
    if (isRunning())
        wait();
}

void MvZStackingProcThread::launch()
{
    if (isRunning())
        return;
    m_stop = false;
    start(QThread::InheritPriority);
}

void MvZStackingProcThread::run()
{
    while (!m_stop) {
        bool ok = false;
        void* entry = m_input->pop(ok);
        if (!ok || !entry) {
            msleep(20);
            // A pop may fail and still hand back a record, which has to be freed here.
            if (entry)
                deleteTransferRecord(static_cast<TransferData*>(entry));
            continue;
        }
        analyse(entry);
    }
    // The loop is over, so the records still queued are freed without analysis.
    delete m_grey;
    m_grey = nullptr;
    bool ok = true;
    while (true) {
        void* rest = m_input->pop(ok);
        if (!ok)
            break;
        if (rest)
            deleteTransferRecord(static_cast<TransferData*>(rest));
    }
}

void MvZStackingProcThread::analyse(void* entry)
{
    auto* record = static_cast<TransferData*>(entry);
    const RkImage* frame = record->theImage;
    const int w = frame ? int(frame->getWidth() / m_factor) : 0;
    const int h = frame ? int(frame->getHeight() / m_factor) : 0;
    // Nothing to analyse; the corner detector would throw on an empty image.
    if (!frame || frame->isNull() || w < 1 || h < 1) {
        deleteTransferRecord(record);
        return;
    }
    RkPixEngine* engine = RkPixEngine::getInstance();
    auto* reduced = new RkImage(w, h, frame->getChannelNum(), frame->getBitDepth());
    engine->resize(frame, reduced, 0);
    // The grey buffer is reused until the size or bit depth of the frames changes.
    if (!m_grey || m_grey->getQSize() != reduced->getQSize() || m_grey->getBitDepth() != reduced->getBitDepth()) {
        delete m_grey;
        m_grey = new RkImage(w, h, 1, reduced->getBitDepth());
    }
    engine->toGray(reduced, m_grey);
    // Reading and clearing in one step keeps a request that arrives meanwhile for the next frame.
    if (m_reset.exchange(false))
        m_focus.resetWindow();
    m_focus.analyse(m_grey);

    // Holding the event back keeps events from piling up at a busy receiver; a stop request ends
    // the wait.
    while (m_busy && m_busy->load() && !m_stop)
        msleep(20);

    auto* verdict = new MvZStackVerdict;
    verdict->state = m_focus.state();
    verdict->window = m_focus.window();
    verdict->reduced = reduced;
    QCoreApplication::postEvent(m_receiver, new MvZStackFrameEvent(record, verdict));
    // Done after the verdict took its copies: this event still shows the old window, and the next
    // frame chooses a new one.
    if (m_focus.state() & MvZStackVerdict::kChanged)
        m_focus.resetWindow();
}

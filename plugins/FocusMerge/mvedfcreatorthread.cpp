/*
 * Composes queued frames on a worker thread. addFrame hands frames to the queue, run() pops them,
 * and compose() checks each one, aligns it in precise mode and passes it to one of the two
 * composition modes. The last accepted frame stays in m_previous, as the partner for the next
 * alignment and the sign that a series has begun. Only m_stop and m_pending are atomic; the images
 * have no lock, so other threads read them when nothing is pending or after stop().
 */
#include "mvedfcreatorthread.h"

#include <devhubevents.h>
#include <rkappstatus.h>
#include <rkevent.h>
#include <rkimage.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>

#include <QCoreApplication>

#include <cmath>

MvEdfCreatorThread::MvEdfCreatorThread(QObject* receiver, int windowSize, int filterSize, bool postProgress,
                                       bool precise)
    : m_windowSize(windowSize), m_filterSize(filterSize), m_receiver(receiver), m_postProgress(postProgress),
      m_precise(precise), m_engine(RkPixEngine::getInstance())
{
}

MvEdfCreatorThread::~MvEdfCreatorThread()
{
    // The thread must have ended before the queue and the images it uses are freed.
    stop();
    if (m_queue) {
        for (void* item : m_queue->clear())
            deleteTransferRecord(static_cast<TransferData*>(item));
        delete m_queue;
    }
    for (RkImage* image : {m_result, m_brightness, m_selection, m_valid, m_warped, m_overlay, m_detailMap, m_previous})
        delete image;
}

bool MvEdfCreatorThread::addFrame(RkImage* frame)
{
    m_stop = false;
    // The queue exists before the thread starts, because run() uses it without a check.
    if (!m_queue) {
        m_queue = new RkProConQueue(kQueueCapacity);
        start(QThread::InheritPriority);
    }
    auto* item = new TransferData(frame, 0);
    // Counted before the push: the thread could otherwise finish the frame first and take the
    // count below zero.
    ++m_pending;
    if (!m_queue->pushAndRelease(item)) {
        --m_pending;
        deleteTransferRecord(item);
        return false;
    }
    return true;
}

RkImage* MvEdfCreatorThread::resultCopy() const
{
    return m_result && !m_result->isNull() ? new RkImage(*m_result) : nullptr;
}

void MvEdfCreatorThread::stop()
{
    if (!isRunning())
        return;
    // Set before the marker is queued, so the thread sees the flag when it wakes.
    m_stop = true;
    // A thread blocked on an empty queue would never look at the flag; the marker's null image
    // wakes it and ends run(). With frames queued, the next pop returns by itself.
    if (m_queue && m_queue->getSize() == 0) {
        auto* marker = new TransferData(new RkImage(RkImage::Depth8), 0);
        if (!m_queue->pushAndRelease(marker))
            deleteTransferRecord(marker);
    }
    wait();
}

void MvEdfCreatorThread::run()
{
    if (m_stop)
        return;
    while (!m_stop) {
        bool ok = false;
        auto* item = static_cast<TransferData*>(m_queue->popAndAcquire(ok));
        if (!ok || !item)
            continue;
        if (!item->theImage || item->theImage->isNull()) {
            deleteTransferRecord(item);
            break;
        }
        RkImage* frame = item->theImage;
        // Detached first, so that the frame outlives its record; compose() then owns it.
        item->theImage = nullptr;
        delete item;
        compose(frame);
        // Lowered only after composing, so a count of 0 means the result is complete.
        --m_pending;
        if (m_postProgress) {
            if (m_stop)
                break;
            postProgress();
        }
    }
    // With m_previous gone, the next frame composed counts as the first of a new series.
    delete m_previous;
    m_previous = nullptr;
}

// Takes ownership: a rejected frame is deleted and not counted, an accepted one is kept until its
// successor has been composed.
void MvEdfCreatorThread::compose(RkImage* frame)
{
    // Every frame must match the first: the composition reads them with the first frame's layout.
    if (!acceptsFrame(frame)) {
        delete frame;
        return;
    }
    const bool first = m_previous == nullptr;
    if (m_precise) {
        if (first)
            m_alignments.clear();
        else
            m_alignments.append(findTransform(m_previous, frame));
        composePrecise(frame, first);
    } else {
        composeFast(frame, first);
    }
    delete m_previous;
    m_previous = frame;
    ++m_frames;
}

bool MvEdfCreatorThread::acceptsFrame(const RkImage* frame) const
{
    if (!frame || frame->isNull())
        return false;
    // The precise mode addresses pixels as three bytes each; the fast mode leaves the layout to
    // the engine.
    if (m_precise && (frame->getChannelNum() != 3 || frame->getBitDepth() != RkImage::Depth8))
        return false;
    if (!m_previous)
        return true;
    return frame->getQSize() == m_previous->getQSize() && frame->getChannelNum() == m_previous->getChannelNum()
        && frame->getBitDepth() == m_previous->getBitDepth();
}

void MvEdfCreatorThread::postProgress()
{
    auto* data = new FrameData(resultCopy(), m_frames, 0, 1.0, QRect(), 0);
    QCoreApplication::postEvent(m_receiver, new FrameTransferEvent(data));
}

// Cuts the central half out of the previous frame in grey, resizes it in steps of one pixel of
// width from about 99 to 101 percent, and keeps the best match in the current frame. A 1000 pixel
// wide frame gives a 500 pixel pattern tried at widths 495 to 505.
QTransform MvEdfCreatorThread::findTransform(const RkImage* previous, const RkImage* current)
{
    const auto fail = [](const char* message) {
        RkAppStatus(RkAppStatus::Error, 0, message, "MvEdfCreatorThread::findTransform").logStatus();
        return QTransform();
    };
    // Rounded down to a multiple of 4 so that halves and quarters are whole: 1003 becomes 1000,
    // 500 and 250.
    const int w4 = previous->getWidth() / 4 * 4, h4 = previous->getHeight() / 4 * 4;
    RkImage greyPrevious(previous->getWidth(), previous->getHeight(), 1, previous->getBitDepth());
    RkImage greyCurrent(current->getWidth(), current->getHeight(), 1, current->getBitDepth());
    m_engine->convertColor(previous, &greyPrevious);
    m_engine->convertColor(current, &greyCurrent);
    greyPrevious.setRoi(w4 / 4, h4 / 4, w4 / 2, h4 / 2);
    RkImage pattern(w4 / 2, h4 / 2, 1, previous->getBitDepth());
    m_engine->convertImage(&greyPrevious, &pattern);

    const float e = float(w4 / 2);
    const int first = int(e * 0.99f), last = int(e * 1.01f);
    float bestScore = 0;
    double scale = 1, dx = 0, dy = 0;
    for (int t = first; t <= last && !m_stop; ++t) {
        const float r = float(t) / e;
        RkImage scaled(int(e * r), int(float(h4 / 2) * r), 1, previous->getBitDepth());
        if (m_engine->resize(&pattern, &scaled, 0) != 0)
            return fail("RkPixEngine::resize() failed");
        int pos[2] = {0, 0};
        float score = 0;
        if (m_engine->findPattern(&greyCurrent, &scaled, 2, pos, &score) != 0)
            return fail("RkPixEngine::findPattern() failed");
        // Strictly greater: among equal scores the earlier scale stays.
        if (score > bestScore) {
            bestScore = score;
            scale = r;
            // The shift is against the pattern's own origin: cut at 250 and found at 253 gives 3.
            // If no score exceeds 0, the identity remains.
            dx = pos[0] - w4 / 4;
            dy = pos[1] - h4 / 4;
        }
    }
    return QTransform(scale, 0, 0, scale, dx, dy);
}

// Two alignments of scale 1.01 and shift 2 with cx = 500 give s = 1.0201 and x = 500 + 2 * 1.01 +
// 2 = 504.02. The newest shift has weight 1, and an empty list leaves the centre as it is.
void MvEdfCreatorThread::accumulate(const QList<QTransform>& alignments, double cx, double cy, double& s, double& x,
                                    double& y)
{
    s = 1;
    x = cx;
    y = cy;
    const int n = alignments.size();
    for (int k = 0; k < n; ++k) {
        const QTransform& a = alignments[k];
        s *= a.m11();
        // Each shift counts with its own scale once per later alignment.
        const double weight = std::pow(a.m11(), n - 1 - k);
        x += a.dx() * weight;
        y += a.dy() * weight;
    }
}

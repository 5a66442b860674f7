#pragma once

#include "mvwindowcontrast.h"

#include <QList>
#include <QThread>
#include <QTransform>

#include <atomic>
#include <cstdint>
#include <vector>

class QObject;
class RkImage;
class RkPixEngine;
class RkProConQueue;

// Composes the frames of a focus series, one after the other, into one image of extended depth of
// field. Fast: a smoothed detail map decides per pixel; precise: frames are aligned by scale and
// shift, and the window contrast decides per output pixel.
class MvEdfCreatorThread : public QThread
{
public:
    static constexpr int kQueueCapacity = 100;

    MvEdfCreatorThread(QObject* receiver, int windowSize, int filterSize, bool postProgress, bool precise);
    ~MvEdfCreatorThread() override;

    // Takes the frame; false (and the frame freed) when the queue refuses it.
    bool addFrame(RkImage* frame);
    // Queued frames plus the one being composed.
    int pendingCount() const { return m_pending; }
    // A copy for the caller, or null; only while nothing is pending.
    RkImage* resultCopy() const;
    // Sets the stop flag once, wakes the thread when its queue is empty, waits for it.
    void stop();

    bool isPrecise() const { return m_precise; }
    int windowSize() const { return m_windowSize; }
    int framesComposed() const { return m_frames; }
    // The alignments found so far; read after stop.
    const QList<QTransform>& alignments() const { return m_alignments; }
    // The fast mode's detail map; read after stop.
    const RkImage* detailMap() const { return m_detailMap; }
    // The image processor used, replaceable by the tests to observe its calls.
    void setEngine(RkPixEngine* engine) { m_engine = engine; }

    // Scale and shift mapping the previous frame onto the current one; identity on failure.
    QTransform findTransform(const RkImage* previous, const RkImage* current);
    // The accumulated scale S and centre (X, Y) for a frame centre.
    static void accumulate(const QList<QTransform>& alignments, double cx, double cy, double& s, double& x, double& y);
    // The frame's composition, on the calling thread (the tests compose without the queue).
    void compose(RkImage* frame);

protected:
    void run() override;

private:
    bool acceptsFrame(const RkImage* frame) const;
    void composeFast(const RkImage* frame, bool first);
    void composePrecise(const RkImage* frame, bool first);
    void postProgress();

    RkImage* m_result = nullptr;
    std::vector<std::uint8_t> m_contrastMap;
    RkImage* m_brightness = nullptr;
    RkImage* m_selection = nullptr;
    RkImage* m_valid = nullptr;
    RkImage* m_warped = nullptr;
    RkImage* m_overlay = nullptr;
    RkImage* m_detailMap = nullptr;
    RkImage* m_previous = nullptr;
    MvWindowContrast m_contrast;
    int m_windowSize;
    int m_filterSize;
    QList<QTransform> m_alignments;
    RkProConQueue* m_queue = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_pending{0};
    QObject* m_receiver;
    bool m_postProgress;
    bool m_precise;
    int m_frames = 0;
    RkPixEngine* m_engine;
};

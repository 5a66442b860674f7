#pragma once

#include "mvcompositiongeometry.h"

#include <QPoint>
#include <QSize>
#include <QThread>
#include <QVector>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

class RkImage;
class RkProConQueue;

// Builds the panorama at the camera's full resolution beside the GUI thread's reduced one: grows
// its canvas in step with the displayed composition, refines each position along the fitted edge
// and blends the frame in with a seam mask.
class MvBkgrCompositionThread : public QThread
{
public:
    static constexpr int kQueueCapacity = 50;

    // `canvasSize`: the full canvas made at the first frame; `factor`: full / displayed pixels.
    MvBkgrCompositionThread(const QSize& canvasSize, int factor);
    ~MvBkgrCompositionThread() override;

    // Takes the frame when it returns true. `growth` is the displayed composition's growth made
    // with this frame (displayed pixels), `position` is in full canvas coordinates after it.
    bool queueFrame(RkImage* frame, const QPoint& position, int edge, const stitchgeometry::Growth& growth);
    void stopThread();
    // After stopThread: the canvas, now the caller's.
    RkImage* takeCanvas();
    int queuedCount() const;
    void blockQueue(bool block);
    // The canvas size after the last item (or as made).
    QSize canvasSize() const { return m_canvasSize; }
    // Where the last item was pasted.
    QPoint lastPastePosition() const { return m_pastes.isEmpty() ? QPoint() : m_pastes.last(); }
    // Where every item was pasted, in the canvas's coordinates after the last growth; read only
    // once the thread has ended (kept for the tests).
    const QVector<QPoint>& pastePositions() const { return m_pastes; }
    // Frames taken by queueFrame so far (GUI thread).
    int queuedFrames() const { return m_queuedFrames; }
    // Test seam: only `count` more items are pasted until the next call (-1: all); the next one
    // waits out of the queue.
    void holdItems(int count) { m_allowance = count; }

    // Canvas work, also used directly by tests and benchmarks.
    static void growCanvas(RkImage*& canvas, const stitchgeometry::Growth& growth, int factor);
    // The buffer sizes of the canvases one growth by `step` (displayed pixels) can make: across
    // and down. Prefaulting them ahead keeps the growth from stalling on fresh pages.
    static std::vector<std::size_t> nextCanvasBytes(const RkImage& canvas, const QSize& step, int factor);
    // Moves `p` onto the registration of the frame's `edge` strip when it scores at least 0.95.
    static bool refinePosition(RkImage* frame, RkImage* canvas, QPoint& p, int edge);
    // Makes the frame four-channel with a seam weight and pastes it at `p`; `mask` is a reused buffer.
    static void blendInto(RkImage* frame, RkImage* canvas, const QPoint& p, RkImage*& mask);

protected:
    void run() override;

private:
    struct Item
    {
        RkImage* frame;
        QPoint position;
        int edge;
        stitchgeometry::Growth growth;
    };

    void process(Item* item);
    // Faults in the buffers of the canvas's next growth on a worker, while frames are blended.
    void prefaultNextGrowth();
    void finishPrefault();
    // Frees the prefaulted buffers the growth did not take.
    void releasePrefaulted();

    std::atomic<bool> m_stop{false};
    RkProConQueue* m_queue;
    RkImage* m_canvas = nullptr;
    RkImage* m_mask = nullptr;
    QSize m_canvasSize;
    int m_factor;
    QVector<QPoint> m_pastes;
    int m_queuedFrames = 0;
    std::atomic<int> m_allowance{-1};
    std::thread m_prefaulter;
    std::vector<std::size_t> m_prefaulted;
    QSize m_prefaultedFor;
    // The displayed growth step, learnt from the growths made (estimated before the first).
    QSize m_step;
};

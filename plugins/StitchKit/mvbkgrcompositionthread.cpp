/*
 * Composes a background canvas from frames on a worker thread. queueFrame() creates the canvas on
 * the first frame and queues the rest of the work; run() pops the items in turn, and process()
 * grows the canvas, refines the position against what is already painted and blends the frame in.
 * Meanwhile a helper thread prepares buffers in the sizes the next growth is likely to need. The
 * finished canvas can be taken once the worker has ended.
 */
#include "mvbkgrcompositionthread.h"

#include "mvpaintedbounds.h"

#include <rkframebufferpool.h>
#include <rkimage.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>

#include <QDebug>

#include <cstdlib>

using stitchgeometry::Growth;

namespace {

// The score a strip match must reach before refinePosition() reports success.
constexpr double kAccept = 0.95;

// This colour marks canvas that no frame has covered yet. growCanvas() fills its new bands with
// the same values, and the two must stay equal.
void fillUnpainted(RkImage* image)
{
    image->fillColor(254, 255, 255);
}

} // namespace

MvBkgrCompositionThread::MvBkgrCompositionThread(const QSize& canvasSize, int factor)
    : m_queue(new RkProConQueue(kQueueCapacity)), m_canvasSize(canvasSize), m_factor(qMax(1, factor))
{
}

// The worker must have ended before the queue is emptied. The null entry that stopThread() pushes
// may still be in there, hence the check on each item.
MvBkgrCompositionThread::~MvBkgrCompositionThread()
{
    stopThread();
    if (m_queue) {
        for (void* entry : m_queue->clear()) {
            auto* item = static_cast<Item*>(entry);
            if (item) {
                delete item->frame;
                delete item;
            }
        }
        delete m_queue;
    }
    delete m_canvas;
    delete m_mask;
}

// The frame changes owner only when this returns true; after false the caller still has to delete
// it. The first frame fixes the canvas type: one channel stays one, other counts become three, at
// 8 bits. The canvas is created before the push, so the worker finds it when it pops the item.
bool MvBkgrCompositionThread::queueFrame(RkImage* frame, const QPoint& position, int edge, const Growth& growth)
{
    if (!isRunning() || !frame || frame->isNull())
        return false;
    if (!m_canvas) {
        m_canvas = new RkImage(m_canvasSize.width(), m_canvasSize.height(), frame->getChannelNum() == 1 ? 1 : 3,
                               RkImage::Depth8);
        if (m_canvas->isNull()) {
            delete m_canvas;
            m_canvas = nullptr;
            return false;
        }
        fillUnpainted(m_canvas);
    }
    auto* item = new Item{frame, position, edge, growth};
    if (m_queue->pushAndRelease(item)) {
        ++m_queuedFrames;
        return true;
    }
    delete item;
    return false;
}

// The null entry wakes a worker that sleeps in popAndAcquire(). m_stop is set beforehand, so the
// woken worker leaves its loop instead of waiting for the next item.
void MvBkgrCompositionThread::stopThread()
{
    m_stop = true;
    if (m_queue) {
        m_queue->blockPush(false);
        m_queue->pushAndRelease(nullptr);
        m_queue->blockPush(true);
    }
    wait();
}

// Gives null while the thread runs, as the worker may still paint or replace the canvas. Ownership
// passes to the caller, and a second call returns null.
RkImage* MvBkgrCompositionThread::takeCanvas()
{
    if (isRunning())
        return nullptr;
    RkImage* canvas = m_canvas;
    m_canvas = nullptr;
    return canvas;
}

// An item that the worker has already popped is no longer counted, even while it is held or being
// processed.
int MvBkgrCompositionThread::queuedCount() const
{
    return m_queue ? m_queue->getSize() : 0;
}

void MvBkgrCompositionThread::blockQueue(bool block)
{
    if (m_queue)
        m_queue->blockPush(block);
}

void MvBkgrCompositionThread::run()
{
    m_queue->blockPush(false);
    while (!m_stop) {
        bool ok = false;
        auto* item = static_cast<Item*>(m_queue->popAndAcquire(ok));
        if (m_stop) {
            if (item) {
                delete item->frame;
                delete item;
            }
            break;
        }
        if (!ok || !item)
            continue;
        // Test seam: a held item waits here, out of the queue, until it may pass.
        while (m_allowance.load() == 0 && !m_stop)
            msleep(5);
        if (m_stop) {
            delete item->frame;
            delete item;
            break;
        }
        process(item);
        // A positive allowance drops by one per processed item, and a negative one is left alone
        // and so does not limit. The exchange loop retries if another thread sets the value in
        // between, so that change is not overwritten.
        int left = m_allowance.load();
        while (left > 0 && !m_allowance.compare_exchange_weak(left, left - 1)) {
        }
    }
    // The helper has to be joined before its sizes are released, and before the std::thread member
    // is destroyed, which would end the program if it were still joinable.
    finishPrefault();
    releasePrefaulted();
}

// Growth comes first because the item's position already refers to the grown canvas. Earlier
// pastes are moved by the shift for the same reason. The item and its frame are deleted here in
// every case.
void MvBkgrCompositionThread::process(Item* item)
{
    // Until a real growth is seen, the step is estimated from the first frame's size in displayed
    // units, that is, divided by the factor.
    if (!m_step.isValid()) {
        const QSizeF step = stitchgeometry::stepFor(QSizeF(item->frame->getQSize()) / m_factor);
        m_step = QSize(int(step.width()), int(step.height()));
    }
    if (!item->growth.isNull() && m_canvas) {
        const QSize before = m_canvas->getQSize();
        // Joining first means the prepared buffers are complete when the canvas is allocated.
        // Releasing comes after, when the new canvas size shows which of them to leave out.
        finishPrefault();
        growCanvas(m_canvas, item->growth, m_factor);
        releasePrefaulted();
        if (item->growth.added.width() > 0)
            m_step.setWidth(item->growth.added.width());
        if (item->growth.added.height() > 0)
            m_step.setHeight(item->growth.added.height());
        // An unchanged size means that growCanvas() kept the old canvas, and then the earlier
        // positions still hold.
        if (m_canvas->getQSize() != before)
            for (QPoint& earlier : m_pastes)
                earlier += item->growth.shift * m_factor;
    }
    prefaultNextGrowth();
    if (m_canvas) {
        m_canvasSize = m_canvas->getQSize();
        QPoint p = item->position;
        if (item->edge >= 0)
            refinePosition(item->frame, m_canvas, p, item->edge);
        if (std::abs(p.x() - item->position.x()) > 10 || std::abs(p.y() - item->position.y()) > 10)
            qDebug().noquote() << QStringLiteral("initial: x:%1, y:%2  final: x:%3, y:%4")
                                      .arg(item->position.x())
                                      .arg(item->position.y())
                                      .arg(p.x())
                                      .arg(p.y());
        blendInto(item->frame, m_canvas, p, m_mask);
        m_pastes << p;
    }
    delete item->frame;
    delete item;
}

// Returns two guesses, one for a growth in width and one for a growth in height. For a 1000 x 800
// canvas with 3 bytes per pixel and no row padding, a step of 200 x 100 and factor 2, these are
// 1400 * 3 * 800 = 3360000 and 3000 * 1000 = 3000000 bytes.
std::vector<std::size_t> MvBkgrCompositionThread::nextCanvasBytes(const RkImage& canvas, const QSize& step, int factor)
{
    const int w = canvas.getWidth(), h = canvas.getHeight();
    const std::size_t widerRow = RkImage::rowBytes(w + step.width() * factor, canvas.getChannelNum(), canvas.getBitDepth());
    return {widerRow * std::size_t(h), std::size_t(canvas.getStep()) * std::size_t(h + step.height() * factor)};
}

// Runs once per canvas size. The helper gets its own copy of the sizes, so it shares no member
// with the worker. The previous helper is joined first, since assigning to a joinable std::thread
// ends the program.
void MvBkgrCompositionThread::prefaultNextGrowth()
{
    if (!m_canvas || m_canvas->getQSize() == m_prefaultedFor)
        return;
    finishPrefault();
    m_prefaultedFor = m_canvas->getQSize();
    m_prefaulted = nextCanvasBytes(*m_canvas, m_step, m_factor);
    m_prefaulter = std::thread([sizes = m_prefaulted] {
        for (const std::size_t bytes : sizes)
            RkFrameBufferPool::instance().prefault(bytes);
    });
}

void MvBkgrCompositionThread::finishPrefault()
{
    if (m_prefaulter.joinable())
        m_prefaulter.join();
}

void MvBkgrCompositionThread::releasePrefaulted()
{
    const std::size_t taken = m_canvas ? m_canvas->getByteSize() : 0;
    for (const std::size_t bytes : m_prefaulted)
        if (bytes != taken)
            RkFrameBufferPool::instance().release(bytes);
    m_prefaulted.clear();
}

// Swaps the caller's pointer for the larger image and deletes the old one. If the allocation
// fails, the canvas stays as it was, which process() recognises by its size.
void MvBkgrCompositionThread::growCanvas(RkImage*& canvas, const Growth& growth, int factor)
{
    if (!canvas || growth.isNull())
        return;
    // Exactly f times the displayed growth, so both compositions keep the same proportions.
    const int width = canvas->getWidth() + growth.added.width() * factor;
    const int height = canvas->getHeight() + growth.added.height() * factor;
    auto* grown = new RkImage(width, height, canvas->getChannelNum(), canvas->getBitDepth());
    if (grown->isNull()) {
        delete grown;
        return;
    }
    // Only the added band needs the unpainted colour; the old canvas covers the rest.
    const QRect old(QPoint(growth.shift.x() * factor, growth.shift.y() * factor), canvas->getQSize());
    const QRect whole(0, 0, width, height);
    // The bands lie above, below, left and right of the old canvas. When 100 x 100 grows by 50 on
    // the left, old is (50, 0, 100, 100) and only the left band, 50 x 100, has an area; the others
    // are empty and skipped.
    for (const QRect& band : {QRect(0, 0, width, old.top()), QRect(0, old.bottom() + 1, width, height - old.bottom() - 1),
                              QRect(0, old.top(), old.left(), old.height()),
                              QRect(old.right() + 1, old.top(), width - old.right() - 1, old.height())}) {
        if (!(band & whole).isEmpty()) {
            grown->setQRoi(band);
            grown->fillColor(254, 255, 255, true);
        }
    }
    grown->resetRoi();
    RkPixEngine::getInstance()->pasteImage(canvas, grown, old.x(), old.y());
    delete canvas;
    canvas = grown;
}

// Compares a strip of the frame with the canvas around the chosen edge and, on a good match, sets
// p to the matching position. False means no usable overlap or no sufficient score.
bool MvBkgrCompositionThread::refinePosition(RkImage* frame, RkImage* canvas, QPoint& p, int edge)
{
    const int fw = frame->getWidth(), fh = frame->getHeight();
    const QSize s = stitchgeometry::defaultStrip(frame->getQSize());
    const QRect canvasRect(0, 0, canvas->getWidth(), canvas->getHeight());
    const QRect visible = QRect(p, frame->getQSize()) & canvasRect;
    if (visible.isEmpty())
        return false;
    const QRect v = visible.translated(-p);
    QRect band;
    // Edges 1, 2, 4 and 8 select bottom, top, right and left. The band reaches one strip to either
    // side of the edge: with the visible top at 300 and a strip height of 50, case 2 covers rows
    // 250 to 349. Other values leave the band empty, which ends the search below.
    switch (edge) {
    case 1: band = QRect(visible.left(), visible.bottom() - s.height(), v.width(), 2 * s.height()); break;
    case 2: band = QRect(visible.left(), visible.top() - s.height(), v.width(), 2 * s.height()); break;
    // At the frame's own right edge, as the fit search takes it: a frame reaching out on the left
    // would otherwise search a band shifted right by the part outside.
    case 4: band = QRect(p.x() + fw - s.width(), visible.top(), 2 * s.width(), fh); break;
    case 8: band = QRect(visible.left() - s.width(), visible.top(), 2 * s.width(), v.height()); break;
    default: break;
    }
    band &= canvasRect;
    if (band.isEmpty())
        return false;
    // A copy of the band, whose unpainted pixels are blackened; the frame is read through its region.
    RkPixEngine* engine = RkPixEngine::getInstance();
    RkImage copy(band.width(), band.height(), canvas->getChannelNum(), canvas->getBitDepth());
    canvas->setQRoi(band);
    const int copied = engine->convertImage(canvas, &copy);
    canvas->resetRoi();
    const QRect fetched = band;
    QRect part = v;
    if (copy.isNull() || copied != 0 || !cutToPaintedRun(copy, edge, band, part, p))
        return false;
    // The copy starts at the corner of the band as fetched, so the band is converted to that
    // origin: a band at x 520 from a fetch at 500 begins at x 20 of the copy.
    copy.setQRoi(band.translated(-fetched.topLeft()));
    frame->setQRoi(part);
    QPoint offset;
    double score = kAccept;
    const int rc = engine->registerStrip(frame, &copy, edge, &s, &offset, &score);
    frame->resetRoi();
    if (rc != 0 || score < kAccept)
        return false;
    // Turns the match back into the position of the whole frame. With the band at (500, 100), an
    // offset of (3, -2) and the part at (0, 40), p becomes (497, 62).
    p = band.topLeft() - offset - part.topLeft();
    return true;
}

// Converts the frame itself to four channels, so the caller's image is altered. Its fourth channel
// receives the seam mask as the blending weight.
void MvBkgrCompositionThread::blendInto(RkImage* frame, RkImage* canvas, const QPoint& p, RkImage*& mask)
{
    RkPixEngine* engine = RkPixEngine::getInstance();
    engine->convertChannels(frame, 4);
    const QRect under = QRect(p, frame->getQSize()) & QRect(0, 0, canvas->getWidth(), canvas->getHeight());
    if (under.isEmpty())
        return;
    // The mask is kept between calls through the reference and is replaced only when the frame
    // size or the canvas depth changes.
    if (!mask || mask->getQSize() != frame->getQSize() || mask->getBitDepth() != canvas->getBitDepth()) {
        delete mask;
        mask = new RkImage(frame->getWidth(), frame->getHeight(), 1, canvas->getBitDepth());
    }
    // Weight where the canvas is unpainted, fading in over a twentieth of the frame height.
    const QRect inFrame = under.translated(-p);
    // The mask is computed before pasting, because afterwards the canvas would no longer show what
    // was unpainted. Both regions have the same size, one in canvas and one in frame coordinates.
    canvas->setQRoi(under);
    mask->setQRoi(inFrame);
    engine->createSeamMask(mask, canvas, frame->getHeight() / 20);
    canvas->resetRoi();
    frame->setQRoi(inFrame);
    engine->copyChannel(mask, 0, frame, 3);
    mask->resetRoi();
    // The paste starts at the visible corner, not at p. With p.x() at -30, the frame's region
    // begins at column 30 and lands at canvas column 0.
    engine->pasteImage(frame, canvas, under.x(), under.y());
    frame->resetRoi();
}

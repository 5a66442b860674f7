// The two composition modes of MvEdfCreatorThread.
#include "mvedfcreatorthread.h"

#include <rkimage.h>
#include <rkpixellocker.h>
#include <rkpixengine.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// A new image of the other's size and depth with the given channels.
RkImage* imageLike(const RkImage* other, int channels)
{
    return new RkImage(other->getWidth(), other->getHeight(), channels, other->getBitDepth());
}

// The slot owns its image. The new image must be another one than the slot holds, since the old
// one is deleted first.
void replace(RkImage*& slot, RkImage* image)
{
    delete slot;
    slot = image;
}

} // namespace

// Compares the frame's detail with the best detail so far and pastes the frame over the result
// where it gained. m_detailMap carries that best detail from one frame to the next.
void MvEdfCreatorThread::composeFast(const RkImage* frame, bool first)
{
    RkPixEngine* engine = m_engine;
    // The first frame is the result as it stands, and a black map lets its detail count as gain.
    if (first) {
        replace(m_result, new RkImage(*frame));
        engine->convertChannels(m_result, 3);
        replace(m_detailMap, imageLike(frame, 1));
        m_detailMap->fillColor(0, 0, 0);
    }
    // Detail: what a D x D box removes from the brightness, smoothed.
    RkImage converted(*frame);
    engine->convertColorSpace(frame, &converted);
    RkImage detail(frame->getWidth(), frame->getHeight(), 1, frame->getBitDepth());
    engine->copyChannel(&converted, 0, &detail, 0);
    RkImage smoothed(frame->getWidth(), frame->getHeight(), 1, frame->getBitDepth());
    // The window size sets how coarse a structure still counts as detail; the filter size then
    // evens out the detail itself.
    engine->smooth(&detail, m_windowSize, &smoothed);
    engine->differenceImage(&detail, &smoothed);
    engine->smooth(&detail, m_filterSize);

    RkImage gain(frame->getWidth(), frame->getHeight(), 1, frame->getBitDepth());
    m_detailMap->setRoi(0, 0, detail.getWidth(), detail.getHeight());
    // The gain is what this frame has beyond the map, so it must be computed before the map is
    // updated below.
    engine->subtractImage(&detail, m_detailMap, &gain);
    m_detailMap->resetRoi();
    float lowest = 0, highest = 0;
    engine->minMax(&gain, &lowest, &highest);
    // Without one clear gain the frame changes neither map nor result. The bound per pixel below
    // is lower, 0.01, so once a frame counts, its weaker gains are used as well.
    if (highest < 0.03f)
        return;
    const float lo[4] = {0.01f, 0.01f, 0.01f, 0.01f}, hi[4] = {1, 1, 1, 1};
    engine->threshold(&gain, lo, hi, 0);

    // The map takes the new detail where the frame gained.
    engine->convertChannels(&detail, 4);
    // The mask travels as the fourth channel of the pasted image, so the map is widened to three
    // channels for the paste and cut back to one for the next frame's subtraction.
    engine->convertChannels(m_detailMap, 3);
    engine->copyChannel(&gain, 0, &detail, 3);
    engine->pasteImage(&detail, m_detailMap, 0, 0);
    RkImage* map = imageLike(m_detailMap, 1);
    engine->copyChannel(m_detailMap, 0, map, 0);
    replace(m_detailMap, map);

    if (first)
        return;
    // Smoothed only after the map was updated: the map keeps the unsmoothed mask, while the result
    // gets soft transitions.
    if (m_filterSize > 1)
        engine->smooth(&gain, m_filterSize);
    RkImage overlay(*frame);
    engine->convertChannels(&overlay, 4);
    engine->copyChannel(&gain, 0, &overlay, 3);
    engine->pasteImage(&overlay, m_result, 0, 0);
}

// Looks up each output pixel in the new frame through the accumulated alignment and takes it where
// its window contrast beats the map. The frame must have three 8-bit channels, which acceptsFrame
// ensures.
void MvEdfCreatorThread::composePrecise(const RkImage* frame, bool first)
{
    RkPixEngine* engine = m_engine;
    const int w = frame->getWidth(), h = frame->getHeight();
    if (first) {
        replace(m_result, new RkImage(*frame));
        replace(m_brightness, new RkImage(*frame));
        replace(m_selection, imageLike(frame, 1));
        replace(m_valid, imageLike(frame, 1));
        replace(m_warped, imageLike(frame, 3));
        replace(m_overlay, imageLike(frame, 4));
        // The first frame's contrasts seed the map: left at 0, any later frame would replace
        // the first everywhere, however blurred.
        m_contrastMap.assign(std::size_t(w) * std::size_t(h), 0);
        engine->convertColorSpace(frame, m_brightness);
        m_contrast.compute(m_brightness, m_windowSize);
        // The map has w cells a row whatever the number of contrast columns; cells without a
        // window stay 0.
        for (int y = 0; y < m_contrast.rows(); ++y)
            std::copy_n(m_contrast.row(y), m_contrast.columns(), m_contrastMap.data() + std::size_t(y) * std::size_t(w));
        return;
    }
    const double cx = w * 0.5, cy = h * 0.5;
    double s = 1, mx = cx, my = cy;
    accumulate(m_alignments, cx, cy, s, mx, my);
    // Without a real shift or scale the integer coordinates are used directly, as int() would turn
    // 6.9999999 into 6.
    const bool mapped = !(std::abs(s - 1) < 1e-6 && std::abs(mx - cx) < 1e-6 && std::abs(my - cy) < 1e-6);
    engine->convertColorSpace(frame, m_brightness);
    const int d = m_windowSize;
    m_contrast.compute(m_brightness, d);

    RkPixelLocker frameLock(const_cast<RkImage*>(frame));
    RkPixelLocker warpedLock(m_warped), selectionLock(m_selection), validLock(m_valid);
    const unsigned char* src = frameLock.getData();
    unsigned char* warped = warpedLock.getData();
    unsigned char* selection = selectionLock.getData();
    unsigned char* valid = validLock.getData();
    const std::size_t srcStep = std::size_t(frame->getStep()), warpedStep = std::size_t(m_warped->getStep());
    // One step serves both masks, since both were made alike from the first frame.
    const std::size_t maskStep = std::size_t(m_selection->getStep());
    std::uint8_t* map = m_contrastMap.data();
    const int columns = m_contrast.columns(), rows = m_contrast.rows();
    // Each row writes only its own part of the images and the map, so this flag is the one result
    // the threads share. Relaxed order is enough because the parallel loop ends with a barrier
    // before the flag is read.
    std::atomic<bool> changed{false};

#pragma omp parallel for schedule(dynamic, 16)
    for (int y = 0; y < h; ++y) {
        // Stopping ends the frame at the next row.
        if (m_stop)
            continue;
        bool rowChanged = false;
        unsigned char* warpedRow = warped + std::size_t(y) * warpedStep;
        unsigned char* selectionRow = selection + std::size_t(y) * maskStep;
        unsigned char* validRow = valid + std::size_t(y) * maskStep;
        std::uint8_t* mapRow = map + std::size_t(y) * std::size_t(w);
        // Equals my + s * (y - cy). With cy = 50, my = 52 and s = 1.01, output row 60 reads frame
        // row 62.1, cut to 62.
        const double u = my - s * cy + s * y;
        const int cyWin = mapped ? int(u) : y;
        const bool rowInside = cyWin >= 0 && cyWin < rows;
        const int srcY = mapped && int(u) >= 0 && int(u) < h ? int(u) : y;
        for (int x = 0; x < w; ++x) {
            const double b = mx - s * cx + s * x;
            const int cxWin = mapped ? int(b) : x;
            if (!rowInside || cxWin < 0 || cxWin >= columns) {
                // No window here: the map keeps its value, so the earlier frames' pixel remains.
                warpedRow[3 * x] = warpedRow[3 * x + 1] = warpedRow[3 * x + 2] = 0;
                selectionRow[x] = validRow[x] = 0;
                continue;
            }
            validRow[x] = 255;
            // Also false when nothing is mapped; the pixel then comes from the same x and y.
            const bool inside = mapped && int(b) >= 0 && int(b) < w && int(u) >= 0 && int(u) < h;
            const unsigned char* pixel = inside ? src + std::size_t(srcY) * srcStep + 3 * std::size_t(int(b))
                                                : src + std::size_t(y) * srcStep + 3 * std::size_t(x);
            warpedRow[3 * x] = pixel[0];
            warpedRow[3 * x + 1] = pixel[1];
            warpedRow[3 * x + 2] = pixel[2];
            const std::uint8_t v = std::uint8_t(m_contrast.row(cyWin)[cxWin]);
            // Strictly less, so on equal contrast the earlier frame stays: 40 against 40 changes
            // nothing, 41 replaces it.
            if (mapRow[x] < v) {
                mapRow[x] = v;
                selectionRow[x] = 255;
                rowChanged = true;
            } else {
                selectionRow[x] = 0;
            }
        }
        if (rowChanged)
            changed.store(true, std::memory_order_relaxed);
    }
    if (!changed)
        return;
    if (m_filterSize > 1)
        engine->smooth(m_selection, m_filterSize);
    // Smoothing can spread the selection onto places without a source pixel, where m_warped is
    // black, so the valid mask joins in afterwards.
    engine->combineMasks(m_valid, m_selection);
    engine->convertColor(m_warped, m_overlay);
    // Set after the colour conversion has refilled the overlay; the blend uses this channel as the
    // weight.
    engine->copyChannel(m_selection, 0, m_overlay, 3);
    engine->blendImage(m_result, m_overlay, 0, 0);
}

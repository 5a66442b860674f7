// Frames into the document: the live path, pasted sub-images, the buddy image, and the frames
// handed to the filter pipe.
#include "rkkernelimage.h"

#include "framecopycount.h"
#include "rkeditorrefresh.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace {

// Takes frames and pasted images into the current image and hands copies of it to the filter pipe.
// A frame enters through assignFrame, is joined with the buddy if there is one, replaces the
// current pixels, is announced, and then leaves through pushFrames unless plain playout ends the
// path earlier. Listeners run in the middle of this, so m_updating blocks re-entrant updates and
// m_currentRevision reveals whether they changed the image. Images pushed successfully belong to
// the pipe; refused ones are deleted here. In proxy mode the pipe gets a thumbnail and a scaled
// region instead of the whole image.
constexpr int kCanProcessWaitMs = 500;

bool sameFormat(const RkImage& a, const RkImage& b)
{
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight()
        && a.getChannelNum() == b.getChannelNum() && a.getBitDepth() == b.getBitDepth();
}

bool isPlainPreview(const RkKernelData* kernel)
{
    return !kernel->isSegmentedPreview() && !kernel->isOverlayPreview();
}

int scaled(int value, double scale)
{
    // Rounds to the nearest whole number, halves upwards: 1001 at 0.5 is 500.5 and becomes 501.
    return int(std::floor(value * scale + 0.5));
}

} // namespace

void RKKernelImage::emitFrameArrived(qint64 frameNumber)
{
    // While the flag is set, assignFrame and update return at once, so a listener that feeds an
    // image back cannot replace the one being announced.
    m_updating = true;
    RkSignalCenter::getInstance()->emitSignalFrameArrived(frameNumber);
    m_updating = false;
}

void RKKernelImage::updateWithFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout)
{
    assignFrame(frame, frameNumber, refresh, playout, false);
}

void RKKernelImage::updateWithLentFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout)
{
    assignFrame(frame, frameNumber, refresh, playout, true);
}

// A null or empty `frame` skips the assignment but still signals, refreshes and pushes the current
// image again. With `take`, the caller's image may come back holding the former pixels.
void RKKernelImage::assignFrame(RkImage* frame, qint64 frameNumber, bool refresh, bool playout, bool take)
{
    if (m_updating || !isValid())
        return;
    m_playout = playout;
    const bool limitWasReset = isLimitReset();
    const QRect oldLimit = m_limit;
    // True only if the limit covered the whole image before and nobody has moved it since. A limit
    // set by a frame-arrived listener therefore survives, while an untouched one follows the new
    // image size.
    const auto limitStillReset = [&] { return limitWasReset && m_limit == oldLimit; };
    RkKernelData* kernel = RkKernelData::getInstance();

    // A frame that goes down the pipe whole is copied for it together with the current image.
    const auto wholeFrameToPipe = [&] {
        // Proxy mode sends a resized region and plain playout returns before the pipe, so a full
        // copy would be wasted in both cases; likewise when the pipe has no room.
        return !m_proxyMode && !(playout && isPlainPreview(kernel)) && kernel->getImageFilterPipe()->canProcess();
    };
    std::unique_ptr<RkImage> pipeFrame;
    quint64 revision = 0;
    if (frame && !frame->isNull()) {
        RkImage* composed = nullptr;
        RkImage* image = frame;
        if (m_buddy) {
            // The frame is kept without the buddy, so that the buddy can later be replaced or
            // removed without cutting it out of the composition.
            if (m_mainCopy)
                *m_mainCopy = *frame;
            else
                m_mainCopy = new RkImage(*frame);
            pixengine::countFrameCopy();
            composed = composeWithBuddy(m_mainCopy, m_buddy);
            image = composed;
            // The composition is the document's own.
            take = true;
        }
        const auto assign = [&] {
            pipeFrame = assignCurrent(*image, wholeFrameToPipe(), take);
            // Read right after the assignment and before listeners run, so a change they make
            // shows up as a difference in the check before pushFrames.
            revision = m_currentRevision;
        };

        // A first image or a new format cannot reuse the existing buffers: the images are rebuilt
        // and the proxy geometry is worked out again. `frame` is copied here even with `take`.
        if (!m_current || !sameFormat(*m_current, *image)) {
            resetImages(false);
            m_current = new RkImage(*image);
            pixengine::countFrameCopy();
            m_size = image->getQSize();
            m_channels = image->getChannelNum();
            m_bitDepth = image->getBitDepth();
            m_proxyMode = false;
            m_maxProxySize = maximumProxySize(m_size);
            if (m_maxProxySize == m_size) {
                // The processed image covers the whole image.
                m_proxyRect = QRect(QPoint(0, 0), m_size);
                thumbnailChanged();
            } else {
                m_proxyMode = true;
                m_proxyRect = centredProxyRect();
                emitFrameArrived(frameNumber);
                if (limitStillReset())
                    resetLimit();
                else
                    thumbnailChanged();
            }
            delete m_processed;
            m_processed = new RkImage(m_maxProxySize.width(), m_maxProxySize.height(), m_channels,
                                      RkImage::BitDepth(m_bitDepth));
        } else if (!playout || !kernel->isOverlayPreview()) {
            // Assigned before the signal, so that listeners already find the new frame in the
            // current image.
            assign();
            emitFrameArrived(frameNumber);
            if (limitStillReset())
                resetLimit();
            else
                thumbnailChanged();
        } else {
            // Overlay playout: one frame in the pipe at a time.
            if (!m_readyForNextFrame) {
                // The composition was never handed over, so it is freed here. The current image
                // stays as it was and no signal is sent for the dropped frame.
                delete composed;
                return;
            }
            assign();
            emitFrameArrived(frameNumber);
            if (limitStillReset())
                resetLimit();
            m_readyForNextFrame = false;
        }
        delete composed;
        // Covers the path without a frame-arrived signal: after a change of size an untouched
        // limit must grow or shrink with the image.
        if (limitStillReset() && m_limit.size() != m_current->getQSize())
            resetLimit();
    }

    // The plain preview shows the current image itself, so it is announced at once. For video in
    // the other previews slotImageProcessed does this when the filtered frame returns.
    if (isPlainPreview(kernel)) {
        RkSignalCenter* center = RkSignalCenter::getInstance();
        if (playout)
            center->emitSignalFrameReadyPlayout(frameNumber);
        else
            center->emitSignalFrameReadyStop(frameNumber);
        refreshEditorImage(plainImageType(), refresh);
        if (playout)
            return;
    }
    // A listener has changed the current image since the copy was made. Without the copy,
    // pushFrames takes a new one from the current image.
    if (m_currentRevision != revision)
        pipeFrame.reset();
    pushFrames(frameNumber, !playout, playout, false, std::move(pipeFrame));
}

// Needs an existing m_current of the same format as `image`; assignFrame checks that first.
// Returns null unless `forPipe` is set.
std::unique_ptr<RkImage> RKKernelImage::assignCurrent(RkImage& image, bool forPipe, bool take)
{
    std::unique_ptr<RkImage> pipeFrame;
    if (take) {
        if (forPipe) {
            // Copied before the swap, because afterwards `image` holds the former pixels.
            pipeFrame = std::make_unique<RkImage>(image);
            pixengine::countFrameCopy();
        }
        m_current->swapData(&image);
        m_current->setTimestamp(image.getTimestamp());
        // The former pixels go back with the frame's own region of interest.
        image.setQRoi(m_current->getQRoi());
        return pipeFrame;
    }
    if (!forPipe) {
        *m_current = image;
        pixengine::countFrameCopy();
        return nullptr;
    }
    pipeFrame = std::make_unique<RkImage>(image.getBitDepth());
    RkImage::assignToBoth(image, *m_current, *pipeFrame);
    pixengine::countFrameCopy();
    pixengine::countFrameCopy();
    return pipeFrame;
}

void RKKernelImage::update(RkImage* image, const QPoint& position, bool refresh)
{
    if (m_updating || !isValid() || !m_current || !image || image->isNull())
        return;
    // `position` counts from the limit's corner. With the limit at (100, 50) and position (-10,
    // 0), a 40x40 image has its origin at (90, 50); the target becomes (100, 50) sized 30x40, and
    // the image's region of interest starts at (10, 0).
    const QPoint origin = m_limit.topLeft() + position;
    const QRect target = QRect(origin, image->getQSize()) & m_limit;
    if (target.isEmpty())
        return;

    image->setQRoi(target.translated(-origin));
    // The target is in whole-image coordinates, so a region left on the current image must not
    // shift or clip the paste.
    m_current->resetRoi();
    RkPixEngine::getInstance()->pasteImage(image, m_current, target.x(), target.y());
    ++m_currentRevision;
    image->resetRoi();
    if (!m_processed) {
        m_processed = new RkImage(m_proxyRect.width(), m_proxyRect.height(), m_channels, RkImage::BitDepth(m_bitDepth));
        m_processed->fillColor(0, 0, 0);
    }
    thumbnailChanged();
    // When the paste misses the proxy rectangle, the main frame would come out unchanged, so the
    // thumbnail alone is sent.
    processImage(0, true, false, m_proxyMode && !target.intersects(m_proxyRect));

    if (isPlainPreview(RkKernelData::getInstance())) {
        m_updating = true;
        refreshEditorImage(0, refresh);
        m_updating = false;
    } else {
        refreshEditorImage(0, refresh);
    }
}

// The buddy is pasted unscaled and must already have the main image's depth; setBuddyImage sees to
// both. A 1920x1080 main image with a 960x1080 buddy on the left gives 2880x1080, the main image
// starting at x = 960.
RkImage* RKKernelImage::composeWithBuddy(const RkImage* main, const RkImage* buddy) const
{
    const int mw = main->getWidth();
    const int mh = main->getHeight();
    const int bw = buddy->getWidth();
    const int bh = buddy->getHeight();
    const bool sideBySide = m_buddyLayout == BuddyLeft || m_buddyLayout == BuddyRight;
    const bool stacked = m_buddyLayout == BuddyAbove || m_buddyLayout == BuddyBelow;
    const int width = sideBySide ? mw + bw : mw;
    const int height = stacked ? mh + bh : mh;
    auto* composed = new RkImage(width, height, main->getChannelNum(), main->getBitDepth());
    RkPixEngine* engine = RkPixEngine::getInstance();
    switch (m_buddyLayout) {
    case BuddyLeft:
        engine->pasteImage(main, composed, bw, 0);
        engine->pasteImage(buddy, composed, 0, 0);
        break;
    case BuddyRight:
        engine->pasteImage(main, composed, 0, 0);
        engine->pasteImage(buddy, composed, mw, 0);
        break;
    case BuddyAbove:
        engine->pasteImage(main, composed, 0, bh);
        engine->pasteImage(buddy, composed, 0, 0);
        break;
    case BuddyBelow:
        engine->pasteImage(main, composed, 0, 0);
        engine->pasteImage(buddy, composed, 0, mh);
        break;
    default:
        // No place for the buddy: the main image alone.
        engine->pasteImage(main, composed, 0, 0);
        break;
    }
    return composed;
}

// A null `buddy` removes the present one. The passed image is only read; the document keeps a
// scaled copy of its own.
bool RKKernelImage::setBuddyImage(RkImage* buddy, BuddyLayout layout, bool refresh)
{
    if (!m_current || (!buddy && !m_buddy))
        return false;
    RkKernelData* kernel = RkKernelData::getInstance();
    if (!buddy) {
        delete m_buddy;
        // Cleared before the update so that assignFrame takes the main image alone. The main copy
        // is the frame passed in, so it can be deleted only afterwards.
        m_buddy = nullptr;
        updateWithFrame(m_mainCopy, kernel->getCurrentFrame(), refresh, false);
        delete m_mainCopy;
        m_mainCopy = nullptr;
        return true;
    }
    if (buddy->isNull())
        return false;

    m_buddyLayout = layout;
    double factor = 1.0;
    QSize target = m_limit.size();
    if (layout == BuddyLeft || layout == BuddyRight) {
        // The buddy is fitted to the side it shares with the limit and keeps its proportions: a
        // 960x540 buddy beside a limit 1080 high has factor 2 and becomes 1920x1080.
        factor = double(m_limit.height()) / buddy->getHeight();
        target = QSize(int(buddy->getWidth() * factor), m_limit.height());
    } else if (layout == BuddyAbove || layout == BuddyBelow) {
        factor = double(m_limit.width()) / buddy->getWidth();
        target = QSize(m_limit.width(), int(buddy->getHeight() * factor));
    }
    // A very thin buddy can truncate to zero: 1x3000 beside a height of 1000 gives a width of 0.
    // Returning here leaves the former buddy's pixels in place.
    if (target.isEmpty())
        return false;
    auto* scaledBuddy = new RkImage(target.width(), target.height(), buddy->getChannelNum(), buddy->getBitDepth());
    RkPixEngine* engine = RkPixEngine::getInstance();
    if (std::abs(factor - 1.0) > 0.001)
        engine->resizeImage(buddy, scaledBuddy);
    else
        engine->convertImage(buddy, scaledBuddy);

    delete m_buddy;
    m_buddy = nullptr;
    // Only the first buddy takes the main image from the current one. Later the current image
    // already contains a buddy, and copying it would paste the new one beside the old.
    if (!m_mainCopy)
        m_mainCopy = new RkImage(*m_current);
    if (scaledBuddy->getBitDepth() != m_current->getBitDepth())
        engine->convertBitDepth(scaledBuddy, m_current->getBitDepth());
    RkImage* composed = composeWithBuddy(m_mainCopy, scaledBuddy);
    updateWithFrame(composed, kernel->getCurrentFrame(), refresh, false);
    delete composed;
    // Set only after the update: with m_buddy present, assignFrame would treat the finished
    // composition as a new main image and join the buddy to it a second time.
    m_buddy = scaledBuddy;
    return true;
}

// Given relative to the limit's corner: in a limit 2880 wide, a buddy 960 wide on the right starts
// at x = 1920.
QRect RKKernelImage::getBuddyArea() const
{
    if (!m_buddy)
        return QRect();
    const QSize size = m_buddy->getQSize();
    switch (m_buddyLayout) {
    case BuddyRight:
        return QRect(QPoint(m_limit.width() - size.width(), 0), size);
    case BuddyBelow:
        return QRect(QPoint(0, m_limit.height() - size.height()), size);
    default:
        return QRect(QPoint(0, 0), size);
    }
}

// The complement of getBuddyArea within the limit. The setters move one edge and leave the
// opposite one, so a buddy 960 wide on the left turns 2880 into an area from x = 960, 1920 wide.
QRect RKKernelImage::getImageArea() const
{
    QRect area(QPoint(0, 0), m_limit.size());
    if (!m_buddy)
        return area;
    switch (m_buddyLayout) {
    case BuddyLeft:
        area.setLeft(area.left() + m_buddy->getWidth());
        break;
    case BuddyRight:
        area.setRight(area.right() - m_buddy->getWidth());
        break;
    case BuddyAbove:
        area.setTop(area.top() + m_buddy->getHeight());
        break;
    case BuddyBelow:
        area.setBottom(area.bottom() - m_buddy->getHeight());
        break;
    default:
        break;
    }
    return area;
}

void RKKernelImage::processImage(qint64 frame, bool deliverAtOnce, bool playout, bool thumbnailOnly)
{
    pushFrames(frame, deliverAtOnce, playout, thumbnailOnly, nullptr);
}

void RKKernelImage::pushFrames(qint64 frame, bool deliverAtOnce, bool playout, bool thumbnailOnly,
                               std::unique_ptr<RkImage> pipeFrame)
{
    if (isNull())
        return;
    RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    if (!pipe->canProcess()) {
        // A playout frame is dropped rather than delayed. Any other frame blocks the calling
        // thread, polling every 2 ms, and is given up after about 500 ms.
        if (playout)
            return;
        QElapsedTimer waited;
        waited.start();
        while (!pipe->canProcess()) {
            if (waited.elapsed() >= kCanProcessWaitMs)
                return;
            QThread::msleep(2);
        }
    }

    // Reading the thumbnail rebuilds it when stale. The empty-limit test also protects the
    // division by the limit's width below.
    const RkImage* raw = m_proxyMode && !m_limit.isEmpty() ? getThumbnail(false) : nullptr;
    if (raw) {
        // The pipe gets a copy because the raw thumbnail stays with the document. The scale tells
        // how far it is reduced: 320 pixels for a limit 3840 wide is about 0.083.
        FrameData thumbnail(new RkImage(*raw), frame, deliverAtOnce ? DeliverAtOnce | ThumbnailFrame : ThumbnailFrame,
                            double(raw->getWidth()) / m_limit.width(), m_limit, 0);
        if (!pipe->pushImageToInput(thumbnail))
            delete thumbnail.image;
    }
    if (thumbnailOnly)
        return;

    RkImage* image = nullptr;
    if (m_proxyMode) {
        // A proxy rectangle of 1920x1080 at scale 0.5 is pushed as 960x540. A scale small enough
        // to round a side to zero sends no main frame.
        const int width = scaled(m_proxyRect.width(), m_proxyScale);
        const int height = scaled(m_proxyRect.height(), m_proxyScale);
        if (width <= 0 || height <= 0)
            return;
        image = new RkImage(width, height, m_channels, RkImage::BitDepth(m_bitDepth));
        // Limits the resize to the proxy rectangle; the reset afterwards gives later readers the
        // whole image again.
        m_current->setQRoi(m_proxyRect);
        RkPixEngine::getInstance()->resizeImage(m_current, image);
        m_current->resetRoi();
    } else {
        if (pipeFrame) {
            // The copy made along with the assignment saves reading the whole image again;
            // release() passes it on to the pipe without a second owner.
            image = pipeFrame.release();
        } else {
            image = new RkImage(*m_current);
            pixengine::countFrameCopy();
        }
    }
    const int flags = (deliverAtOnce ? DeliverAtOnce : 0) | (playout ? PlayoutFrame : 0);
    const FrameData main(image, frame, flags, m_proxyScale, m_proxyRect, 0);
    // On success the pipe owns the image and it must not be touched here again.
    if (!pipe->pushImageToInput(main))
        delete image;
}

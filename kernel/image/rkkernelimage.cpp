// The document's life: construction, copies, reset, initialisation, thumbnails, the limit, its
// connections to the kernel and the results that come back from the filter pipe.
#include "rkkernelimage.h"

#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkeditorrefresh.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkpixengine.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"

namespace {

// Keeps the document's images and files what the filter pipe returns. Work goes out through
// processImage and its result returns to slotImageProcessed, which takes ownership of the image
// and sorts it by flag into thumbnail, fragment or main frame. That return path exists once
// enableConnections has connected the slots. Filter changes in the kernel push the current frame
// again, while a change of preview settings just redraws the editor. The raw thumbnail is lazy:
// changes mark it stale and getThumbnail rebuilds it on demand. The images are plain owning
// pointers, so the copy, adopt and reset helpers carry the ownership rules.
constexpr int kThumbnailSize = 320;

// A deep copy of `source` into `target`: assigned into an existing image, created, or deleted
// when the source has none.
void copyImage(RkImage*& target, const RkImage* source)
{
    if (!source) {
        delete target;
        target = nullptr;
    } else if (target) {
        *target = *source;
    } else {
        target = new RkImage(*source);
    }
}

// Takes over `image`: its pixels move into `target`, which is created when missing.
void adoptImage(RkImage*& target, RkImage* image)
{
    if (!target) {
        target = image;
        return;
    }
    // Swapping keeps the address of `target`, so a pointer handed out earlier, as by getThumbnail,
    // stays valid; the delete then frees the former pixels. The caller must not touch `image`
    // after this call on either path.
    target->swapData(image);
    delete image;
}

} // namespace

RKKernelImage::RKKernelImage()
{
    m_processTimer.setSingleShot(true);
    connect(&m_processTimer, &QTimer::timeout, this, &RKKernelImage::slotProcessTimerTimeout);
}

RKKernelImage::RKKernelImage(int width, int height, int channels, RkImage::BitDepth depth)
    : iRKKernelImage(width, height, channels, depth)
{
    m_processTimer.setSingleShot(true);
    connect(&m_processTimer, &QTimer::timeout, this, &RKKernelImage::slotProcessTimerTimeout);
}

RKKernelImage::~RKKernelImage()
{
    reset();
}

// The copy starts from the default constructor, so it has its own timer and a revision count from
// zero, and shares no image with this document.
iRKKernelImage* RKKernelImage::clone()
{
    auto* copy = new RKKernelImage;
    copy->copyImagesFrom(*this);
    return copy;
}

// Each image is copied deeply because both documents delete their own in resetImages. An image
// missing in `other` is deleted here too, so nothing of the former content survives beside the new
// one.
void RKKernelImage::copyImagesFrom(const RKKernelImage& other)
{
    copyFrom(other);
    copyImage(m_current, other.m_current);
    copyImage(m_processed, other.m_processed);
    copyImage(m_rawThumbnail, other.m_rawThumbnail);
    m_thumbnailStale = other.m_thumbnailStale;
    copyImage(m_processedThumbnail, other.m_processedThumbnail);
    copyImage(m_buddy, other.m_buddy);
    copyImage(m_mainCopy, other.m_mainCopy);
    copyImage(m_maskImage, other.m_maskImage);
    m_buddyLayout = other.m_buddyLayout;
    m_maxProxySize = other.m_maxProxySize;
    m_proxyRect = other.m_proxyRect;
    m_proxyMode = other.m_proxyMode;
    m_proxyScale = other.m_proxyScale;
    // The flag only: the copy makes no connections of its own.
    m_connectionsEnabled = other.m_connectionsEnabled;
    m_maskOpacity = other.m_maskOpacity;
    m_maskInverted = other.m_maskInverted;
    m_maskUpToDate = other.m_maskUpToDate;
    m_playout = other.m_playout;
    m_maskPolygons = other.m_maskPolygons;
}

// With `all` false the buddy and the main copy survive: assignFrame calls it that way when the
// format changes, and it still needs both to compose later frames.
void RKKernelImage::resetImages(bool all)
{
    // Tells assignFrame that a pipe copy made earlier no longer matches the current image.
    ++m_currentRevision;
    delete m_current;
    delete m_processed;
    delete m_rawThumbnail;
    delete m_processedThumbnail;
    delete m_maskImage;
    m_current = m_processed = m_rawThumbnail = m_processedThumbnail = m_maskImage = nullptr;
    if (all) {
        delete m_buddy;
        delete m_mainCopy;
        m_buddy = m_mainCopy = nullptr;
    }
    m_maskUpToDate = true;
}

// Once the size is empty isValid() is false, so initialize, update and incoming frames return
// without doing anything. The destructor relies on this method to free the images, the buddy
// included.
void RKKernelImage::reset()
{
    m_size = QSize();
    m_limit = QRect();
    m_proxyRect = QRect();
    m_channels = 0;
    m_proxyScale = 1.0;
    m_proxyMode = false;
    resetImages(true);
}

QSize RKKernelImage::maximumProxySize(const QSize& imageSize) const
{
    // Each side is clipped on its own: a 4000x1000 image on a 1920x1080 area gives 1920x1000. The
    // result then differs from the image size, which is the condition for proxy mode.
    return imageSize.boundedTo(kernelScreenArea().size());
}

QRect RKKernelImage::centredProxyRect() const
{
    // A 4000x3000 image with a 1920x1080 proxy gives the origin (1040, 960). Reads m_size and
    // m_maxProxySize, so both must be set before the call.
    return QRect((m_size.width() - m_maxProxySize.width()) / 2, (m_size.height() - m_maxProxySize.height()) / 2,
                 m_maxProxySize.width(), m_maxProxySize.height());
}

// Builds a plain coloured image at the size, channel count and depth already held by the document;
// without a valid size nothing changes, not even the old images.
void RKKernelImage::initialize(const QColor& colour, bool refresh)
{
    if (!isValid())
        return;
    resetImages(true);
    m_proxyMode = false;
    const auto depth = RkImage::BitDepth(m_bitDepth);
    m_current = new RkImage(m_size.width(), m_size.height(), m_channels, depth);
    m_current->fillColor(float(colour.red()), float(colour.green()), float(colour.blue()));
    m_maxProxySize = maximumProxySize(m_size);
    m_proxyMode = m_maxProxySize != m_size;
    thumbnailChanged();
    m_proxyRect = centredProxyRect();
    m_processed = new RkImage(m_proxyRect.width(), m_proxyRect.height(), m_channels, depth);
    m_processed->fillColor(0, 0, 0);
    // One channel, and the size of the proxy rectangle rather than of the whole image, so it
    // matches the processed image pixel for pixel.
    m_maskImage = new RkImage(m_proxyRect.width(), m_proxyRect.height(), 1, depth);
    m_maskImage->fillColor(0, 0, 0);
    m_maskPolygons.clear();
    m_maskUpToDate = true;

    if (refresh && m_connectionsEnabled) {
        RkKernelData* kernel = RkKernelData::getInstance();
        // In the segmented and overlay previews the editor is refreshed by slotImageProcessed when
        // the frame returns, so a refresh here is needed for the plain preview alone.
        if (!kernel->isSegmentedPreview() && !kernel->isOverlayPreview())
            refreshEditorImage(0, true);
        processImage(0, true, false, false);
    }
}

void RKKernelImage::createThumbnail()
{
    // Cleared before the checks, so an attempt that cannot succeed is not repeated at each read;
    // the next change marks it stale again.
    m_thumbnailStale = false;
    if (!isValid() || !m_current || m_limit.isEmpty())
        return;
    // 320 wide, or 320 high for limits taller than wide; the other side truncated.
    const qint64 limitWidth = m_limit.width();
    const qint64 limitHeight = m_limit.height();
    int width = kThumbnailSize;
    // A 1920x1080 limit gives 320x180. For 1080x1920 the first try is 568 high, so the sides are
    // swapped to 180x320. The 64-bit operands keep the products from overflowing.
    int height = int(kThumbnailSize * limitHeight / limitWidth);
    if (height > kThumbnailSize) {
        height = kThumbnailSize;
        width = int(kThumbnailSize * limitWidth / limitHeight);
    }
    // Truncation can reach zero for extreme shapes: a 2000x5 limit gives a height of 0, and no
    // image is made for it.
    if (width <= 0 || height <= 0)
        return;
    // An existing thumbnail of the right format is filled again in place; it is replaced only when
    // size, channels or depth differ.
    if (m_rawThumbnail
        && (m_rawThumbnail->getWidth() != width || m_rawThumbnail->getHeight() != height
            || m_rawThumbnail->getChannelNum() != m_channels || m_rawThumbnail->getBitDepth() != m_bitDepth)) {
        delete m_rawThumbnail;
        m_rawThumbnail = nullptr;
    }
    if (!m_rawThumbnail)
        m_rawThumbnail = new RkImage(width, height, m_channels, RkImage::BitDepth(m_bitDepth));
    // The region of interest confines the resize to the limit. It must be reset afterwards, or
    // later reads of the current image would see the limit alone.
    m_current->setQRoi(m_limit);
    RkPixEngine::getInstance()->resizeImage(m_current, m_rawThumbnail);
    m_current->resetRoi();
}

void RKKernelImage::thumbnailChanged()
{
    // Made when it is read: by the histogram and the navigator, often neither shown, and in proxy
    // mode by the frames pushed down the pipe, which a live frame on the plain preview is not, so
    // that such a frame need not pay for a resize nobody looks at.
    m_thumbnailStale = true;
}

void RKKernelImage::setLimit(const QRect& limit)
{
    // The thumbnail shows the limit's region, not the whole image, so moving the limit makes it
    // stale although no pixel changed.
    m_limit = limit;
    thumbnailChanged();
}

void RKKernelImage::resetLimit()
{
    iRKKernelImage::resetLimit();
    thumbnailChanged();
}

// The returned image stays the document's and may be null, for instance a processed thumbnail
// before the pipe has delivered one.
const RkImage* RKKernelImage::getThumbnail(bool processed)
{
    if (!m_current)
        return nullptr;
    if (!processed) {
        if (m_thumbnailStale)
            createThumbnail();
        return m_rawThumbnail;
    }
    // Outside proxy mode the processed image covers the whole image, so it serves as the overview
    // and no separate thumbnail frame is pushed.
    return m_proxyMode ? m_processedThumbnail : m_processed;
}

void RKKernelImage::enableConnections(bool enable, int)
{
    // Connecting twice would make each slot run twice per signal, so a repeated request is
    // ignored.
    if (enable == m_connectionsEnabled)
        return;
    RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    RkSignalCenter* center = RkSignalCenter::getInstance();
    if (enable) {
        connect(pipe, &RkImageFilterPipe::signalImageProcessed, this, &RKKernelImage::slotImageProcessed);
        connect(center, &RkSignalCenter::signalObjectChanged, this, &RKKernelImage::slotObjectChangedInKernel);
        connect(center, &RkSignalCenter::signalFilterInserted, this, &RKKernelImage::slotFilterChangedInKernel);
        connect(center, &RkSignalCenter::signalFilterRemoved, this, &RKKernelImage::slotFilterChangedInKernel);
        connect(center, &RkSignalCenter::signalFilterMoved, this, &RKKernelImage::slotFilterChangedInKernel);
        connect(center, &RkSignalCenter::signalPreviewSettingsChanged, this,
                &RKKernelImage::slotPreviewSettingsChangedInKernel);
    } else {
        disconnect(pipe, &RkImageFilterPipe::signalImageProcessed, this, &RKKernelImage::slotImageProcessed);
        disconnect(center, &RkSignalCenter::signalObjectChanged, this, &RKKernelImage::slotObjectChangedInKernel);
        disconnect(center, &RkSignalCenter::signalFilterInserted, this, &RKKernelImage::slotFilterChangedInKernel);
        disconnect(center, &RkSignalCenter::signalFilterRemoved, this, &RKKernelImage::slotFilterChangedInKernel);
        disconnect(center, &RkSignalCenter::signalFilterMoved, this, &RKKernelImage::slotFilterChangedInKernel);
        disconnect(center, &RkSignalCenter::signalPreviewSettingsChanged, this,
                   &RKKernelImage::slotPreviewSettingsChangedInKernel);
    }
    m_connectionsEnabled = enable;
}

// Owns aData.image from here on: each path below either stores it, leaves it to a receiver or
// deletes it.
void RKKernelImage::slotImageProcessed(FrameData aData)
{
    RkImage* image = aData.image;
    if (!image)
        return;
    if (aData.flags & ThumbnailFrame) {
        adoptImage(m_processedThumbnail, image);
        return;
    }
    if (aData.flags & FragmentRequest) {
        // A receiver that keeps the fragment sets the flag during the emit; otherwise the image is
        // deleted straight after.
        bool handled = false;
        emit signalImageCompleted(aData, handled);
        if (!handled)
            delete image;
        return;
    }

    // From here `image` may already be deleted; the rest uses aData's frame number and flags only.
    adoptImage(m_processed, image);
    RkKernelData* kernel = RkKernelData::getInstance();
    RkSignalCenter* center = RkSignalCenter::getInstance();
    const bool segmented = kernel->isSegmentedPreview();
    const bool overlay = kernel->isOverlayPreview();
    if (kernel->getMediaInfo().isVideo() && (segmented || overlay)) {
        // Taken from the frame that came back, not from the latest one sent, and it decides
        // whether kernel changes are answered by the slots below.
        m_playout = (aData.flags & PlayoutFrame) != 0;
        if (m_playout)
            center->emitSignalFrameReadyPlayout(aData.frame);
        else
            center->emitSignalFrameReadyStop(aData.frame);
    }
    center->emitSignalProcessedFrameReady(aData.frame);
    if (RkAppSettings::isDebugMessages())
        RkAppStatus::logMessage(QStringLiteral("Frame processed: ") + QString::number(aData.frame));
    if (segmented) {
        refreshEditorImage(2, true);
    } else if (overlay) {
        refreshEditorImage(3, true);
        // Opens the gate that assignFrame closes after each overlay playout frame; without it the
        // following playout frames would be dropped.
        m_readyForNextFrame = true;
    }
}

void RKKernelImage::slotProcessTimerTimeout()
{
    processImage(0, true, false, false);
}

void RKKernelImage::slotObjectChangedInKernel(int aType, int, const RkKernelObjectData*)
{
    // Only a filter's parameters change what the pipe makes of the frame.
    RkKernelData* kernel = RkKernelData::getInstance();
    if (!m_playout && kernel->getFilterManipulator(aType))
        processImage(kernel->getCurrentFrame(), true, false, false);
}

void RKKernelImage::slotFilterChangedInKernel()
{
    if (!m_playout)
        processImage(RkKernelData::getInstance()->getCurrentFrame(), true, false, false);
}

void RKKernelImage::slotPreviewSettingsChangedInKernel(PreviewStyle aStyle, QColor)
{
    // During playout the refresh is left to the frames that follow.
    if (m_playout)
        return;
    // The same codes as in slotImageProcessed: 2 for segmented, 3 for overlay, 0 for plain.
    // Nothing is pushed to the pipe here.
    refreshEditorImage(aStyle == PreviewSegmented ? 2 : aStyle == PreviewOverlay ? 3 : 0, true);
}

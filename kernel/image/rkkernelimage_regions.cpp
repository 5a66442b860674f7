// Regions of the document for readers: the proxy rectangle, areas and masks at the editor's
// scale, fragments, pixel values and coordinate translation.
#include "rkkernelimage.h"

#include "rkeditorrefresh.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkpixengine.h"

#include <QTime>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds the process timer is given when the proxy rectangle or scale moves.
constexpr int kProcessDelayMs = 250;

// Rounds halves upwards for negative values too: at scale 0.5 a value of 5 gives 3 and -5 gives
// -2.
int scaled(double value, double scale)
{
    return int(std::floor(value * scale + 0.5));
}

// Undoes scaled() only to within rounding: at 0.5 a length of 5 becomes 3 and comes back as 6. The
// scale must not be zero.
int unscaled(double value, double scale)
{
    return int(std::floor(value / scale + 0.5));
}

bool contains(const QRect& outer, const QRect& inner)
{
    return (outer & inner) == inner;
}

} // namespace

// The scale goes in as a wish and comes out as the one the returned rectangle is meant for. While
// the current proxy rectangle covers the request at nearly that scale it is returned unchanged, so
// a view moving inside it keeps its proxy. The divisions by m_limit need a limit that is not
// empty, which the callers here test first.
QRect RKKernelImage::createProxyRect(const QRect& requested, double& scale) const
{
    const QRect& current = m_proxyRect;
    if (std::abs(scale - m_proxyScale) < 0.01 && contains(current, requested))
        return current;

    const double maxWidth = m_maxProxySize.width();
    const double maxHeight = m_maxProxySize.height();
    double b = std::min(scale, 1.0);
    // With a maximum of 2000 a request 4000 wide brings b from 1.0 down to 0.5. The height test
    // starts from that b and can only lower it further.
    if (requested.width() * b > maxWidth)
        b = maxWidth / requested.width();
    if (requested.height() * b > maxHeight)
        b = maxHeight / requested.height();
    // Keeps the whole limit from shrinking below a quarter of the maximum: with a limit 8000 wide
    // and a maximum of 2000, b = 0.05 would leave 400 pixels, so b becomes 500 / 8000 = 0.0625.
    if (m_limit.width() * b < maxWidth * 0.25)
        b = double(m_maxProxySize.width() / 4) / m_limit.width();
    if (m_limit.height() * b < maxHeight * 0.25)
        b = maxHeight * 0.25 / m_limit.height();
    scale = b;
    // Asked again because the bounds may have brought b back to the current scale: a wish for 0.8
    // cut to 0.5 keeps a covering proxy already at 0.5.
    if (std::abs(b - m_proxyScale) < 0.01 && contains(current, requested))
        return current;

    // The image area that fills the maximum at scale b, cut to the limit: 2000 pixels at 0.5 take
    // in 4000 image pixels.
    const QSize size = QSize(unscaled(maxWidth, b), unscaled(maxHeight, b)).boundedTo(m_limit.size());
    QRect rect(QPoint(0, 0), size);
    // Centring spreads what the rectangle has beyond the request over both sides, so the view can
    // move some way before a new one is needed.
    rect.moveCenter(requested.center());
    // Pushes the rectangle back inside the limit. As it is no larger than the limit, the right and
    // bottom moves cannot push the left and top edges out again.
    if (rect.left() < m_limit.left())
        rect.moveLeft(m_limit.left());
    if (rect.top() < m_limit.top())
        rect.moveTop(m_limit.top());
    if (rect.right() > m_limit.right())
        rect.moveRight(m_limit.right());
    if (rect.bottom() > m_limit.bottom())
        rect.moveBottom(m_limit.bottom());
    return rect;
}

// Only scales. The callers pass a region already moved by the proxy rectangle's top left, so the
// result counts in pixels of the proxy image.
QRect RKKernelImage::regionInProxy(const QRect& regionInLimit) const
{
    return QRect(scaled(regionInLimit.left(), m_proxyScale), scaled(regionInLimit.top(), m_proxyScale),
                 scaled(regionInLimit.width(), m_proxyScale), scaled(regionInLimit.height(), m_proxyScale));
}

const iRKKernelImage::ProxyData RKKernelImage::createActiveArea(const QRect& region, double scale, bool segmented)
{
    return segmented ? createSegmentedArea(region, scale) : createArea(region, scale);
}

// Returns the current image at once, whatever the scale asked for; the scale only steers the
// proxy. When that moves, its new rectangle and scale are recorded and processing is left to the
// timer.
const iRKKernelImage::ProxyData RKKernelImage::createArea(const QRect& region, double scale)
{
    // Regions arrive relative to the limit's top left, and a null one means the whole limit. With
    // the limit at x = 100 a region starting at 20 starts at 120 in the image.
    const QRect inImage = region.isNull() ? m_limit : region.translated(m_limit.topLeft());
    ProxyData result;
    result.image = m_current;
    result.scale = 1.0;
    result.offset = -m_limit.topLeft();
    result.rect = inImage;
    if (m_proxyMode && isValid() && !m_limit.isEmpty()) {
        double s = scale;
        const QRect rect = createProxyRect(inImage, s);
        if (std::abs(s - m_proxyScale) >= 0.001 || rect != m_proxyRect) {
            m_proxyRect = rect;
            m_proxyScale = s;
            m_maskUpToDate = false;
            m_processTimer.start(kProcessDelayMs);
        }
    } else if (!m_proxyMode) {
        // Without a proxy the coordinate helpers must work at full size.
        m_proxyScale = 1.0;
    }
    return result;
}

// Hands out the processed image. When the proxy moves, that image no longer fits, so an estimate
// of the new size is put together from the processed thumbnail and the old image and takes its
// place while the timer's processing is still due.
const iRKKernelImage::ProxyData RKKernelImage::createSegmentedArea(const QRect& region, double scale)
{
    const QRect inImage = region.isNull() ? m_limit : region.translated(m_limit.topLeft());
    ProxyData result;
    if (!m_proxyMode || !isValid() || m_limit.isEmpty()) {
        m_proxyScale = 1.0;
        result.image = m_processed;
        result.offset = m_proxyRect.topLeft() - m_limit.topLeft();
        result.scale = 1.0;
        result.rect = region;
        return result;
    }

    double f = scale;
    const QRect e = createProxyRect(inImage, f);
    // Without a processed image to take channels and depth from, or a current one to process, the
    // old rectangle and scale stay.
    if ((e != m_proxyRect || f != m_proxyScale) && m_processed && m_current) {
        m_maskUpToDate = false;
        RkPixEngine* engine = RkPixEngine::getInstance();
        const int width = scaled(e.width(), f);
        const int height = scaled(e.height(), f);
        if (width > 0 && height > 0) {
            auto* estimate = new RkImage(width, height, m_processed->getChannelNum(), m_processed->getBitDepth());
            // First the quick overview from the processed thumbnail.
            const RkImage* raw = m_processedThumbnail ? nullptr : getThumbnail(false);
            // With no processed thumbnail yet, a black one of the raw thumbnail's size is made and
            // kept, so places the old image does not cover come out black.
            if (raw) {
                m_processedThumbnail =
                    new RkImage(raw->getWidth(), raw->getHeight(), raw->getChannelNum(), raw->getBitDepth());
                m_processedThumbnail->fillColor(0, 0, 0);
            }
            if (m_processedThumbnail) {
                // Thumbnail pixels per image pixel: 200 for a limit 4000 wide give t = 0.05, so a
                // proxy starting 1000 into the limit reads from x = 50.
                const double t = double(m_processedThumbnail->getWidth()) / m_limit.width();
                const QRect inLimit = e.translated(-m_limit.topLeft());
                // At least one pixel each way, or a narrow region would leave nothing to read: 8
                // image pixels at t = 0.05 round to 0.
                m_processedThumbnail->setQRoi(QRect(scaled(inLimit.left(), t), scaled(inLimit.top(), t),
                                                    std::max(1, scaled(inLimit.width(), t)),
                                                    std::max(1, scaled(inLimit.height(), t))));
                engine->resizeImage(m_processedThumbnail, estimate);
                // The thumbnail is kept for later calls, so its region must not stay set.
                m_processedThumbnail->resetRoi();
            }
            // Then what the old processed image already shows.
            const QRect overlap = m_proxyRect & e;
            // At a changed scale the overlap has to be resampled. At the same scale the old image
            // is pasted, shifted by the move: from left 1000 to 800 at 0.5 it lands at x = 100.
            if (std::abs(f - m_proxyScale) > 0.0001) {
                if (!overlap.isEmpty()) {
                    // The overlap is counted from each rectangle's own corner and then scaled by
                    // that side's scale. With the old proxy at 1000 and 0.5, the new one at 1500
                    // and 0.25, an overlap from 1500 reads from x = 250 and writes to x = 0.
                    const QRect from = overlap.translated(-m_proxyRect.topLeft());
                    const QRect to = overlap.translated(-e.topLeft());
                    m_processed->setQRoi(QRect(scaled(from.left(), m_proxyScale), scaled(from.top(), m_proxyScale),
                                               scaled(from.width(), m_proxyScale), scaled(from.height(), m_proxyScale)));
                    estimate->setQRoi(QRect(scaled(to.left(), f), scaled(to.top(), f), scaled(to.width(), f),
                                            scaled(to.height(), f)));
                    // A thin overlap can round to no pixels; the overview then stays in its place.
                    if (!m_processed->getQRoi().isEmpty() && !estimate->getQRoi().isEmpty())
                        engine->resizeImage(m_processed, estimate);
                    m_processed->resetRoi();
                    estimate->resetRoi();
                }
            } else {
                // Only the rectangle moved: the offset in processed pixels.
                engine->pasteImage(m_processed, estimate, scaled(m_proxyRect.left() - e.left(), f),
                                   scaled(m_proxyRect.top() - e.top(), f));
            }
            // Frees the image that earlier results point to, so a ProxyData's image must not be
            // used across this call.
            delete m_processed;
            m_processed = estimate;
            // Rectangle and scale change together with the image, because readers turn positions
            // into its pixels with them.
            m_proxyRect = e;
            m_proxyScale = f;
            m_processTimer.start(kProcessDelayMs);
        }
    }
    // Read from the members, not from e and f: if no estimate was made, the old image goes out
    // with its own rectangle and scale.
    result.image = m_processed;
    result.offset = m_proxyRect.topLeft() - m_limit.topLeft();
    result.scale = m_proxyScale;
    result.rect = regionInProxy(inImage.translated(-m_proxyRect.topLeft()));
    return result;
}

const iRKKernelImage::ProxyData RKKernelImage::createActiveMask(const QRect& region, double scale)
{
    const QRect inImage = region.isNull() ? m_limit : region.translated(m_limit.topLeft());
    const auto depth = RkImage::BitDepth(m_bitDepth);
    ProxyData result;
    if (m_proxyMode && isValid() && !m_limit.isEmpty()) {
        double f = scale;
        const QRect e = createProxyRect(inImage, f);
        if (e != m_proxyRect || f != m_proxyScale || !m_maskImage || !m_maskUpToDate) {
            const int width = scaled(e.width(), f);
            const int height = scaled(e.height(), f);
            // A mask of another size cannot be reused; clearing the flag makes drawMask() fill the
            // new one.
            if (m_maskImage && (m_maskImage->getWidth() != width || m_maskImage->getHeight() != height)) {
                delete m_maskImage;
                m_maskImage = nullptr;
                m_maskUpToDate = false;
            }
            if (!m_maskImage && width > 0 && height > 0)
                m_maskImage = new RkImage(width, height, 1, depth);
            // Must come before drawMask(), which builds its transform from these two.
            m_proxyRect = e;
            m_proxyScale = f;
            if (!m_maskUpToDate)
                drawMask();
        }
        result.image = m_maskImage;
        result.offset = m_proxyRect.topLeft() - m_limit.topLeft();
        result.scale = m_proxyScale;
        result.rect = regionInProxy(inImage.translated(-m_proxyRect.topLeft()));
        return result;
    }

    if (!m_maskImage && !m_proxyRect.isEmpty())
        m_maskImage = new RkImage(m_proxyRect.width(), m_proxyRect.height(), 1, depth);
    if (!m_maskUpToDate)
        drawMask();
    m_proxyScale = 1.0;
    result.image = m_maskImage;
    result.offset = m_proxyRect.topLeft() - m_limit.topLeft();
    result.scale = 1.0;
    result.rect = region;
    return result;
}

void RKKernelImage::drawMask()
{
    if (m_maskPolygons.isEmpty() || !m_maskImage) {
        m_maskUpToDate = true;
        return;
    }
    // The mask's samples in the 8-bit units of fillColor, whatever its depth.
    const float opacity = float(m_maskOpacity);
    // With opacity 0.5 an inverted mask gets a background of 127.5 and polygons of 0, a plain one
    // a background of 0 and polygons of 0.5: fillPolygon() takes the opacity without the factor
    // 255.
    const float background = m_maskInverted ? opacity * 255.0f : 0.0f;
    m_maskImage->fillColor(background, background, background);
    const float inside = m_maskInverted ? 0.0f : opacity;
    const float value[4] = {inside, inside, inside, inside};

    QTransform transform;
    if (m_proxyMode) {
        // Polygons are in the limit's coordinates, and the shift is rounded to whole mask pixels.
        // With the proxy at 300, the limit at 100 and scale 0.5, dx is 100 and a point at x = 240
        // lands at 240 * 0.5 - 100 = 20.
        const double dx = std::floor((m_proxyRect.left() - m_limit.left()) * m_proxyScale + 0.5);
        const double dy = std::floor((m_proxyRect.top() - m_limit.top()) * m_proxyScale + 0.5);
        transform = QTransform(m_proxyScale, 0, 0, m_proxyScale, -dx, -dy);
    } else {
        transform = QTransform::fromTranslate(m_limit.left(), m_limit.top());
    }
    const QRect maskRect(QPoint(0, 0), m_maskImage->getQSize());
    RkPixEngine* engine = RkPixEngine::getInstance();
    for (const QPolygon& polygon : qAsConst(m_maskPolygons)) {
        // Only polygons that can touch the mask are drawn.
        if (!transform.mapRect(polygon.boundingRect()).intersects(maskRect))
            continue;
        engine->fillPolygon(m_maskImage, polygon, transform, value);
    }
    m_maskUpToDate = true;
}

// Only stores the mask and flags it as out of date; the drawing is left to the next
// createActiveMask().
void RKKernelImage::setMask(const QList<QPolygon>& polygons, const QColor& colour, double opacity, bool inverted,
                            bool apply)
{
    m_maskPolygons = polygons;
    m_maskOpacity = opacity;
    m_maskColor = colour;
    m_maskInverted = inverted;
    m_maskUpToDate = false;
    RkKernelData* kernel = RkKernelData::getInstance();
    if (!kernel->isSegmentedPreview() && !kernel->isOverlayPreview())
        refreshEditorImage(plainImageType(), apply);
    if (apply)
        processImage(kernel->getCurrentFrame(), true, false, false);
}

// Reports the state as it stands, without moving the proxy or starting the timer. The rectangle of
// the processed image is in its own pixels, that of the current image in image coordinates.
const iRKKernelImage::ProxyData RKKernelImage::getCurrentImage(bool processed)
{
    ProxyData result;
    if (processed) {
        result.image = m_processed;
        result.scale = m_proxyScale;
        result.offset = m_proxyRect.topLeft() - m_limit.topLeft();
        result.rect = m_processed ? QRect(QPoint(0, 0), m_processed->getQSize()) : QRect();
    } else {
        result.image = m_current;
        result.scale = 1.0;
        result.offset = -m_limit.topLeft();
        result.rect = m_proxyRect;
    }
    return result;
}

// Makes a new image for each fragment instead of pointing to a member. The result holds either
// that image, or a request id when the pipe has to process it first, or neither when there is no
// current image or the size rounds to nothing.
iRKKernelImage::ProxyData RKKernelImage::getImageFragment(const QRect& region, double scale, bool processed)
{
    const QRect inImage = region.isNull() ? m_limit : region.translated(m_limit.topLeft());
    ProxyData result;
    result.scale = scale;
    result.offset = region.topLeft();
    if (!m_current)
        return result;
    const int width = scaled(inImage.width(), scale);
    const int height = scaled(inImage.height(), scale);
    if (width <= 0 || height <= 0)
        return result;
    auto* image = new RkImage(width, height, m_channels, RkImage::BitDepth(m_bitDepth));
    RkPixEngine* engine = RkPixEngine::getInstance();

    if (m_proxyMode && processed) {
        // The pipe makes the fragment; it arrives through signalImageCompleted.
        const QTime now = QTime::currentTime();
        int id = now.msec() + now.second() + now.minute() + now.hour();
        // The region limits what resizeImage() reads. It is reset right after, as other readers
        // share m_current.
        m_current->setQRoi(inImage);
        engine->resizeImage(m_current, image);
        m_current->resetRoi();
        const FrameData frame(image, RkKernelData::getInstance()->getCurrentFrame(), FragmentRequest, scale,
                              QRect(0, 0, width, height), quint32(id));
        // An accepted image is left to the pipe. A refused one is still ours to delete, and the id
        // 0 tells the caller that nothing will arrive.
        if (!RkKernelData::getInstance()->getImageFilterPipe()->pushImageToInput(frame)) {
            delete image;
            id = 0;
        }
        result.requestId = id;
        return result;
    }

    // Processed pixels are read here only outside proxy mode, so the region needs no proxy scale.
    RkImage* source = processed && m_processed ? m_processed : m_current;
    source->setQRoi(inImage);
    // With equal sizes, as at scale 1.0, only the format is converted and no pixel is resampled.
    if (source->getRoiQSize() == image->getQSize())
        engine->convertImage(source, image);
    else
        engine->resizeImage(source, image);
    source->resetRoi();
    result.image = image;
    return result;
}

// Takes x and y relative to the limit. Without a current image the three values are left as the
// caller set them; without a processed one they become 0.
void RKKernelImage::getDataAt(int x, int y, float& r, float& g, float& b, bool processed, unsigned size) const
{
    if (!m_current)
        return;
    if (!processed) {
        m_current->getDataAt(x + m_limit.left(), y + m_limit.top(), r, g, b, size);
        return;
    }
    if (!m_processed) {
        r = g = b = 0.0f;
        return;
    }
    // With the limit at 100, the proxy at 300 and scale 0.5, x = 260 is 360 in the image and 30 in
    // the processed image.
    const int px = scaled(x + m_limit.left() - m_proxyRect.left(), m_proxyScale);
    const int py = scaled(y + m_limit.top() - m_proxyRect.top(), m_proxyScale);
    // The sampled square shrinks with the proxy but keeps at least one pixel: 3 at scale 0.1 would
    // round to 0.
    const int n = std::max(1, scaled(size, m_proxyScale));
    m_processed->getDataAt(px, py, r, g, b, unsigned(n));
}

// Goes by way of image coordinates, so each system needs only its own step in and out. A point
// that is neither in limit nor in proxy coordinates is taken as an image point.
QPoint RKKernelImage::translate(const QPoint& point, Coords from, Coords to) const
{
    if (from == to)
        return point;
    QPoint image = point;
    if (from == CoordsLimit)
        image = point + m_limit.topLeft();
    else if (from == CoordsProxy)
        image = QPoint(unscaled(point.x(), m_proxyScale) + m_proxyRect.left(),
                       unscaled(point.y(), m_proxyScale) + m_proxyRect.top());
    if (to == CoordsLimit)
        return image - m_limit.topLeft();
    if (to == CoordsProxy)
        return QPoint(scaled(image.x(), m_proxyScale) - m_proxyRect.left(),
                      scaled(image.y(), m_proxyScale) - m_proxyRect.top());
    return image;
}

// The corner goes through the point overload. The size changes only when one side is the proxy,
// since limit and image coordinates differ by a shift alone.
QRect RKKernelImage::translate(const QRect& rect, Coords from, Coords to) const
{
    if (from == to)
        return rect;
    QSize size = rect.size();
    if (from == CoordsProxy)
        size = QSize(unscaled(size.width(), m_proxyScale), unscaled(size.height(), m_proxyScale));
    if (to == CoordsProxy)
        size = QSize(scaled(size.width(), m_proxyScale), scaled(size.height(), m_proxyScale));
    return QRect(translate(rect.topLeft(), from, to), size);
}

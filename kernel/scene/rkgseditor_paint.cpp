// Painting of the scene editor: only the visible part of the kernel image is requested, at the
// view's zoom, and the composed picture is reused while zoom, paint size and scroll position stay.
#include "rkgseditor.h"

#include "framecopycount.h"
#include "irkkernelimage.h"
#include "rkdevicepicture.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkpixengine.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <memory>

namespace {

// Sets a fragment's region of interest to its rectangle and resets it afterwards. The fragment
// images belong to the kernel image, which lends them for this.
class FragmentRoi
{
public:
    explicit FragmentRoi(const iRKKernelImage::ProxyData& fragment)
        : m_image(const_cast<RkImage*>(fragment.image))
    {
        if (m_image)
            m_image->setQRoi(fragment.rect);
    }
    ~FragmentRoi()
    {
        if (m_image)
            m_image->resetRoi();
    }
    FragmentRoi(const FragmentRoi&) = delete;
    FragmentRoi& operator=(const FragmentRoi&) = delete;

    RkImage* image() const { return m_image; }

private:
    RkImage* m_image;
};

} // namespace

QGraphicsView* RkGsEditor::paintingView(const QPainter* painter) const
{
    QGraphicsScene* graphicsScene = scene();
    if (!graphicsScene || graphicsScene->views().isEmpty())
        return nullptr;
    for (QGraphicsView* view : graphicsScene->views()) {
        if (view->viewport() == painter->device())
            return view;
    }
    return graphicsScene->views().last();
}

QRect RkGsEditor::pictureArea(const QGraphicsView* view) const
{
    // Where Qt might skip, clip or blend the editor's paint, the view fills its background itself.
    if (m_editorWindow || !view || scene() != view->scene() || !isVisible() || parentItem() || graphicsEffect()
        || effectiveOpacity() < 1.0 || (flags() & QGraphicsItem::ItemClipsToShape)
        || !RkKernelData::getInstance()->getImage())
        return QRect();
    const QTransform toDevice = deviceTransform(view->viewportTransform());
    const QRect imageOnDevice = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(displaySize()))).toRect();
    return imageOnDevice & toDevice.mapRect(boundingRect()).toRect() & view->viewport()->rect();
}

void RkGsEditor::takeBackground(const QPaintDevice* device, const QRect& area, const QColor& colour)
{
    m_backgroundDevice = device;
    m_background = area;
    m_backgroundColour = colour;
}

namespace {

// The background handed to the editor, filled beneath the picture or, where no picture is drawn,
// when the paint ends.
class HandedBackground
{
public:
    HandedBackground(QPainter* painter, const QRect& area, const QColor& colour)
        : m_painter(painter), m_area(area), m_colour(colour)
    {
    }
    ~HandedBackground() { fill(QRect()); }
    HandedBackground(const HandedBackground&) = delete;
    HandedBackground& operator=(const HandedBackground&) = delete;

    // Fills all of it but `covered`, the device pixels of an opaque picture drawn next.
    void fill(const QRect& covered)
    {
        if (m_area.isEmpty())
            return;
        const bool world = m_painter->worldMatrixEnabled();
        m_painter->setWorldMatrixEnabled(false);
        for (const QRect& r : QRegion(m_area) - QRegion(covered))
            m_painter->fillRect(r, m_colour);
        m_painter->setWorldMatrixEnabled(world);
        m_area = QRect();
    }

private:
    QPainter* m_painter;
    QRect m_area;
    QColor m_colour;
};

} // namespace

void RkGsEditor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool handed = m_backgroundDevice == painter->device();
    HandedBackground background(painter, handed ? m_background : QRect(), m_backgroundColour);
    if (handed)
        takeBackground(nullptr, QRect(), QColor());
    if (!RkKernelData::getInstance()->getImage())
        return;
    QGraphicsView* view = m_editorWindow ? nullptr : paintingView(painter);
    if (!m_editorWindow && !view)
        return;

    // Everything in the editor's own coordinates (T maps them to device pixels), so the zoom may
    // be the editor's scale or the view's.
    const QTransform toDevice = painter->worldTransform();
    const QRect paintRect = m_editorWindow
        ? toDevice.mapRect(mapRectFromItem(m_editorWindow, m_editorWindow->boundingRect())).toRect()
        : view->viewport()->rect();
    if ((paintRect & painter->window()).isEmpty())
        return;
    const QRectF visible = toDevice.inverted().mapRect(QRectF(paintRect));
    const QRectF imageRect(QPointF(0, 0), QSizeF(displaySize()));
    const QRect imageOnDevice = toDevice.mapRect(imageRect).toRect();
    const QRectF part = visible & imageRect;
    const QRect drawn = paintRect & imageOnDevice;
    if (drawn.isEmpty() || part.isEmpty())
        return;

    const double scale = toDevice.m11();
    m_lastPaint.start();
    const bool reuse = m_viewValid && !m_viewOnDevice && std::abs(scale - m_viewImageScale) < 0.01
        && paintRect.size() == m_viewImagePaintRect.size()
        && (visible.topLeft() == m_viewImageSceneRect.topLeft()
            || (drawn.width() >= imageOnDevice.width() && drawn.height() >= imageOnDevice.height()));
    if (!reuse) {
        m_viewImageSceneRect = visible;
        m_viewImagePaintRect = paintRect;
        m_viewImageScale = scale;
        // A live frame's picture straight into the device's pixels where that is what drawing it
        // would do: it is composed for one paint, and its copy into the device would cost as much
        // again. A later paint of the same frame composes it anew, into the kept picture.
        QImage onDevice = m_composingLiveFrame ? devicePictureArea(painter, QRect(drawn.topLeft(), drawn.size()))
                                               : QImage();
        composeViewImage(part.toRect(), scale, drawn.size(), onDevice.isNull() ? nullptr : &onDevice);
        if (!m_viewValid)
            return;
        if (m_viewOnDevice) {
            background.fill(QRect(drawn.topLeft(), drawn.size()));
            return;
        }
    }

    background.fill(m_viewQImage.hasAlphaChannel() ? QRect() : QRect(drawn.topLeft(), m_viewQImage.size()));
    painter->setWorldMatrixEnabled(false);
    painter->drawImage(drawn.topLeft(), m_viewQImage);
    painter->setWorldMatrixEnabled(true);
}

void RkGsEditor::composeViewImage(const QRect& part, double scale, const QSize& size, QImage* device)
{
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    const bool overlaid = m_imageType == ImageMask || m_imageType == ImageOverlay;

    const FragmentRoi area(image->createActiveArea(part, scale, m_imageType == ImageSegmented));
    std::unique_ptr<FragmentRoi> overlay;
    if (m_imageType == ImageMask)
        overlay = std::make_unique<FragmentRoi>(image->createActiveMask(part, scale));
    else if (m_imageType == ImageOverlay)
        overlay = std::make_unique<FragmentRoi>(image->createActiveArea(part, scale, true));
    if (!area.image() || (overlaid && !overlay->image())) {
        discardViewImage();
        return;
    }

    const RkImage* last = overlaid ? overlay->image() : area.image();
    const int channels = image->getChannelNum() > 0 ? image->getChannelNum() : area.image()->getChannelNum();
    RkPixEngine* engine = RkPixEngine::getInstance();
    if (!overlaid) {
        showReduced(area.image(), channels, last->getBitDepth(), size, device);
    } else {
        // The overlay's channel 0 is the alpha of a plane of the overlay colour (red, green,
        // blue), blended onto the image at the overlay's size.
        const QSize overlaySize = overlay->image()->getRoiQSize();
        const RkImage::BitDepth depth = area.image()->getBitDepth();
        RkImage colour(overlaySize.width(), overlaySize.height(), 4, depth);
        RkImage base(overlaySize.width(), overlaySize.height(), 3, depth);
        if (area.image()->getRoiQSize() == overlaySize)
            engine->convertImage(area.image(), &base);
        else
            engine->resizeImage(area.image(), &base);
        const QColor tint = m_imageType == ImageMask ? image->getMaskColor()
                                                     : RkKernelData::getInstance()->getOverlayColor();
        colour.fillColor(float(tint.red()), float(tint.green()), float(tint.blue()));
        engine->copyChannel(overlay->image(), 0, &colour, 3);
        engine->blendImage(&base, &colour, 0, 0);
        showReduced(&base, channels, last->getBitDepth(), size, device);
    }
    m_viewValid = true;
}

void RkGsEditor::showReduced(const RkImage* source, int channels, int depth, const QSize& size, QImage* device)
{
    // Straight into the device or the picture the screen draws, its buffer kept from frame to
    // frame, when the source has the picture's channels and depth; else (four channels, an
    // enlargement, another format) through an image of that format and its 8-bit picture.
    m_viewOnDevice = false;
    if (source->getChannelNum() == channels && source->getBitDepth() == depth) {
        if (device && RkPixEngine::getInstance()->reduceToView(source, *device) == 0) {
            m_viewOnDevice = true;
            return;
        }
        if (m_viewQImage.size() != size || m_viewQImage.format() != QImage::Format_RGB32)
            m_viewQImage = QImage(size, QImage::Format_RGB32);
        if (RkPixEngine::getInstance()->reduceToView(source, m_viewQImage) == 0)
            return;
    }
    if (!m_viewImage || m_viewImage->getQSize() != size || m_viewImage->getChannelNum() != channels
        || m_viewImage->getBitDepth() != depth) {
        delete m_viewImage;
        m_viewImage = new RkImage(size.width(), size.height(), channels, RkImage::BitDepth(depth));
    }
    m_viewImage->resetRoi();
    RkPixEngine::getInstance()->resizeImage(source, m_viewImage);
    pixengine::countFrameCopy();
    m_viewQImage = m_viewImage->getQImage();
}

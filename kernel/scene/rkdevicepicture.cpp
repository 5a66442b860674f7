/*
 * Gives direct access to the pixels under a painter's rectangle when plain copying has the same
 * effect as drawing. The checks run from the painter and its engine through the image format to
 * the painter's state, the transform and the region being painted, and the first that fails yields
 * a null image.
 */
#include "rkdevicepicture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace {

// A translation by whole pixels, and those pixels.
bool wholePixelShift(const QTransform& transform, QPoint& shift)
{
    if (transform.type() > QTransform::TxTranslate)
        return false;
    // An offset of 12.0 passes, while 12.5 rounds to a different value and is refused, as it would
    // need resampling.
    const double dx = std::round(transform.dx());
    const double dy = std::round(transform.dy());
    if (dx != transform.dx() || dy != transform.dy())
        return false;
    shift = QPoint(int(dx), int(dy));
    return true;
}

} // namespace

QImage devicePictureArea(QPainter* painter, const QRect& rect)
{
    if (!painter || !painter->isActive() || rect.isEmpty())
        return QImage();
    QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return QImage();
    auto* device = static_cast<QImage*>(engine->paintDevice());
    // Both hold an opaque picture's pixels as 0xffRRGGBB; a shared image would be copied by bits().
    if ((device->format() != QImage::Format_RGB32 && device->format() != QImage::Format_ARGB32_Premultiplied)
        || device->devicePixelRatio() != 1.0 || !device->isDetached())
        return QImage();
    if (painter->hasClipping() || painter->opacity() < 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return QImage();

    // The device transform with the world matrix off: the widget's place in its window.
    const bool world = painter->worldMatrixEnabled();
    painter->setWorldMatrixEnabled(false);
    QPoint shift;
    const bool shifted = wholePixelShift(painter->deviceTransform(), shift);
    // Restored before the result is looked at, so the painter leaves unchanged on both paths.
    painter->setWorldMatrixEnabled(world);
    if (!shifted)
        return QImage();
    const QRect onDevice = rect.translated(shift);
    const QRegion painted = engine->systemClip();
    // An empty system clip means no restriction. Otherwise subtracting it must leave nothing of
    // the rectangle uncovered.
    if (!device->rect().contains(onDevice) || (!painted.isEmpty() && !(QRegion(onDevice) - painted).isEmpty()))
        return QImage();

    // Four bytes per pixel: with 400 bytes per line, the corner (3, 2) lies at byte 812. The
    // returned image does not own this memory and must not outlive the device's image.
    uchar* const corner = device->bits() + qsizetype(onDevice.y()) * device->bytesPerLine() + qsizetype(onDevice.x()) * 4;
    return QImage(corner, onDevice.width(), onDevice.height(), device->bytesPerLine(), QImage::Format_RGB32);
}

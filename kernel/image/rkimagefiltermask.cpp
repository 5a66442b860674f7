/*
 * Paints the kernel's mask objects over a frame in one colour. process draws the outlines into a
 * one-channel mask, inverts it if asked, copies it into the fourth channel of a solid overlay and
 * blends that onto the image in place. The working images are local to the call, so concurrent
 * calls share none of them.
 */
#include "rkimagefiltermask.h"

#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkpixengine.h"

#include <QColor>
#include <QPolygon>
#include <QTransform>

#include <cmath>

namespace {

// Slots of the mask object's parameters.
constexpr unsigned kColourSlot = 1;
constexpr unsigned kOutlineSlot = 4;
constexpr unsigned kPositionSlot = 6;

QVariant slotValue(const RkParamKeyframeVector& keyframes, unsigned slot)
{
    // An unset slot gives an invalid QVariant, which converts to an empty polygon, the point (0,
    // 0) or an invalid colour.
    if (int(slot) >= keyframes.getSize() || keyframes[slot].isNull())
        return QVariant();
    return keyframes[slot].getValue();
}

} // namespace

RkImageFilterMask::RkImageFilterMask(int filterIndex) : RkImageFilter(filterIndex) {}

RkImage* RkImageFilterMask::process(RkImage* image, qint64 frame, int, double scale, QRect* area)
{
    if (!image)
        return nullptr;
    // Handed back as it is, because null would drop the frame.
    if (image->isNull())
        return image;

    RkKernelData* kernel = RkKernelData::getInstance();
    if (!kernel->isMaskVisible())
        return image;
    const RkKernelData::ObjectMap& objects = kernel->getObjectsOfType(kMaskObjectType);
    if (RkKernelData::isNullMap(objects) || objects.isEmpty())
        return image;

    RkPixEngine* engine = RkPixEngine::getInstance();
    const int width = image->getWidth();
    const int height = image->getHeight();
    RkImage mask(width, height, 1, image->getBitDepth());
    mask.fillColor(0, 0, 0);

    const QPoint areaOrigin = area ? area->topLeft() : QPoint();
    const float full[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    QColor colour;
    bool first = true;
    for (const RkKernelObjectData* object : objects) {
        if (!object)
            continue;
        const RkParamKeyframeVector keyframes = object->getKeyframesAt(frame);
        if (first) {
            // The overlay has a single colour, so the first object present decides it for all.
            colour = slotValue(keyframes, kColourSlot).value<QColor>();
            first = false;
        }
        const QPoint position = slotValue(keyframes, kPositionSlot).toPoint();
        const QPolygon outline = slotValue(keyframes, kOutlineSlot).value<QPolygon>();
        // Rounds to whole pixels with halves going up: position 15, origin 10 and scale 0.5 give
        // 2.5 and then 3. An outline point at x 20 lands at 20 * 0.5 + 3 = 13.
        const double dx = std::floor((position.x() - areaOrigin.x()) * scale + 0.5);
        const double dy = std::floor((position.y() - areaOrigin.y()) * scale + 0.5);
        engine->fillPolygon(&mask, outline, QTransform(scale, 0, 0, scale, dx, dy), full);
    }
    // Done after the loop, so the inversion applies to all outlines together and not to each one.
    if (kernel->isMaskInverted())
        engine->invertImage(&mask);

    // Red, green and blue in the 8-bit units of fillColor, whatever the depth.
    RkImage overlay(width, height, 4, image->getBitDepth());
    overlay.fillColor(float(colour.red()), float(colour.green()), float(colour.blue()));
    engine->copyChannel(&mask, 0, &overlay, 3);
    engine->blendImage(image, &overlay, 0, 0);

    if (RkAppSettings::isDebugMessages())
        RkAppStatus::logMessage(QStringLiteral("Mask applied for frame ") + QString::number(frame));
    return image;
}

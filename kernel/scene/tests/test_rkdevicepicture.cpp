// The painted device's pixels under a rectangle, taken only where writing them equals drawing.
#include "rkdevicepicture.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace {

const QRect kArea(20, 15, 60, 40);
const QSize kWidget(120, 90);
const QRgb kPicture = 0xff3c78b4u;
const QRgb kUntouched = 0xffff00ffu;

// A widget whose paint puts an opaque picture into kArea, through the device's pixels where it
// may, else by drawing it; the painter set up by the case first.
class ProbeWidget : public QWidget
{
public:
    std::function<void(QPainter&)> setUp;
    bool tookDevice = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (setUp)
            setUp(painter);
        QImage onDevice = devicePictureArea(&painter, kArea);
        tookDevice = !onDevice.isNull();
        if (tookDevice) {
            onDevice.fill(kPicture);
        } else {
            painter.setWorldMatrixEnabled(false);
            QImage picture(kArea.size(), QImage::Format_RGB32);
            picture.fill(kPicture);
            painter.drawImage(kArea.topLeft(), picture);
        }
    }
};

// Where the device was taken or not, the pixels are those that drawing the picture gives: the
// picture inside the painted part of the area, nothing changed elsewhere.
TEST(DevicePicture, TakenOnlyWhereWritingThePixelsIsDrawingThePicture)
{
    struct Case
    {
        const char* name;
        QImage::Format format;
        double pixelRatio;
        QPoint offset;
        QRegion painted; // empty: the whole widget
        std::function<void(QPainter&)> setUp;
        bool taken;
    };
    const QRegion insideArea(kArea.adjusted(-5, -5, 5, 5));
    const QRegion partOfArea(kArea.adjusted(10, 10, 0, 0));
    const Case cases[] = {
        {"an RGB32 image at an offset", QImage::Format_RGB32, 1.0, QPoint(13, 9), QRegion(), nullptr, true},
        {"a premultiplied ARGB32 image", QImage::Format_ARGB32_Premultiplied, 1.0, QPoint(0, 0), QRegion(), nullptr, true},
        {"a painted region around the area", QImage::Format_RGB32, 1.0, QPoint(4, 2), insideArea, nullptr, true},
        {"a painted region covering part of the area", QImage::Format_RGB32, 1.0, QPoint(4, 2), partOfArea, nullptr,
         false},
        {"a 24-bit image", QImage::Format_RGB888, 1.0, QPoint(0, 0), QRegion(), nullptr, false},
        {"an image of pixel ratio 2", QImage::Format_RGB32, 2.0, QPoint(0, 0), QRegion(), nullptr, false},
        {"a painter with a clip", QImage::Format_RGB32, 1.0, QPoint(0, 0), QRegion(),
         [](QPainter& p) { p.setClipRect(kArea.adjusted(0, 0, -30, 0)); }, false},
        {"a painter at half opacity", QImage::Format_RGB32, 1.0, QPoint(0, 0), QRegion(),
         [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"a painter that multiplies", QImage::Format_RGB32, 1.0, QPoint(0, 0), QRegion(),
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeWidget widget;
        widget.resize(kWidget);
        widget.setUp = c.setUp;
        const QSize pixels = (kWidget + QSize(20, 20)) * int(c.pixelRatio);
        QImage target(pixels, c.format);
        target.setDevicePixelRatio(c.pixelRatio);
        target.fill(kUntouched);
        widget.render(&target, c.offset, c.painted.isEmpty() ? QRegion(QRect(QPoint(0, 0), kWidget)) : c.painted);
        EXPECT_EQ(widget.tookDevice, c.taken);

        // What drawing gives, from the same paint made to draw.
        ProbeWidget drawn;
        drawn.resize(kWidget);
        drawn.setUp = [&c](QPainter& p) {
            if (c.setUp)
                c.setUp(p);
            p.setClipRect(QRect(QPoint(0, 0), kWidget), Qt::IntersectClip);
        };
        QImage expected(pixels, c.format);
        expected.setDevicePixelRatio(c.pixelRatio);
        expected.fill(kUntouched);
        drawn.render(&expected, c.offset, c.painted.isEmpty() ? QRegion(QRect(QPoint(0, 0), kWidget)) : c.painted);
        ASSERT_FALSE(drawn.tookDevice);
        EXPECT_EQ(target, expected);
        if (c.taken) {
            EXPECT_EQ(target.pixel(kArea.topLeft() + c.offset), kPicture);
        }
    }
}

} // namespace

// A measurement's label is the size set in the Measurement panel ("Font size", in px): pixels of
// the picture the label is on, at every mode and zoom, so that on the screen it grows and shrinks
// with the picture; burned into a snapshot of another Capture mode it is that many pixels of the
// snapshot. It stays inside the picture, drawn and burned in.
#include "measureflow.h"

#include "mvdevicesetmanager.h"
#include "mvgsfloatinglabel.h"
#include "mvgsobject.h"
#include "mvguimainwindow.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QFontMetrics>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace flows {

namespace flows_labelflows {

// The panel's font size as it comes, in pixels.
constexpr int kFontSize = 16;
// The text's ink is as high and as wide as the font gives it, within this many pixels of the
// picture it is measured in and this share (antialiasing, pixel grid).
constexpr double kInkTolerancePx = 1.5;
constexpr double kInkTolerance = 0.05;
// Ink is a pixel painted above this opacity or brightness.
constexpr int kInkLevel = 60;
// The modes the labels are drawn and carried through.
const QList<QSize> kModes{QSize(3840, 2160), QSize(1920, 1080), QSize(640, 480)};
// A line at the right edge, its label asked for to its right.
constexpr double kEdgeFrom = 0.93;
constexpr double kEdgeTo = 0.995;
constexpr double kEdgeRow = 0.6;

MvDeviceSetManager* devices()
{
    return MvDeviceSetManager::getInstance();
}

QGraphicsView* view()
{
    return program().getGraphicsView();
}

// The labelled lines in the scene.
QList<MvGsObject*> labelledLines()
{
    QList<MvGsObject*> lines;
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        RkGsManipulator* manipulator = object->getParentManipulator();
        auto* line = dynamic_cast<MvGsObject*>(object);
        if (manipulator && manipulator->getObjectType() == kDistanceType && line && line->getLabel())
            lines.append(line);
    }
    return lines;
}

// The ink's bounds inside the rectangle: pixels of the opacity (or, for an opaque picture, the
// brightness) above the ink level.
QRect inkWithin(const QImage& image, const QRect& within)
{
    QRect ink;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int level = image.hasAlphaChannel() ? qAlpha(pixel) : qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
            if (level > kInkLevel)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A label's dashed frame in a picture of ink on black, within the area: its edges are the rows
// and then the columns that the ink covers most; a connector crosses them in a pixel or two.
QRect frameWithin(const QImage& image, const QRect& area)
{
    const QRect all = inkWithin(image, area);
    if (all.isEmpty())
        return {};
    const auto inked = [&](int x, int y) { return inkWithin(image, QRect(x, y, 1, 1)).isValid(); };
    QVector<int> rows(all.height());
    for (int y = all.top(); y <= all.bottom(); ++y)
        for (int x = all.left(); x <= all.right(); ++x)
            rows[y - all.top()] += inked(x, y);
    const int most = *std::max_element(rows.cbegin(), rows.cend());
    int top = -1;
    int bottom = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i] * 2 >= most) {
            top = top < 0 ? i + all.top() : top;
            bottom = i + all.top();
        }
    }
    int left = -1;
    int right = -1;
    for (int x = all.left(); x <= all.right(); ++x) {
        int column = 0;
        for (int y = top; y <= bottom; ++y)
            column += inked(x, y);
        if (column * 2 >= bottom - top + 1) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The size of the ink of the text written by itself in the application's font at the size set,
// on a picture of its own: the rule's answer, in that picture's pixels.
QSizeF textSizeAtSetSize(const QString& text)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(kFontSize);
    const QRect room = QFontMetrics(font).boundingRect(text).adjusted(-kFontSize, -kFontSize, kFontSize, kFontSize);
    QImage picture(room.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(-room.left(), -room.top(), text);
    }
    return inkWithin(picture, picture.rect()).size();
}

// Whether the ink's height and width are those of the text at the set size, times the scale of
// the picture's pixels to the pixels measured.
::testing::AssertionResult isTheSetSize(const QRect& ink, const QString& text, double scale)
{
    const QSizeF expected = textSizeAtSetSize(text) * scale;
    const double tolerance = kInkTolerancePx + kInkTolerance * expected.height();
    if (ink.isEmpty())
        return ::testing::AssertionFailure() << "no ink of \"" << qPrintable(text) << "\"";
    if (std::fabs(ink.height() - expected.height()) > tolerance || std::fabs(ink.width() - expected.width()) > tolerance)
        return ::testing::AssertionFailure() << "\"" << qPrintable(text) << "\" is " << ink.width() << " x "
                                             << ink.height() << " px, not " << expected.width() << " x "
                                             << expected.height() << " px";
    return ::testing::AssertionSuccess();
}

// The label as the view paints it, by itself on a clear picture, wherever the view is scrolled
// to: its text's ink inside its frame, in the view's pixels.
QRect inkOnScreen(const MvGsFloatingLabel* label)
{
    QTransform toView = label->sceneTransform() * view()->viewportTransform();
    const QRect frame = toView.mapRect(label->getTextRect()).toAlignedRect();
    toView *= QTransform::fromTranslate(-frame.left(), -frame.top());
    QImage picture(frame.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setTransform(toView);
        QStyleOptionGraphicsItem option;
        const_cast<MvGsFloatingLabel*>(label)->paint(&painter, &option, nullptr);
    }
    // Inside the frame, a pixel clear of its line.
    const double margin = MvGsFloatingLabel::kMargin;
    const QRectF inside = toView.mapRect(label->getTextRect().adjusted(margin, margin * 0.5, -margin, -margin * 0.5));
    return inkWithin(picture, inside.toAlignedRect().adjusted(1, 1, -1, -1));
}

// The view's pixels per picture pixel.
double viewScale()
{
    const QTransform toView = RkGsEditor::getInstance()->sceneTransform() * view()->viewportTransform();
    return toView.m22();
}

// The label's text rectangle in the picture's pixels.
QRectF labelOnPicture(const MvGsFloatingLabel* label)
{
    return RkGsEditor::getInstance()->mapRectFromScene(label->mapRectToScene(label->getTextRect()));
}

class LabelFlow : public MeasureFlow
{
protected:
    void SetUp() override
    {
        MeasureFlow::SetUp();
        m_liveMode = devices()->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    }

    void TearDown() override
    {
        if (oneToOne())
            zoomButton();
        MeasureFlow::TearDown();
        if (cameraState() != 1)
            backToLive();
        if (devices()->getCameraParam(RkPhotoDeviceDriver::Mode).toInt() != m_liveMode)
            devices()->setCameraParam(RkPhotoDeviceDriver::Mode, m_liveMode);
    }

    static bool oneToOne() { return std::fabs(viewScale() - 1.0) < 1e-6; }

    // The header's "Fit to screen/1:1" button, the zoom settled.
    void zoomButton()
    {
        auto* button = program().findChild<QToolButton*>(QStringLiteral("m_fitToScreenButton"));
        ASSERT_NE(button, nullptr);
        const bool wasOneToOne = oneToOne();
        QTest::mouseClick(button, Qt::LeftButton);
        double last = 0;
        ASSERT_TRUE(waitFor([&] {
            const double now = viewScale();
            const bool settled = oneToOne() != wasOneToOne && std::fabs(now - last) < 1e-9;
            last = now;
            return settled;
        })) << "the zoom does not change";
    }

    // Every label's text at the set size on the screen and inside the picture.
    void expectLabelsAtTheSetSize(const char* where)
    {
        const QList<MvGsObject*> lines = labelledLines();
        EXPECT_FALSE(lines.isEmpty()) << where;
        const QRectF picture(QPointF(0, 0), QSizeF(shownSize()));
        for (MvGsObject* line : lines) {
            const MvGsFloatingLabel* label = line->getLabel();
            EXPECT_TRUE(isTheSetSize(inkOnScreen(label), label->getText(), viewScale()))
                << where << " at " << shownSize().width() << " x " << shownSize().height() << ", zoom "
                << viewScale();
            const QRectF onPicture = labelOnPicture(label);
            EXPECT_TRUE(picture.contains(onPicture))
                << where << ": \"" << qPrintable(label->getText()) << "\" at " << onPicture.left() << ", "
                << onPicture.top() << " - " << onPicture.right() << ", " << onPicture.bottom() << " leaves the "
                << shownSize().width() << " x " << shownSize().height() << " picture";
        }
    }

    int m_liveMode = -1;
};

// One line drawn at each mode in turn, at the right edge; at every mode every line's label, the
// carried ones too, is the set size in the picture's pixels, fitted to the window and at 1:1.
TEST_F(LabelFlow, LabelsAreTheSetSizeInThePicturesPixelsAtEveryModeAndZoom)
{
    calibrate();
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());
    backToLive();
    QList<QSize> visits = kModes;
    visits << kModes.first();
    for (const QSize& size : visits) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(chooseLiveSize(size));
        measureLine(onPicture(kEdgeFrom, kEdgeRow), onPicture(kEdgeTo, kEdgeRow + 0.1));
        expectLabelsAtTheSetSize("fitted");
        keepShot(QStringLiteral("labels-live-%1x%2").arg(size.width()).arg(size.height()));
        ASSERT_NO_FATAL_FAILURE(zoomButton());
        expectLabelsAtTheSetSize("1:1");
        ASSERT_NO_FATAL_FAILURE(zoomButton());
    }
}

// Burned into a snapshot of a smaller Capture mode of another shape, the label of a line at the
// edge is the set size in the snapshot's pixels and whole inside it.
TEST_F(LabelFlow, ABurnedInLabelIsTheSetSizeInTheSnapshotsPixelsAndWhole)
{
    calibrate();
    ASSERT_FALSE(snapshotHeldInReview().isEmpty());
    backToLive();
    const QSize live(1920, 1080);
    const QSize capture(640, 480);
    ASSERT_TRUE(chooseLiveSize(live));
    // A level line, its label above it.
    measureLine(onPicture(kEdgeFrom, kEdgeRow), onPicture(kEdgeTo, kEdgeRow));
    const QList<MvGsObject*> lines = labelledLines();
    ASSERT_FALSE(lines.isEmpty());
    const QString text = lines.last()->getLabel()->getText();

    // The snapshot's burn-in: what is drawn on live into a picture of the Capture mode, through the
    // two modes' transforms; on black, so that only the objects are ink.
    RkPhotoDevice* camera = devices()->getActiveCamera();
    ASSERT_NE(camera, nullptr);
    const QTransform liveToCapture =
        camera->getPixelTransform(modeOfSize(live)) * camera->getPixelTransform(modeOfSize(capture)).inverted();
    RkImage burned(capture.width(), capture.height(), 3, RkImage::Depth8);
    burned.fillColor(0, 0, 0);
    for (MvGsObject* line : lines)
        line->setVisible(line == lines.last());
    RkImageTools::getInstance()->drawEditorObjectsOnImage(&burned, liveToCapture);
    for (MvGsObject* line : lines)
        line->setVisible(true);
    const QImage picture = burned.getQImage();
    // Above the line, the label's frame; inside it, the text.
    const int lineRow = qRound(liveToCapture.map(onPicture(kEdgeFrom, kEdgeRow)).y());
    const int lineClear = lines.last()->getPenWidth() + 2;
    const QRect frame = frameWithin(picture, QRect(0, 0, capture.width(), lineRow - lineClear));
    ASSERT_FALSE(frame.isEmpty()) << "no label burned in above the line";
    const QRect ink = inkWithin(picture, frame.adjusted(2, 2, -2, -2));
    EXPECT_TRUE(isTheSetSize(ink, text, 1.0)) << "burned in";
    EXPECT_TRUE(QRect(QPoint(0, 0), capture).contains(frame))
        << "the burned-in label's frame " << frame.left() << ", " << frame.top() << " - " << frame.right() << ", "
        << frame.bottom() << " leaves the " << capture.width() << " x " << capture.height() << " picture";
}

} // namespace flows_labelflows

} // namespace flows

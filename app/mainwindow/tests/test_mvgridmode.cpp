/*
 * Checks the grid drawn over an image: its spacing, the limits of the mouse wheel, the position of
 * the lines and the colour. The fixture puts an image item into a scene and builds the grid on it;
 * wheel events go through the scene, while painting is called directly on a picture whose pixels
 * are then read. Spacing and colour pass through the profile, so settings must be written before
 * the step that reads them.
 */
#include "guitestenv.h"
#include "mvgridmode.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <memory>

namespace {

// Stands where the scene editor's item stands: an image-sized rectangle with a scale.
class ImageItem : public QGraphicsItem
{
public:
    explicit ImageItem(const QSizeF& size) : m_rect(QPointF(0, 0), size) {}
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QRectF m_rect;
};

class GridModeTest : public ::testing::Test
{
protected:
    void SetUp() override { guitest::freshProfile(); }

    MvGridMode* build(const QSizeF& imageSize, double scale = 1.0)
    {
        // The scene takes ownership on addItem. A second build in one test leaves the earlier
        // image there and only moves the pointer.
        image = new ImageItem(imageSize);
        image->setScale(scale);
        scene.addItem(image);
        return new MvGridMode(image);
    }
    void wheel(MvGridMode* grid, int delta)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        scene.sendEvent(grid, &event);
    }
    // No view is involved, so a pixel's position is the coordinate that the grid paints at. The
    // picture is larger than the usual image of 300 by 100 so that lines beyond its edge can be
    // seen.
    QImage render(MvGridMode* grid, const QSize& size = QSize(340, 200))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        QStyleOptionGraphicsItem option;
        grid->paint(&painter, &option, nullptr);
        return picture;
    }

    QGraphicsScene scene;
    ImageItem* image = nullptr;
};

TEST_F(GridModeTest, SpacingComesFromTheProfileWithThirtyAsDefault)
{
    EXPECT_EQ(build(QSizeF(300, 100))->gridSize(), 30);
    // The first grid was built before this, so a new one is needed to pick up the value.
    guitest::setSetting(QStringLiteral("ST_GridSize"), 45);
    EXPECT_EQ(build(QSizeF(300, 100))->gridSize(), 45);
    EXPECT_TRUE(MvGridMode(nullptr).boundingRect().isEmpty());
}

TEST_F(GridModeTest, WheelStepsAreSquaredAndStayWithinTheLimitsWhichTheUpperWins)
{
    // The delta is divided by 40 in whole numbers and squared, keeping its sign: -120 gives -9, so
    // 30 becomes 21; 60 gives 1; 240 gives 36, so 39 becomes 75. The lower limit is 16 and the
    // upper half the width, 150 for 300. At width 20 the upper limit is 10, below the lower one,
    // and 10 wins.
    const struct {
        int start;
        double width;
        QVector<int> deltas;
        QVector<int> sizes;
    } cases[] = {
        {30, 300, {-120, -120, -120}, {21, 16, 16}},
        {30, 300, {120, 60, -40, 240}, {39, 40, 39, 75}},
        {145, 300, {120, 120}, {150, 150}},
        {30, 20, {120, -120}, {10, 10}},
    };
    for (const auto& c : cases) {
        // Each wheel step stores its result, so the start value must be set again for every case.
        guitest::setSetting(QStringLiteral("ST_GridSize"), c.start);
        MvGridMode* grid = build(QSizeF(c.width, 100));
        for (int i = 0; i < c.deltas.size(); ++i) {
            wheel(grid, c.deltas[i]);
            EXPECT_EQ(grid->gridSize(), c.sizes[i]) << c.start << " step " << i;
            EXPECT_EQ(guitest::setting(QStringLiteral("ST_GridSize")).toInt(), c.sizes[i]);
        }
    }
}

TEST_F(GridModeTest, VerticalLinesSpanTheWholeWidthOfAWideImage)
{
    const QImage picture = render(build(QSizeF(300, 100)));
    const QRgb red = qRgb(255, 0, 0);
    for (int x = 0; x <= 300; x += 30)
        EXPECT_EQ(picture.pixel(x, 10), red) << x;
    // Row 10 and column 15 lie between the lines of the other direction, so each check meets only
    // the lines it is about.
    EXPECT_EQ(picture.pixel(15, 10), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(330, 10), qRgb(255, 255, 255));
    // Horizontal lines keep the height as their bound and reach beyond the image.
    for (int y : {20, 50, 80, 110, 140})
        EXPECT_EQ(picture.pixel(15, y), red) << y;
    // Lines run outwards from the centre at 50 for at most the height of 100: 140 is 90 away and
    // drawn, 170 is 120 away and not.
    EXPECT_EQ(picture.pixel(15, 170), qRgb(255, 255, 255));
    // The black cross at the centre, 40 pixels long.
    EXPECT_EQ(picture.pixel(150 - 19, 51), qRgb(0, 0, 0));
    // The arms reach 20 pixels from the centre, so 19 is just inside the end.
    EXPECT_EQ(picture.pixel(151, 50 + 19), qRgb(0, 0, 0));
}

TEST_F(GridModeTest, ScaledImageIsDrawnInViewPixels)
{
    // The image measures 200 by 120 in view pixels, with its centre at (100, 60). The spacing of
    // 30 is not scaled, which puts lines at 100, 70, 40 and 10 and likewise to the right.
    const QImage picture = render(build(QSizeF(100, 60), 2.0));
    const QRgb red = qRgb(255, 0, 0);
    for (int x : {10, 40, 100, 160, 190})
        EXPECT_EQ(picture.pixel(x, 5), red) << x;
    EXPECT_EQ(picture.pixel(125, 60), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(100 + 19, 61), qRgb(0, 0, 0));
}

TEST_F(GridModeTest, ColourIsReadAtEveryPaint)
{
    MvGridMode* grid = build(QSizeF(300, 100));
    guitest::setSetting(QStringLiteral("ES_Grid_Color"), QStringLiteral("blue"));
    // The same grid object is painted again after each change, without being rebuilt.
    EXPECT_EQ(render(grid).pixel(30, 10), qRgb(0, 0, 255));
    guitest::setSetting(QStringLiteral("ES_Grid_Color"), QStringLiteral("lime"));
    EXPECT_EQ(render(grid).pixel(30, 10), qRgb(0, 255, 0));
}

TEST_F(GridModeTest, WithoutHeightOrSpacingOnlyTheCrossIsDrawn)
{
    const auto countRed = [](const QImage& picture) {
        int reds = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                reds += picture.pixel(x, y) == qRgb(255, 0, 0);
        return reds;
    };
    const QImage flat = render(build(QSizeF(300, 0)));
    EXPECT_EQ(countRed(flat), 0);
    // With no height the centre lies at y = 0, so the lower arm of the cross covers row 1.
    EXPECT_EQ(flat.pixel(150, 1), qRgb(0, 0, 0));

    // A spacing of 0 would never advance from one line to the next, so no lines may be drawn at
    // all.
    guitest::setSetting(QStringLiteral("ST_GridSize"), 0);
    const QImage garbage = render(build(QSizeF(300, 100)));
    EXPECT_EQ(countRed(garbage), 0);
    EXPECT_EQ(garbage.pixel(150, 50), qRgb(0, 0, 0));
}

} // namespace

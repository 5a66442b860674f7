/*
 * Checks how a graphics view places itself over its frame and how it scrolls together with the
 * editor it shows. An image is installed first, optionally with a scale, and the tests then read
 * the view's geometry, scene rectangle, grabbed viewport pixels or navigator rectangle. Scrolling
 * is driven through the view, and its effect is read back from the editor's signal and from mapped
 * points. Positions pass through three systems: image points in the editor, scene points after
 * scaling, and view pixels.
 */
#include "gsviewtestenv.h"

#include "mvgsnavigationwindow.h"
#include "mvrkgsview.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"

#include <QSignalSpy>

namespace workspacetest {
namespace {

struct GeometryCase
{
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    QSize frame;
    QSize image;
    QRect geometry;
};

class ViewGeometryTest : public GsViewTest, public ::testing::WithParamInterface<GeometryCase>
{
};

TEST_P(ViewGeometryTest, FitsTheScaledImageCentredInTheFrame)
{
    const GeometryCase& c = GetParam();
    frame->resize(c.frame);
    installImage(c.image);
    EXPECT_EQ(view->geometry(), c.geometry);
    // The maximum is the image size even where the frame clips the view: the Wider case has a
    // geometry of 800 x 300 but a maximum of 1000 x 300.
    EXPECT_EQ(view->maximumSize(), c.image);
}

// Each axis is cut to the frame and the rest halved. Wider: min(1000, 800) = 800 leaves x = 0, and
// (600 - 300) / 2 gives y = 150. In OddRemainder (801 - 400) / 2 = 200.5 becomes 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewGeometryTest,
    ::testing::Values(GeometryCase{"Smaller", {800, 600}, {400, 300}, {200, 150, 400, 300}},
                      GeometryCase{"Wider", {800, 600}, {1000, 300}, {0, 150, 800, 300}},
                      GeometryCase{"Taller", {800, 600}, {400, 700}, {200, 0, 400, 600}},
                      GeometryCase{"ExactWidth", {400, 600}, {400, 300}, {0, 150, 400, 300}},
                      GeometryCase{"OddRemainder", {801, 601}, {400, 300}, {200, 150, 400, 300}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST_F(GsViewTest, WithoutImageTheSceneRectIsNullAndTheViewHasNoSize)
{
    // An image comes first so that a size left over from it would show after the removal.
    installImage(QSize(400, 300));
    RkKernelData::getInstance()->setImage(nullptr);
    editor->refreshImage(-1, true);
    view->adjustToScene();
    // The view has no rectangle of its own any more: it shows the scene's.
    EXPECT_EQ(view->sceneRect(), scene->sceneRect());
    EXPECT_EQ(view->maximumSize(), QSize(0, 0));
    EXPECT_FALSE(view->getNavigationWindow()->isVisible());
}

// The viewport paints all of itself: where no image lies it shows its styled background, not
// what the frame's backing store held there before.
TEST_F(GsViewTest, ViewportOutsideTheImageShowsTheStyledBackground)
{
    view->setStyleSheet(QStringLiteral("QGraphicsView { background: rgb(10, 120, 230); }"));
    installImage(QSize(400, 300));
    // Installing the image limited the view to 400 x 300, which would cut the geometry set next.
    view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    view->setGeometry(0, 0, 700, 500);
    const QImage shot = view->viewport()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(700, 500));
    for (const QPoint& p : {QPoint(2, 2), QPoint(697, 2), QPoint(2, 497), QPoint(697, 497)})
        EXPECT_EQ(shot.pixelColor(p), QColor(10, 120, 230)) << p.x() << "," << p.y();
}

// Every pixel of the viewport is painted, the picture where it lies and the styled background
// around it, where the editor paints the background beneath its picture: at the fitted scale, at
// a fractional one, and with the image larger than the view.
TEST_F(GsViewTest, ViewportShowsThePictureOnTheStyledBackgroundEverywhere)
{
    struct Case
    {
        QSize image;
        double scale;
        QSize viewport;
    };
    // 401 x 303 at 0.37 is about 148.4 x 112.1, so the picture ends inside a pixel; a blended edge
    // would count as neither colour.
    const Case cases[] = {{{400, 300}, 1.0, {700, 500}}, {{401, 303}, 0.37, {700, 500}}, {{900, 700}, 1.0, {700, 500}}};
    const QColor background(10, 120, 230);
    const QColor picture(40, 120, 200);
    view->setStyleSheet(QStringLiteral("QGraphicsView { background: rgb(10, 120, 230); }"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.image.width() << "x" << c.image.height() << " at " << c.scale);
        installImage(c.image, c.scale);
        view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        view->setGeometry(QRect(QPoint(0, 0), c.viewport));
        // Comparing QColor values includes alpha, and RGB32 pixels read as opaque.
        const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), c.viewport);
        int pictured = 0;
        int neither = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor at = shot.pixelColor(x, y);
                pictured += at == picture;
                neither += at != picture && at != background;
            }
        EXPECT_GT(pictured, 0);
        EXPECT_EQ(neither, 0) << "pixels of neither the picture nor the background";
    }
}

TEST_F(GsViewTest, ScaledImageIsFittedFromTheEditorScale)
{
    installImage(QSize(400, 300), 0.5);
    // 400 x 300 at 0.5 is 200 x 150, centred in 800 x 600 at (600 / 2, 450 / 2) = (300, 225).
    EXPECT_EQ(view->geometry(), QRect(300, 225, 200, 150));
    EXPECT_EQ(view->sceneRect(), QRectF(0, 0, 200, 150));
}

TEST_F(GsViewTest, CenterOnUpdatesTheNavigatorAndScrollsTheEditor)
{
    installImage(QSize(4000, 3000), 1.0);
    MvgsNavigationWindow* navigator = view->getNavigationWindow();
    ASSERT_TRUE(navigator->isVisible());
    // Connected after the installation, so that only signals from centerOn are counted.
    QSignalSpy scrolled(editor, &RkGsEditor::signalEditorScrolledBy);
    const QRectF before = navigator->getVisibleRect();
    view->centerOn(2000, 1500);
    const QRectF after = navigator->getVisibleRect();
    EXPECT_NE(before, after);
    // k = 128 / 4000: the view shows 800 x 600 image pixels around the centre.
    EXPECT_NEAR(after.center().x(), 2000 * 128.0 / 4000, 0.05);
    EXPECT_NEAR(after.center().y(), 1500 * 128.0 / 4000, 0.05);
    EXPECT_NEAR(after.width(), 800 * 128.0 / 4000, 0.05);
    ASSERT_FALSE(scrolled.isEmpty());
}

TEST_F(GsViewTest, ScrollContentsByPassesTheMappedOffsetToTheEditor)
{
    installImage(QSize(4000, 3000), 0.5);
    view->centerOn(1000, 750);
    QSignalSpy scrolled(editor, &RkGsEditor::signalEditorScrolledBy);
    const QPointF at = view->mapToScene(QPoint(0, 0));
    // The view is 800 x 600 with its centre at (400, 300), so centring on the point at 430 moves
    // the scene by 30 pixels and the contents by -30.
    view->centerOn(view->mapToScene(QPoint(400 + 30, 300)));
    ASSERT_EQ(scrolled.count(), 1);
    const QPointF moved = view->mapToScene(QPoint(0, 0)) - at;
    ASSERT_EQ(moved, QPointF(30, 0));
    // The view point (dx, dy) = (-30, 0), taken to the scene and into the editor at scale 0.5.
    const QPointF expected = editor->mapFromScene(view->mapToScene(QPoint(-30, 0)));
    EXPECT_EQ(scrolled.at(0).at(0).toPointF(), expected);
}

TEST_F(GsViewTest, MoveImagePointShowsThePointWhereTheTargetWas)
{
    installImage(QSize(4000, 3000), 0.5);
    view->centerOn(1000, 750);
    const QPointF target(1500, 1200);
    // Taken before the move. At 0.5 the target lies at scene (750, 600) and the point at (850,
    // 550), so the view has to move by (100, -50), which the 2000 x 1500 scene leaves room for.
    const QPoint shownAt = view->mapFromScene(editor->mapToScene(target));
    const QPointF point(1700, 1100);
    view->moveImagePoint(point, target);
    EXPECT_EQ(view->mapFromScene(editor->mapToScene(point)), shownAt);
}

} // namespace
} // namespace workspacetest

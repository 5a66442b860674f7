/*
 * Checks how the tracker follows a square template from frame to frame, when it loses it and when
 * it cuts another. Each test feeds windows cut from one grey scene at known positions, so the
 * expected template shift is the window's move with its sign turned. The first frame picks a
 * template; from then on current() and previous() give its place in the last two frames, and
 * reference() the place where it was cut. Tests that compare moves therefore begin with a feed at
 * (0, 0).
 */
#include "mvframetracker.h"
#include "stitchtexture.h"

#include <rkimage.h>
#include <rkpixengine.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Grey frames cut from one textured scene at scripted window positions.
class TrackerTest : public testing::Test
{
protected:
    // Runs once for each suite built on this fixture, the parameterised ones included, so the
    // scene is made and freed several times in a full run.
    static void SetUpTestSuite()
    {
        const auto colour = stitchtest::makeTexture(2400, 1800, 11);
        s_scene = new RkImage(2400, 1800, 1, RkImage::Depth8);
        RkPixEngine::getInstance()->toGray(colour.get(), s_scene);
    }
    static void TearDownTestSuite()
    {
        delete s_scene;
        s_scene = nullptr;
    }

    // The window's content moves by -(x, y) against the starting window at (800, 600).
    void feed(int x, int y, int w = 640, int h = 480)
    {
        // The frame dies when feed() returns, so its pointer means nothing to a later call. The
        // window must stay inside the 2400 x 1800 scene: at 640 x 480, x may run from -800 to 960
        // and y from -600 to 720.
        std::unique_ptr<RkImage> frame(stitchtest::cutWindow(*s_scene, QRect(800 + x, 600 + y, w, h)));
        tracker.processFrame(frame.get(), false);
    }

    // Window movement along x (+1 or -1) that brings the template towards the frame's middle.
    int towardsMiddle() const { return tracker.reference().center().x() > 320 ? 1 : -1; }

    static RkImage* s_scene;
    // A fresh tracker for each test, since the fixture is built anew; only the scene is shared.
    MvFrameTracker tracker;
};

RkImage* TrackerTest::s_scene = nullptr;

// Length alone does not decide: {70, 50} is about 86 pixels long and is lost, {100, 10} is about
// 100 and is still followed.
struct JumpCase
{
    const char* name;
    QPoint jump;
    bool lost;
};

class TrackerJumps : public TrackerTest, public testing::WithParamInterface<JumpCase>
{
};

TEST_P(TrackerJumps, LostOnlyBeyondTheLimits)
{
    feed(0, 0);
    ASSERT_TRUE(tracker.hasTemplate());
    // The template moves against the window, towards the frame's middle so that it stays inside.
    const int sx = towardsMiddle();
    // With sx 1, {100, 10} becomes the window move (100, -10), and the template goes (-100, 10).
    const QPoint jump(sx * GetParam().jump.x(), -sx * GetParam().jump.y());
    feed(jump.x(), jump.y());
    EXPECT_EQ(tracker.state() == MvFrameTracker::Lost, GetParam().lost);
    if (GetParam().lost) {
        // A loss puts the reference back to the origin but leaves it a size, so only hasTemplate()
        // tells that nothing is being followed.
        EXPECT_EQ(tracker.reference().topLeft(), QPointF(0, 0));
        EXPECT_FALSE(tracker.reference().size().isEmpty());
        EXPECT_FALSE(tracker.hasTemplate());
    } else {
        EXPECT_EQ(tracker.current().topLeft() - tracker.previous().topLeft(), QPointF(-jump));
    }
}

INSTANTIATE_TEST_SUITE_P(Stitch, TrackerJumps,
                         testing::Values(JumpCase{"Jump70x50", {70, 50}, true},
                                         JumpCase{"Jump100x10", {100, 10}, false},
                                         JumpCase{"Jump20x5", {20, 5}, false}),
                         [](const testing::TestParamInfo<JumpCase>& i) { return std::string(i.param.name); });

struct TurnCase
{
    const char* name;
    QPoint first, second;
};

class TrackerTurns : public TrackerTest, public testing::WithParamInterface<TurnCase>
{
};

// Two frames one way, then three another: every move is followed, whichever way the template goes.
TEST_P(TrackerTurns, FollowsThePanThroughTheTurn)
{
    feed(0, 0);
    QPoint at;
    for (int i = 0; i < 5; ++i) {
        const QPoint move = i < 2 ? GetParam().first : GetParam().second;
        // LeftThenUp visits (-10, 0), (-20, 0), (-20, -10), (-20, -20) and (-20, -30); the check
        // below compares the latest step, not this sum.
        at += move;
        feed(at.x(), at.y());
        ASSERT_EQ(tracker.state(), MvFrameTracker::Moving) << "frame " << i;
        EXPECT_EQ(tracker.current().topLeft() - tracker.previous().topLeft(), QPointF(-move)) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stitch, TrackerTurns,
                         testing::Values(TurnCase{"LeftThenUp", {-10, 0}, {0, -10}},
                                         TurnCase{"UpThenLeft", {0, -10}, {-10, 0}},
                                         TurnCase{"RightThenDown", {10, 0}, {0, 10}},
                                         TurnCase{"DiagonalUpLeft", {-8, -8}, {-8, -8}},
                                         TurnCase{"DiagonalDownRight", {8, 8}, {8, 8}}),
                         [](const testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST_F(TrackerTest, ThreeStillFramesAfterAMoveMeanStill)
{
    feed(0, 0);
    feed(6, 0);
    EXPECT_EQ(tracker.state(), MvFrameTracker::Moving);
    // The first of three repeats at one position; the state changes with the third.
    feed(6, 0);
    EXPECT_EQ(tracker.state(), MvFrameTracker::Moving);
    feed(6, 0);
    EXPECT_EQ(tracker.state(), MvFrameTracker::Moving);
    feed(6, 0);
    EXPECT_EQ(tracker.state(), MvFrameTracker::Still);
}

TEST_F(TrackerTest, StartsLostUntilTheTemplateWasFollowed)
{
    feed(0, 0);
    EXPECT_EQ(tracker.state(), MvFrameTracker::Lost);
    EXPECT_EQ(tracker.previous(), tracker.reference());
    EXPECT_EQ(tracker.current(), tracker.reference());
}

struct CornerCase
{
    const char* name;
    QSize frame;
    int count;
    double distance;
    int side;
};

class TrackerTemplateSizes : public TrackerTest, public testing::WithParamInterface<CornerCase>
{
};

TEST_P(TrackerTemplateSizes, DetectorRequestAndTemplateSide)
{
    const CornerCase& c = GetParam();
    feed(0, 0, c.frame.width(), c.frame.height());
    EXPECT_EQ(tracker.lastCornerRequest().count, c.count);
    EXPECT_DOUBLE_EQ(tracker.lastCornerRequest().minDistance, c.distance);
    EXPECT_EQ(tracker.reference().size(), QSizeF(c.side, c.side));
}

INSTANTIATE_TEST_SUITE_P(Stitch, TrackerTemplateSizes,
                         testing::Values(CornerCase{"Frame1200x900", {1200, 900}, 12, 240.0, 240},
                                         CornerCase{"Frame800x400", {800, 400}, 25, 80.0, 80},
                                         CornerCase{"Frame640x480", {640, 480}, 25, 128.0, 128}),
                         [](const testing::TestParamInfo<CornerCase>& i) { return std::string(i.param.name); });

TEST_F(TrackerTest, UniformFramesStayLostUntilTextureAppears)
{
    const auto flat = stitchtest::makeUniform(640, 480, 1, 120);
    for (int i = 0; i < 3; ++i) {
        tracker.processFrame(flat.get(), false);
        EXPECT_EQ(tracker.state(), MvFrameTracker::Lost);
        EXPECT_FALSE(tracker.hasTemplate());
    }
    // The first textured frame picks the template and the two after it find it unmoved, which is
    // enough for Still here.
    for (int i = 0; i < 3; ++i)
        feed(0, 0);
    EXPECT_TRUE(tracker.hasTemplate());
    EXPECT_EQ(tracker.state(), MvFrameTracker::Still);
}

TEST_F(TrackerTest, TemplateIsCutAgainAfterDriftingThirtyTwoPixels)
{
    feed(0, 0);
    const QPointF start = tracker.reference().topLeft();
    // Away from the near side border, so that the drift is what has the template cut again. With
    // sx 1 and a start at x = 400 the new cut would lie at 368.
    const int sx = towardsMiddle();
    feed(16 * sx, 0);
    EXPECT_EQ(tracker.reference().topLeft(), start);
    feed(32 * sx, 0);
    EXPECT_EQ(tracker.reference().topLeft(), start - QPointF(32 * sx, 0));
    EXPECT_EQ(tracker.current().topLeft(), start - QPointF(32 * sx, 0));
}

TEST_F(TrackerTest, TemplateNearTheLeftBorderIsReplacedFarFromIt)
{
    feed(0, 0);
    // The template side for a 640 x 480 frame, as in the Frame640x480 case. The walk ends once the
    // left edge is under 64, or after 27 steps of 24 at the latest.
    const double a = 128;
    int x = 0;
    // Walk right in steps below the drift limit until the template reaches the left border.
    while (tracker.current().left() >= 0.5 * a && x < 640) {
        x += 24;
        feed(x, 0);
        ASSERT_NE(tracker.state(), MvFrameTracker::Lost) << "at " << x;
    }
    ASSERT_TRUE(tracker.hasTemplate());
    // When the left edge has ended the walk, current() still gives the followed place while
    // reference() is already the new one. Its centre must lie at 255 or more, two sides less one
    // pixel.
    EXPECT_GE(tracker.reference().center().x() + 1, 2 * a);
}

TEST_F(TrackerTest, DropRequestPicksAFreshTemplate)
{
    feed(0, 0);
    feed(20, 0);
    // A drop request may come without a frame.
    tracker.processFrame(nullptr, true);
    // The window of feed(20, 0) again, built by hand because feed() does not ask for a drop.
    std::unique_ptr<RkImage> frame(stitchtest::cutWindow(*s_scene, QRect(820, 600, 640, 480)));
    tracker.processFrame(frame.get(), true);
    EXPECT_TRUE(tracker.hasTemplate());
    EXPECT_EQ(tracker.current(), tracker.reference());
}

} // namespace

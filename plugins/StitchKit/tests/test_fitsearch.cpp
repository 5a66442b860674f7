#include "mvfitsearch.h"
#include "stitchtexture.h"

#include <rkimage.h>
#include <rkpixellocker.h>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using fitsearch::Result;

struct OrderCase
{
    const char* name;
    int hint;
    std::vector<int> order;
};

class FitEdgeOrder : public testing::TestWithParam<OrderCase>
{
};

TEST_P(FitEdgeOrder, FollowsTheHint)
{
    const int* order = fitsearch::edgeOrder(GetParam().hint);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(std::vector<int>(order, order + 4), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Stitch, FitEdgeOrder,
                         testing::Values(OrderCase{"Bottom", 1, {2, 8, 4, 1}}, OrderCase{"Top", 2, {1, 4, 8, 2}},
                                         OrderCase{"Right", 4, {8, 1, 2, 4}}, OrderCase{"Left", 8, {4, 1, 2, 8}}),
                         [](const testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

struct PassCase
{
    const char* name;
    std::vector<double> scores;  // in the order of hint 4: left, bottom, top, right
    int edge;
    int best;
};

class FitSecondPass : public testing::TestWithParam<PassCase>
{
};

TEST_P(FitSecondPass, FirstStrictlyBestScoreFromPointNineOn)
{
    const int* order = fitsearch::edgeOrder(4);
    int best = -2;
    EXPECT_EQ(fitsearch::secondPassEdge(order, GetParam().scores.data(), &best), GetParam().edge);
    EXPECT_EQ(best, GetParam().best);
}

INSTANTIATE_TEST_SUITE_P(
    Stitch, FitSecondPass,
    testing::Values(PassCase{"LeftAndBottomTieLeftWins", {0.93, 0.93, 0.5, 0.2}, 8, 0},
                    PassCase{"HigherLaterEdgeWins", {0.91, 0.5, 0.5, 0.94}, 4, 3},
                    PassCase{"BelowPointNineFails", {0.89, 0.2, 0.1, 0.3}, -1, 0},
                    PassCase{"NothingAboveZero", {0, 0, 0, 0}, -1, -1}),
    [](const testing::TestParamInfo<PassCase>& i) { return std::string(i.param.name); });

// A composition cut from a larger textured scene, and live frames cut from the same scene.
class FitSearchTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_scene = stitchtest::makeTexture(3000, 2200, 5).release(); }
    static void TearDownTestSuite()
    {
        delete s_scene;
        s_scene = nullptr;
    }

    void SetUp() override { composition.reset(stitchtest::cutWindow(*s_scene, kComposition)); }

    fitsearch::Fetch fetch()
    {
        return [this](const QRect& r) {
            ++fetches;
            return stitchtest::cutWindow(*composition, r);
        };
    }

    // The frame whose top-left sits at `where` in composition coordinates.
    std::unique_ptr<RkImage> live(const QPoint& where)
    {
        return std::unique_ptr<RkImage>(
            stitchtest::cutWindow(*s_scene, QRect(where + kComposition.topLeft(), QSize(512, 384))));
    }

    static constexpr QRect kComposition{600, 500, 1536, 1152};
    static RkImage* s_scene;
    std::unique_ptr<RkImage> composition;
    int fetches = 0;
};

RkImage* FitSearchTest::s_scene = nullptr;
constexpr QRect FitSearchTest::kComposition;

TEST_F(FitSearchTest, NoHintFailsWithoutComparing)
{
    auto frame = live(QPoint(500, 400));
    Result r;
    r.edge = -1;
    r.position = QPointF(3, 4);
    EXPECT_FALSE(fitsearch::findFit(frame.get(), QPointF(500, 400), QRect(QPoint(), kComposition.size()), fetch(),
                                    r, QSize()));
    EXPECT_EQ(r.position, QPointF(0, 0));
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(fitsearch::lastScore(0), 0.0);
    EXPECT_EQ(fitsearch::lastScore(8), 0.95);
}

struct PlaceCase
{
    const char* name;
    QPoint truth;
    QPointF estimate;
    int hint;
};

class FitFindsTheFrame : public FitSearchTest, public testing::WithParamInterface<PlaceCase>
{
};

TEST_P(FitFindsTheFrame, CorrectsTheEstimate)
{
    const PlaceCase& c = GetParam();
    auto frame = live(c.truth);
    Result r;
    r.edge = c.hint;
    ASSERT_TRUE(fitsearch::findFit(frame.get(), c.estimate, QRect(QPoint(), kComposition.size()), fetch(), r,
                                   QSize()));
    EXPECT_NEAR(r.position.x(), c.truth.x(), 1.0);
    EXPECT_NEAR(r.position.y(), c.truth.y(), 1.0);
    EXPECT_TRUE(r.edge == 1 || r.edge == 2 || r.edge == 4 || r.edge == 8) << r.edge;
    EXPECT_TRUE(frame->isRoiReset());
}

// Each band reaches one way from the estimate: the left band finds frames further left, the right one
// further right, the bottom one further down, the top one further up.
INSTANTIATE_TEST_SUITE_P(
    Stitch, FitFindsTheFrame,
    testing::Values(PlaceCase{"InsideHintRight", {500, 400}, {506, 397}, 4},
                    PlaceCase{"InsideHintBottom", {700, 300}, {695, 309}, 1},
                    // Half outside on the left: compared by the visible part, answered for the whole frame.
                    PlaceCase{"HalfOutsideLeft", {-256, 300}, {-261, 303}, 8},
                    PlaceCase{"HalfOutsideTop", {600, -192}, {596, -196}, 2}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

// One earlier frame painted on an otherwise unpainted composition; the live frame lies 231 px left
// of it and 110 px lower, so its right and top bands are partly unpainted and its left one wholly.
TEST_F(FitSearchTest, PartlyPaintedBandsPlaceByTheirPaintedLines)
{
    const QRect painted(500, 300, 512, 384);
    {
        RkPixelLocker lock(composition.get());
        cv::Mat m = lock.getMat();
        const cv::Mat scene = m(cv::Rect(painted.x(), painted.y(), painted.width(), painted.height())).clone();
        m.setTo(cv::Scalar(254, 255, 255));
        scene.copyTo(m(cv::Rect(painted.x(), painted.y(), painted.width(), painted.height())));
    }
    const QPoint truth = painted.topLeft() + QPoint(-231, 110);
    auto frame = live(truth);
    Result r;
    r.edge = 4;
    ASSERT_TRUE(fitsearch::findFit(frame.get(), QPointF(truth + QPoint(-2, 3)), QRect(QPoint(), kComposition.size()),
                                   fetch(), r, QSize(5, 5)));
    EXPECT_NEAR(r.position.x(), truth.x(), 1.0);
    EXPECT_NEAR(r.position.y(), truth.y(), 1.0);
    EXPECT_NE(r.edge, 8);
    // The wholly unpainted left band was not compared at all.
    EXPECT_EQ(fitsearch::lastScore(8), 0.0);
}

TEST_F(FitSearchTest, PlainBandsPassOnlyTheSecondPassByTheBestScore)
{
    // A plain band registers well but has no corners: only the second pass may take it.
    composition = stitchtest::makeUniform(1536, 1152, 3, 200);
    auto frame = live(QPoint(500, 400));
    Result r;
    r.edge = 4;
    const bool ok =
        fitsearch::findFit(frame.get(), QPointF(500, 400), QRect(QPoint(), kComposition.size()), fetch(), r, QSize());
    const int* order = fitsearch::edgeOrder(4);
    double best = 0;
    int bestEdge = -1;
    for (int i = 0; i < 4; ++i)
        if (fitsearch::lastScore(order[i]) > best) {
            best = fitsearch::lastScore(order[i]);
            bestEdge = order[i];
        }
    EXPECT_EQ(ok, best >= 0.9);
    if (ok) {
        EXPECT_EQ(r.edge, bestEdge);
    } else {
        EXPECT_EQ(r.position, QPointF(0, 0));
    }
}

} // namespace

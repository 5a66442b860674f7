/*
 * Checks the folder icon that is delivered through the media-get-image signal while an
 * MvTimeLapseMainPlayer exists. Each test writes small single-colour files, emits the signal from
 * a worker thread while the GUI thread runs events, and inspects the image left behind the pointer
 * and the status. The k-th file's colour encodes k, so one pixel of the icon tells which file was
 * chosen.
 */
#include "guitestenv.h"
#include "intervalshottestenv.h"
#include "mvtimelapsemainplayer.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rksignalcenter.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>

#include <memory>

namespace {

using namespace intervalshottest;

// The gallery asks from its thumbnail thread; so do these tests.
class FolderIconTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        guitest::freshProfile();
        // The tests never call it; it has to exist while the signal is emitted.
        player = new MvTimeLapseMainPlayer(&window());
    }

    void TearDown() override
    {
        delete player;
        scenetest::SceneTest::TearDown();
    }

    // The icon of the folder (null when none), asked for from a worker thread.
    std::unique_ptr<RkImage> icon(const QString& folder, int width, RkAppStatus& status, RkImage* earlier = nullptr)
    {
        // An image already behind the pointer is given up to the receiver, and what stands there
        // afterwards belongs to the caller. An earlier image must therefore come from new.
        RkImage* result = earlier;
        runInWorker([&] { RkSignalCenter::getInstance()->emitSignalMediaGetImage(folder, &result, width, status); });
        return std::unique_ptr<RkImage>(result);
    }

    // Files named in order, each one minute older than the next; colour k for the k-th name.
    static QString folderOf(const QStringList& names, const QSize& size = QSize(64, 48))
    {
        const QString folder = newFolder(QStringLiteral("icon"));
        const QDateTime start = QDateTime::currentDateTime().addDays(-1);
        // The position in the list sets both colour and time, whatever the name says, so a list
        // out of name order shows which of the two orders counts.
        for (int k = 0; k < names.size(); ++k) {
            const QString path = folder + QLatin1Char('/') + names.at(k);
            writeFrame(path, frameColour(k + 1), size);
            setModified(path, start.addSecs(60 * k));
        }
        return folder;
    }

    MvTimeLapseMainPlayer* player = nullptr;
};

// Cuts out a single pixel as a QImage, which keeps the alpha value that the corner checks need.
QColor pixel(const RkImage& image, int x, int y)
{
    return image.getQImage(QRect(x, y, 1, 1)).pixelColor(0, 0);
}

struct Choice {
    const char* name;
    QStringList names; // oldest first
    int shown;         // position in names, from 1
};

class FolderIconChoiceTest : public FolderIconTest, public ::testing::WithParamInterface<Choice>
{
};

// Position 3 is red 60, and anything from 50 to 69 reads as 3, which leaves room for JPEG loss.
TEST_P(FolderIconChoiceTest, ShowsTheThirdShotNearTheFirst)
{
    RkAppStatus status;
    const std::unique_ptr<RkImage> result = icon(folderOf(GetParam().names), 200, status);
    ASSERT_TRUE(result);
    EXPECT_FALSE(status.isError());
    EXPECT_EQ(frameOf(pixel(*result, 100, 60)), GetParam().shown);
}

// TimeOrderCounts expects 0001_a.jpg, the third oldest, where name order would give 0003_a.jpg at
// position 4. UnnumberedSkipped passes over the names without a leading number, which leaves 7, 9
// and 6; the third of these stands at position 6.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderIconChoiceTest,
    ::testing::Values(
        Choice{"NameOrder", {"0001_a.jpg", "0002_a.jpg", "0003_a.jpg", "0004_a.jpg"}, 3},
        Choice{"TimeOrderCounts", {"0002_a.jpg", "0004_a.jpg", "0001_a.jpg", "0003_a.jpg"}, 3},
        Choice{"UnnumberedSkipped", {"x_a.png", "_b.png", "7_a.png", "nothing.png", "9_a.png", "6_a.png"}, 6}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

// Three cards of the frame on a transparent ground, offset 2 up to width 100 and 4 above.
class FolderIconGeometryTest : public FolderIconTest, public ::testing::WithParamInterface<int>
{
};

// For width 200, o is 4, the height 100 and each card 192 x 92: the back one at (8, 0), the middle
// at (4, 4), the front at (0, 8). So the right edge is opaque down to y = 91 and the left one from
// y = 8.
TEST_P(FolderIconGeometryTest, StacksThreeOutlinedCards)
{
    const int width = GetParam();
    const int o = width <= 100 ? 2 : 4;
    RkAppStatus status;
    const std::unique_ptr<RkImage> result =
        icon(folderOf({"1_a.png", "2_a.png", "3_a.png"}, QSize(1000, 500)), width, status);
    ASSERT_TRUE(result);
    const int height = width / 2;
    EXPECT_EQ(result->getWidth(), width);
    EXPECT_EQ(result->getHeight(), height);
    EXPECT_EQ(result->getChannelNum(), 4);
    // Corners outside every card stay transparent.
    EXPECT_EQ(pixel(*result, 0, 0).alpha(), 0);
    EXPECT_EQ(pixel(*result, width - 1, height - 1).alpha(), 0);
    // Card edges: the back card reaches the right edge down to h - 2o, the front one the left edge from 2o.
    EXPECT_EQ(pixel(*result, width - 1, height - 2 * o - 1).alpha(), 255);
    EXPECT_EQ(pixel(*result, width - 1, height - 2 * o).alpha(), 0);
    EXPECT_EQ(pixel(*result, 0, 2 * o).alpha(), 255);
    EXPECT_EQ(pixel(*result, 0, 2 * o - 1).alpha(), 0);
    // Outlines one pixel inside each card's corner; the frame inside.
    for (const QPoint& outline : {QPoint(2 * o + 1, 1), QPoint(o + 1, o + 1), QPoint(1, 2 * o + 1)})
        EXPECT_EQ(pixel(*result, outline.x(), outline.y()), QColor(Qt::black)) << outline.x() << "," << outline.y();
    const QColor inside = pixel(*result, width / 2, height / 2);
    EXPECT_EQ(inside.alpha(), 255);
    EXPECT_EQ(frameOf(inside), 3);
}

// 100 and 101 lie on either side of the change of offset; 101 also has an odd width, whose half is
// cut to a height of 50.
INSTANTIATE_TEST_SUITE_P(Widths, FolderIconGeometryTest, ::testing::Values(200, 100, 101),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Width" + std::to_string(info.param);
                         });

// Frames of 6 x 3 leave no card: with an offset of 2 the height would be 3 - 4 = -1. Neither this
// nor the negative width counts as an error.
TEST_F(FolderIconTest, FullWidthForZeroAndNothingForNegative)
{
    const QString folder = folderOf({"1_a.png", "2_a.png", "3_a.png"}, QSize(120, 60));
    RkAppStatus status;
    const std::unique_ptr<RkImage> full = icon(folder, 0, status);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getWidth(), 120);
    EXPECT_EQ(full->getHeight(), 60);
    EXPECT_FALSE(icon(folder, -5, status));
    EXPECT_FALSE(icon(folderOf({"1_a.png", "2_a.png", "3_a.png"}, QSize(6, 3)), 6, status)) << "cards of no height";
    EXPECT_FALSE(status.isError());
}

struct NoIcon {
    const char* name;
    QStringList names;
};

class FolderIconRefusalTest : public FolderIconTest, public ::testing::WithParamInterface<NoIcon>
{
};

// Starts with an image behind the pointer, so the null result shows that a refusal clears it and
// doesn't pass off the old picture as the icon.
TEST_P(FolderIconRefusalTest, GivesNoIconAndLeavesTheStatus)
{
    RkAppStatus status;
    // An earlier result behind the pointer goes first.
    const std::unique_ptr<RkImage> result =
        icon(folderOf(GetParam().names), 200, status, new RkImage(4, 4, 4, RkImage::Depth8));
    EXPECT_FALSE(result);
    EXPECT_EQ(status.getCategory(), RkAppStatus::Message);
    EXPECT_EQ(status.getCode(), 0);
}

// In TooFarApart the 5 lies 4 away from the first number, while the accepted 7, 9, 6 above stay
// within 2. TwoFiles has no third shot to choose.
INSTANTIATE_TEST_SUITE_P(Folders, FolderIconRefusalTest,
                         ::testing::Values(NoIcon{"TooFarApart", {"1_x.jpg", "3_x.jpg", "5_x.jpg"}},
                                           NoIcon{"NoNumbers", {"a.jpg", "b.jpg", "c_d.jpg", "e.jpg"}},
                                           NoIcon{"TwoFiles", {"1_x.jpg", "2_x.jpg"}}),
                         [](const ::testing::TestParamInfo<NoIcon>& info) { return std::string(info.param.name); });

// Emits the signal directly, because icon() would take ownership of the result and kept lives on
// the stack. The preset warning makes any write to the status visible.
TEST_F(FolderIconTest, FileNameLeavesPointerAndStatusAlone)
{
    const QString file = folderOf({"1_a.png"}) + QStringLiteral("/1_a.png");
    RkAppStatus status(RkAppStatus::Warning, 7, QStringLiteral("before"), QStringLiteral("test"));
    RkImage kept(4, 4, 3, RkImage::Depth8);
    RkImage* result = &kept;
    runInWorker([&] { RkSignalCenter::getInstance()->emitSignalMediaGetImage(file, &result, 200, status); });
    EXPECT_EQ(result, &kept);
    EXPECT_EQ(status.getCategory(), RkAppStatus::Warning);
    EXPECT_EQ(status.getCode(), 7);
    EXPECT_EQ(status.getMessage(), QStringLiteral("before"));
}

TEST_F(FolderIconTest, UnreadableChosenFrameGivesTheLoaderError)
{
    const QString folder = folderOf({"1_a.png", "2_a.png", "3_a.png"});
    // Emptied but still present and still the newest, so it is chosen as before and fails only
    // when it is read.
    QFile(folder + QStringLiteral("/3_a.png")).resize(0);
    RkAppStatus status;
    EXPECT_FALSE(icon(folder, 200, status));
    EXPECT_TRUE(status.isError());
}

} // namespace

/*
 * Plays the holder of time-lapse thumbnails: a test emits the graphics-object request through
 * RkSignalCenter, and the plug-in's slot fills in the object and status it was handed. Frames are
 * told apart by colour, so the tests sample the cards' pixels to learn which ones are shown. The
 * test owns the returned object, while the player behind it is reached through thumbnailPlayer(),
 * which gives the one of the latest request. Steps and playback are driven by clicking the
 * control's buttons.
 */
#include "guitestenv.h"
#include "intervalshottestenv.h"
#include "mvintervalshot.h"
#include "mvtimelapsegraphicsobject.h"
#include "mvtimelapsemainplayer.h"
#include "mvtimelapseplaycontrol.h"
#include "mvtimelapsethumbnailplayer.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QSlider>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <QTest>

#include <atomic>
#include <memory>

namespace {

using namespace intervalshottest;

struct Answer {
    // Stays null when a request fails; after a success the test has to delete it.
    QGraphicsObject* object = nullptr;
    RkAppStatus status;
};

// The plug-in answers the graphics-object request; the tests play its holder.
class ThumbnailPlayerTest : public scenetest::SceneTest
{
protected:
    // The base fixture comes first because create needs its window, and the plug-in has to exist
    // before a request is emitted.
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        guitest::freshProfile();
        plugin = std::make_unique<MvIntervalShot>();
        plugin->create(QStringLiteral("TimeLapse Playout"), &window(), nullptr);
    }

    // Runs in reverse order: the main player, then the plug-in, then the fixture whose window
    // create was given.
    void TearDown() override
    {
        delete plugin->mainPlayer();
        plugin.reset();
        scenetest::SceneTest::TearDown();
    }

    // Emits one request and returns what the slot wrote. The lambda hands out the address of the
    // local answer, so the emission, slot included, has to be finished before the function
    // returns, in the worker case as well. A value passed in before shows whether the slot
    // overwrote the pointer.
    static Answer request(const QString& folder, bool fromWorker = true, QGraphicsObject* before = nullptr)
    {
        Answer answer;
        answer.object = before;
        auto emitRequest = [&] {
            RkSignalCenter::getInstance()->emitSignalMediaGetMediaGsObject(folder, &answer.object, 160, answer.status);
        };
        if (fromWorker)
            runInWorker(emitRequest);
        else
            emitRequest();
        return answer;
    }

    // An unchecked cast, valid only for a non-null object that came from the plug-in.
    static MvTimeLapseGraphicsObject* cards(QGraphicsObject* object)
    {
        return static_cast<MvTimeLapseGraphicsObject*>(object);
    }

    // Samples the middle of each card, away from its edges, and turns the colour back into a frame
    // number. The list starts with the front card, so {1, 2, 3} means that frame 1 is in front.
    static QList<int> cardFrames(QGraphicsObject* object)
    {
        QList<int> frames;
        for (const QPixmap& pixmap : cards(object)->pixmaps())
            frames << frameOf(pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2));
        return frames;
    }

    std::unique_ptr<MvIntervalShot> plugin;
};

TEST_F(ThumbnailPlayerTest, CardsShowTheFirstFramesAndStepForward)
{
    const QString folder = writeSeries(newFolder(QStringLiteral("twelve")), 12, QSize(288, 144));
    const Answer answer = request(folder);
    ASSERT_TRUE(answer.object);
    std::unique_ptr<QGraphicsObject> object(answer.object);
    EXPECT_FALSE(answer.status.isError());
    MvTimeLapseThumbnailPlayer* player = plugin->thumbnailPlayer();
    ASSERT_TRUE(player);
    MvTimeLapsePlayControl* control = player->playControl();
    EXPECT_EQ(cardFrames(object.get()), QList<int>({1, 2, 3}));
    // Frames of 288 by 144 are halved, which keeps their 2:1 shape.
    EXPECT_EQ(cards(object.get())->pixmaps().first().size(), QSize(144, 72));
    EXPECT_EQ(control->theTimeLabel->text(), QStringLiteral("1 / 12"));
    EXPECT_FALSE(control->theRewindButton->isEnabled());
    EXPECT_TRUE(control->theForwardButton->isEnabled());
    EXPECT_FALSE(control->theSlider->isVisibleTo(control->thePanel));
    // A new control has nine items in its row; here the slider is hidden and six items are left.
    EXPECT_EQ(control->theRow->count(), 6);
    EXPECT_EQ(control->thePanel->size(), QSize(144, 24));
    // The panel hangs below the cards as their child.
    EXPECT_EQ(control->thePanel->graphicsProxyWidget()->parentItem(), object.get());
    // Three cards of height 72, staggered by 4 pixels, end at 72 + 8 = 80. The panel starts 23
    // above that, at 57.
    EXPECT_EQ(control->thePanel->graphicsProxyWidget()->pos(), QPointF(0, 72 + 8 - 23));

    // Has to be connected before the click, which then reports the new front frame once, by its
    // absolute path.
    QSignalSpy named(cards(object.get()), &MvTimeLapseGraphicsObject::signalUpdateImageName);
    control->theForwardButton->click();
    EXPECT_EQ(cardFrames(object.get()), QList<int>({2, 3, 4}));
    EXPECT_EQ(control->theTimeLabel->text(), QStringLiteral("2 / 12"));
    ASSERT_EQ(named.count(), 1);
    EXPECT_EQ(named.first().first().toString(), QDir(folder).absoluteFilePath(QStringLiteral("0002_frame.png")));
}

// Fewer frames, fewer cards: the front one lowest, each with its outline.
TEST_F(ThumbnailPlayerTest, ShortSeriesDrawFewerCards)
{
    const Answer two = request(writeSeries(newFolder(QStringLiteral("two")), 2, QSize(144, 60)));
    ASSERT_TRUE(two.object);
    std::unique_ptr<QGraphicsObject> pair(two.object);
    // The width is 144 + 8 for one card as for two, while the height gains 4 for the second card:
    // 64 here against 60 for the single card below.
    EXPECT_EQ(pair->boundingRect(), QRectF(0, 0, 152, 64));
    // Larger than the bounds, since the front card's outline falls on row 64, just past a
    // rectangle of height 64.
    QImage painted(160, 80, QImage::Format_ARGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        pair->paint(&painter, nullptr, nullptr);
    }
    // The front card covers rows 4 to 63, so row 6 shows frame 1 while row 2 still shows the card
    // behind it.
    EXPECT_EQ(frameOf(painted.pixelColor(2, 6)), 1) << "front card 4 pixels lower";
    EXPECT_EQ(frameOf(painted.pixelColor(100, 2)), 2) << "back card above it";
    EXPECT_EQ(painted.pixelColor(-1 + 4, 60 + 4 - 1 + 1), QColor(Qt::black)) << "front card outline";
    // The back card is shifted 4 to the right and covers columns 4 to 147, which puts its right
    // outline at 148.
    EXPECT_EQ(painted.pixelColor(148, 40), QColor(Qt::black)) << "back card outline";

    const Answer one = request(writeSeries(newFolder(QStringLiteral("one")), 1, QSize(144, 60)));
    ASSERT_TRUE(one.object);
    std::unique_ptr<QGraphicsObject> single(one.object);
    EXPECT_EQ(single->boundingRect(), QRectF(0, 0, 152, 60));
    // This is now the player of the single frame, which has nothing to step to in either
    // direction.
    MvTimeLapsePlayControl* control = plugin->thumbnailPlayer()->playControl();
    EXPECT_FALSE(control->theRewindButton->isEnabled());
    EXPECT_FALSE(control->theForwardButton->isEnabled());
}

TEST_F(ThumbnailPlayerTest, FoldersWithoutFramesGiveTheError)
{
    const QString empty = newFolder(QStringLiteral("empty"));
    const QString others = newFolder(QStringLiteral("others"));
    QFile(others + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    // Has a picture's suffix but no content: a matching name alone must not count as a frame.
    QFile(others + QStringLiteral("/0001_zero.jpg")).open(QIODevice::WriteOnly);
    // Static so that the captureless callback can reach it, and atomic because the request runs in
    // a worker and the status may be logged from there.
    static std::atomic<bool> logged{false};
    const RkAppStatus::LogCallback previous = RkAppStatus::theLogCB.exchange([](RkAppStatus status) {
        if (status.getMessage() == QLatin1String("error during creating time-lapse thumbnail"))
            logged = true;
    });
    for (const QString& folder : {empty, others, empty + QStringLiteral("/missing")}) {
        // Cleared for each folder, or the first failure would satisfy the check for the others.
        logged = false;
        const Answer answer = request(folder);
        EXPECT_EQ(answer.object, nullptr);
        EXPECT_EQ(answer.status.getCategory(), RkAppStatus::Error);
        EXPECT_EQ(answer.status.getCode(), -1);
        EXPECT_EQ(answer.status.getMessage(), QStringLiteral("error during creating time-lapse thumbnail"));
        EXPECT_EQ(answer.status.getSource(), QStringLiteral("MvIntervalShot::slotMediaGetStackGsObject"));
        EXPECT_TRUE(logged);
        EXPECT_FALSE(plugin->thumbnailPlayer()) << "a player without object goes at once";
    }
    RkAppStatus::theLogCB.store(previous);

    const QString file = writeSeries(newFolder(QStringLiteral("file")), 1) + QStringLiteral("/0001_frame.png");
    // The path names a file, not a folder, so the slot is expected to leave the request alone: the
    // pointer set beforehand comes back and the status is no error.
    MvTimeLapseGraphicsObject sentinel({});
    const Answer untouched = request(file, true, &sentinel);
    EXPECT_EQ(untouched.object, &sentinel);
    EXPECT_EQ(untouched.status.getCategory(), RkAppStatus::Message);
}

TEST_F(ThumbnailPlayerTest, TwoRequestsGiveTwoObjects)
{
    const QString folder = writeSeries(newFolder(QStringLiteral("twice")), 3);
    const Answer first = request(folder);
    // A QPointer turns null when its player is deleted, so it proves that the second request
    // leaves the first player alive.
    const QPointer<MvTimeLapseThumbnailPlayer> firstPlayer = plugin->thumbnailPlayer();
    const Answer second = request(folder);
    std::unique_ptr<QGraphicsObject> a(first.object), b(second.object);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(firstPlayer);
    EXPECT_NE(firstPlayer.data(), plugin->thumbnailPlayer());
}

TEST_F(ThumbnailPlayerTest, FirstFrameIntervalCountsAtPlayStart)
{
    const QString folder = newFolder(QStringLiteral("interval"));
    // Two different delays tell which frame sets the timer: 500 has to come from the first, while
    // 900 would mean the second.
    const double delays[] = {500, 900};
    for (int k = 0; k < 2; ++k) {
        RkImage image(32, 24, 3, RkImage::Depth8);
        image.fillColor(20 * (k + 1), 100, 60);
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamTimeLapse, delays[k]);
        ASSERT_TRUE(RkImageTools::getInstance()->saveImageFile(
            &image, QStringLiteral("%1/%2_f.png").arg(folder).arg(k + 1), RkMediaInfo::QualityDefault, &info));
    }
    const Answer answer = request(folder);
    ASSERT_TRUE(answer.object);
    std::unique_ptr<QGraphicsObject> object(answer.object);
    MvTimeLapseThumbnailPlayer* player = plugin->thumbnailPlayer();
    player->playControl()->thePlayButton->click();
    EXPECT_EQ(player->timer()->interval(), 500);
    EXPECT_TRUE(player->timer()->isActive());
    player->playControl()->thePlayButton->click();
    EXPECT_FALSE(player->timer()->isActive());
}

TEST_F(ThumbnailPlayerTest, RenamedObjectRescansItsFolder)
{
    const QString folder = writeSeries(newFolder(QStringLiteral("renamed")), 3);
    const Answer answer = request(folder);
    ASSERT_TRUE(answer.object);
    std::unique_ptr<QGraphicsObject> object(answer.object);
    MvTimeLapseThumbnailPlayer* player = plugin->thumbnailPlayer();
    ASSERT_TRUE(writeFrame(folder + QStringLiteral("/0004_frame.png"), frameColour(4)));
    // A changed object name is the cue to list the folder again at the next step. The list was
    // made with 3 frames and the fourth was written afterwards, so only a rescan can give 4 paths
    // and the label "2 / 4". The step leaves the name at "Named".
    object->setObjectName(QStringLiteral("Renamed"));
    player->playControl()->theForwardButton->click();
    EXPECT_EQ(player->framePaths().size(), 4);
    EXPECT_EQ(object->objectName(), QStringLiteral("Named"));
    EXPECT_EQ(player->playControl()->theTimeLabel->text(), QStringLiteral("2 / 4"));
}

// An unreadable first frame leaves two cards; a step fills the third position by appending.
TEST_F(ThumbnailPlayerTest, ShortCardListGrowsByAppending)
{
    const QString folder = writeSeries(newFolder(QStringLiteral("short")), 5);
    QFile broken(folder + QStringLiteral("/0001_frame.png"));
    // Truncated but not removed, so the file still counts as one of the five although its picture
    // cannot be read.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();
    const Answer answer = request(folder);
    ASSERT_TRUE(answer.object);
    std::unique_ptr<QGraphicsObject> object(answer.object);
    EXPECT_EQ(cardFrames(object.get()), QList<int>({2, 3}));
    MvTimeLapsePlayControl* control = plugin->thumbnailPlayer()->playControl();
    // Position 2 asks for frames 2, 3 and 4: the two cards present take the first two and the
    // third is appended.
    control->theForwardButton->click();
    EXPECT_EQ(cardFrames(object.get()), QList<int>({2, 3, 4}));
    // Position 1 asks for frames 1, 2 and 3. Frame 1 cannot be read, so the first card keeps frame
    // 2 while the other two are replaced.
    control->theRewindButton->click();
    EXPECT_EQ(cardFrames(object.get()), QList<int>({2, 2, 3})) << "the unreadable frame leaves its card";
    EXPECT_EQ(control->theTimeLabel->text(), QStringLiteral("1 / 5"));
}

TEST_F(ThumbnailPlayerTest, GuiThreadRequestAndObjectDeletion)
{
    // With false the request comes from the test's own thread, so the slot must be able to answer
    // without waiting for that thread.
    const Answer answer = request(writeSeries(newFolder(QStringLiteral("gui")), 4), false);
    ASSERT_TRUE(answer.object);
    const QPointer<MvTimeLapseThumbnailPlayer> player = plugin->thumbnailPlayer();
    ASSERT_TRUE(player);
    player->playControl()->thePlayButton->click();
    ASSERT_TRUE(player->timer()->isActive());
    // Deleted by hand while the timer is active, because the end of the player is what is tested.
    delete answer.object;
    EXPECT_FALSE(player) << "the player goes with its object";
    // Runs the event loop, so that a timer or deferred call left over from the player would fire
    // within this test.
    QTest::qWait(20);
}

} // namespace

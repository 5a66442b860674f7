// The movie control bar: time code, positioning with undo, playback, placement and visibility.
#include "bartestenv.h"

#include "irkvideoclip.h"
#include "mftesthooks.h"
#include "mvguimoviecontrol.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "videofiletools.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QUndoStack>

namespace clipdeck_moviecontrol {

// Looks the slider up by object name. findChild gives null when no child has that name, so the
// string must match the name set in the bar.
QSlider* slider(MvGuiMovieControl* bar)
{
    return bar->findChild<QSlider*>(QStringLiteral("theSlFramePos"));
}

// Reads the label as shown, "position/length", each part as hours, minutes, seconds and frames.
QString timeLabel(MvGuiMovieControl* bar)
{
    return bar->findChild<QLabel*>(QStringLiteral("theLbTimecode"))->text();
}

TEST_F(BarTest, TimeCodeCountsFramesWithinEachSecond)
{
    ASSERT_TRUE(load(video("long.avi")).isOk());
    EXPECT_EQ("00:00:00:00/00:00:10:00", timeLabel(bar));
    // At 25 frames per second, 61 = 2 x 25 + 11, hence 2 seconds and 11 frames; 2500 / 25 = 100
    // seconds, hence 1 minute 40.
    EXPECT_EQ("00:00:02:11", bar->frameToTimeCode(61));
    EXPECT_EQ("00:01:40:00", bar->frameToTimeCode(2500));
    // Each field stops at 99 and the rest falls to the next one.
    EXPECT_EQ("99:99:99:99", bar->frameToTimeCode(qint64(25) * 3600 * 120));
}

TEST_F(BarTest, WithoutFrameRateTheTimeCodeStaysAtZero)
{
    mfTestHooks().noFrameRate = true;
    // Loaded without activation, because activation would measure a rate from the first samples
    // and hide the case under test.
    ASSERT_TRUE(load(video("raw.avi"), false).isOk());
    ASSERT_EQ(0.0, bar->clip()->getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrameRate).toDouble());
    EXPECT_EQ("00:00:00:00", bar->frameToTimeCode(61));
    // A single frame leaves activation nothing to measure a pace from: the shown clip keeps rate 0.
    const QString single = makeVideoFile(scenetest::tempPath() + "/single.avi", kW, kH, 1, 25);
    ASSERT_FALSE(single.isEmpty());
    ASSERT_TRUE(load(single).isOk());
    ASSERT_EQ(0.0, bar->clip()->getMovieInfo()->getParameter(RkMediaInfo::ParamVideoFrameRate).toDouble());
    // The label follows the frame's delivery through the event loop, so it is waited for and not
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timeLabel(bar) == "00:00:00:00/00:00:00:00"; }, 5000)) << timeLabel(bar).toStdString();
}

TEST_F(BarTest, PositionedFramesAreUndoableAndUndoPushesNothing)
{
    ASSERT_TRUE(load(video("raw.avi")).isOk());
    ASSERT_TRUE(kernelShowsFrame(0));
    EXPECT_EQ(0, stack->count()) << "the first frame answers the load";
    EXPECT_TRUE(bar->proxy()->isVisible());

    // A user's move: sliderMoved and valueChanged both position the clip.
    slider(bar)->setValue(7);
    ASSERT_TRUE(waitForClipFrame(7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->count() >= 1; }, 5000));
    // Gives a second command time to arrive. Both slider signals position the clip, but the move
    // must count as one undo step.
    QTest::qWait(50);
    EXPECT_EQ(1, stack->count());
    EXPECT_EQ("Change frame", stack->text(0));
    EXPECT_EQ(7u, RkKernelData::getInstance()->getCurrentFrame());
    EXPECT_TRUE(kernelShowsFrame(7));
    EXPECT_EQ(7, slider(bar)->value());
    // Frame 7 is less than a second at 25 per second, so it stays in the last field, as do the
    // clip's 20 frames.
    EXPECT_EQ("00:00:00:07/00:00:00:20", timeLabel(bar));

    stack->undo();
    ASSERT_TRUE(waitForClipFrame(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kernelShowsFrame(0); }, 5000));
    EXPECT_EQ(1, stack->count());
    // The count alone could not show a wrong push: pushing after an undo drops the undone command
    // and adds the new one, which leaves the count at 1 but moves the index to 1. Index 0 proves
    // that the frame delivered by the undo was not recorded.
    EXPECT_EQ(0, stack->index());
    EXPECT_EQ(0, slider(bar)->value());
}

TEST_F(BarTest, PlaybackFramesPushNothingAndPlayAtTheEndStartsOver)
{
    ASSERT_TRUE(load(video("raw.avi")).isOk());
    bar->findChild<QPushButton*>(QStringLiteral("thePBEnd"))->click();
    ASSERT_TRUE(waitForClipFrame(kFrames - 1));
    // Going to the end may itself be recorded, so later counts are taken relative to this one.
    const int commands = stack->count();

    QSignalSpy started(RkSignalCenter::getInstance(), &RkSignalCenter::signalPlayoutStarted);
    // QSignalSpy keeps signal arguments as QVariants, which needs the image pointer type
    // registered under the name used in the signal.
    qRegisterMetaType<RkImage*>("RkImage*");
    QSignalSpy frames(bar->clip(), &iRkVideoClip::signalMovieFrameReady);
    bar->findChild<QPushButton*>(QStringLiteral("thePBPlay"))->click();
    // Checked without waiting: the signal has to be sent during the click itself. Its argument is
    // the frame playback starts from, 0 and not the last frame.
    ASSERT_EQ(1, started.count());
    EXPECT_EQ(0, started.at(0).at(0).toLongLong());
    // Playback must be seen running first. Otherwise the wait for isStopped() below could succeed
    // before it had begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isStopped(); }, 5000));
    const int afterStart = stack->count();
    EXPECT_EQ(commands + 1, afterStart) << "only the return to frame 0 is recorded";

    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isStopped(); }, 10000)) << "playback ends at the last frame";
    int playoutFrames = 0;
    // Argument 1 of the signal tells played frames from positioned ones.
    for (const QList<QVariant>& frame : frames)
        playoutFrames += frame.at(1).toBool() ? 1 : 0;
    EXPECT_GT(playoutFrames, 1);
    // Only the end-of-stream delivery (a positioned frame) may follow the played frames.
    EXPECT_LE(stack->count(), afterStart + 1);
}

TEST_F(BarTest, ResizedViewKeepsTheBarCentredTenPixelsAboveTheBottom)
{
    ASSERT_TRUE(load(video("raw.avi")).isOk());
    for (const QSize size : {QSize(640, 400), QSize(333, 251)}) {
        // The label's text has set the bar's width by now.
        QCoreApplication::processEvents();
        // Hides the fixture's bar of the same name, hence this->bar around it.
        const QSizeF bar = this->bar->proxy()->size();
        view->resize(size);
        // A bar of 200 by 40 in a view of 640 by 400 would land at x = (640 - 200) / 2 = 220 and y
        // = 400 - 40 - 10 = 350. Halves are cut off, which the odd width of 333 can bring out.
        const QPoint expected(int((size.width() - bar.width()) * 0.5), int(size.height() - bar.height() - 10));
        // The expected point is in view pixels while the proxy's position is in scene coordinates,
        // so it is mapped first.
        EXPECT_EQ(view->mapToScene(expected), this->bar->proxy()->pos()) << size.width();
        // The view still lays out its viewport from the same resize.
        EXPECT_EQ(size, view->viewport()->size());
    }
}

TEST_F(BarTest, StillMediaHideTheBarAndVideosShowIt)
{
    ASSERT_TRUE(load(video("raw.avi"), false).isOk());
    ASSERT_TRUE(bar->proxy()->isVisible());
    // Passed by reference; a receiver sets it to true when it has closed its clip.
    bool cleanedUp = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(RkMediaInfo::createImageInfo(QSize(8, 8), 1.0, "a.png"),
                                                           cleanedUp);
    EXPECT_FALSE(bar->proxy()->isVisible());
    EXPECT_FALSE(cleanedUp) << "an inactive clip is not closed";
    // Announcing the same clip's own info again is enough to bring the bar back, since the
    // inactive clip was kept.
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(*bar->clip()->getMovieInfo(), cleanedUp);
    EXPECT_TRUE(bar->proxy()->isVisible());

    ASSERT_TRUE(load(video("raw.avi")).isOk());
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(RkMediaInfo::createImageInfo(QSize(8, 8), 1.0, "a.png"),
                                                           cleanedUp);
    // An active clip, unlike the inactive one above, is closed and dropped when a still image
    // arrives, and the slider loses its range.
    EXPECT_TRUE(cleanedUp);
    EXPECT_EQ(nullptr, bar->clip());
    EXPECT_EQ(0, slider(bar)->maximum());
}

} // namespace

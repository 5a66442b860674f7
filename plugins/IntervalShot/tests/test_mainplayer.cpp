/*
 * Drives MvTimeLapseMainPlayer the way the program does, with load requests and metadata sent
 * through the signal centre and clicks on the panel's buttons, then compares the kernel image, the
 * panel and the timer. The fixture logs the frame number at each loaded series medium, so a test
 * can check the whole sequence shown and not just its end. Covered are opening, stepping, playing,
 * delays, resuming, folders without a usable frame, and the panel's place under zoom and scroll.
 */
#include "guitestenv.h"
#include "intervalshottestenv.h"
#include "mvtimelapsemainplayer.h"
#include "mvtimelapseplaycontrol.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

using namespace intervalshottest;

// Outcome of one load request. The receivers fill both fields while the signal is being emitted,
// so load() can return them straight afterwards.
struct Request {
    bool handled = false;
    RkAppStatus status;
};

class MainPlayerTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        guitest::freshProfile();
        player = new MvTimeLapseMainPlayer(&window());
        control = player->playControl();
        // 33 is the type the kernel reports for a series; other media are not logged. The
        // connection has no context object, so TearDown() has to cut it before the fixture it
        // captures is gone.
        connect = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, [this] {
            if (kernelMediaType() == 33)
                shown << frameOf(kernelPixel(2, 2));
        });
    }

    void TearDown() override
    {
        QObject::disconnect(connect);
        delete player;
        scenetest::SceneTest::TearDown();
    }

    static Request load(const QString& path)
    {
        Request request;
        RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(path, true, request.handled, request.status);
        return request;
    }

    static void announce(const QString& xml)
    {
        QDomDocument document;
        document.setContent(xml);
        QDomElement root = document.documentElement();
        RkSignalCenter::getInstance()->emitSignalMetadataAboutToLoad(root);
    }

    int frameShown() const { return frameOf(kernelPixel(2, 2)); }
    QString label() const { return control->theTimeLabel->text(); }
    // The expected place in editor coordinates, the panel's parent: centred across the view, top
    // edge at 90 % of its height. A view of 800 x 500 and a panel 200 wide give (299, 450) in the
    // view, as QRect puts the centre of 0 to 799 at 399.
    QPointF placedPosition() const
    {
        const QRect area = view->rect();
        const QPoint at(area.center().x() - control->thePanel->width() / 2, int(area.height() * 0.9));
        return editor->mapFromScene(view->mapToScene(at));
    }

    MvTimeLapseMainPlayer* player = nullptr;
    MvTimeLapsePlayControl* control = nullptr;
    QMetaObject::Connection connect;
    QList<int> shown;
};

TEST_F(MainPlayerTest, FolderLoadsAsTimeSequenceAtFrameOne)
{
    const QString folder = writeSeries(newFolder(QStringLiteral("ten")), 10);
    const Request request = load(folder);
    EXPECT_TRUE(request.handled);
    EXPECT_EQ(kernelMediaType(), 33);
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString(), folder);
    // PNG keeps colours exactly, so the full colour can be compared here and not just the frame
    // number.
    EXPECT_EQ(kernelPixel(2, 2), frameColour(1));
    EXPECT_EQ(label(), QStringLiteral("1 / 10"));
    EXPECT_FALSE(control->theRewindButton->isEnabled());
    EXPECT_TRUE(control->theForwardButton->isEnabled());
    EXPECT_TRUE(player->proxy()->isVisible());
    // The media-loaded answer moves the panel from its load place to the bottom of the view.
    EXPECT_EQ(player->proxy()->pos(), placedPosition());
    EXPECT_EQ(player->proxy()->parentItem(), editor);
    EXPECT_EQ(player->proxy()->zValue(), 3000);
    EXPECT_TRUE(player->proxy()->flags() & QGraphicsItem::ItemIgnoresTransformations);
}

// Each click has loaded its frame by the time it returns, so kernel, label and buttons are checked
// without running events. Rewind is off at frame 1 and on at frame 2.
TEST_F(MainPlayerTest, ForwardAndRewindStepThroughTheSeries)
{
    load(writeSeries(newFolder(QStringLiteral("steps")), 10));
    control->theForwardButton->click();
    EXPECT_EQ(frameShown(), 2);
    EXPECT_EQ(label(), QStringLiteral("2 / 10"));
    EXPECT_TRUE(control->theRewindButton->isEnabled());
    control->theRewindButton->click();
    EXPECT_EQ(frameShown(), 1);
    EXPECT_EQ(label(), QStringLiteral("1 / 10"));
    EXPECT_FALSE(control->theRewindButton->isEnabled());
    EXPECT_EQ(kernelMediaType(), 33);
}

// Each tick shows the next frame, also after pausing and playing again, whatever the delay text.
class PlayTickTest : public MainPlayerTest, public ::testing::WithParamInterface<const char*>
{
};

// The load shows frame 1, ticks add 2 and 3 up to the pause, and the second play adds 4 and 5.
// Eight frames keep the end of the series out of the way.
TEST_P(PlayTickTest, EveryTickAdvancesOneFrame)
{
    // Every step is a series load: the frames' delay is announced during each one.
    const QString xml = QStringLiteral("<root><TimeLapse><delay>%1</delay></TimeLapse></root>").arg(QLatin1String(GetParam()));
    const QMetaObject::Connection announcing = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalNewMediaReady, [xml] { announce(xml); });
    // Pausing inside the tick that shows frame 3, then 5, keeps the test off the clock.
    int pauseAt = 3;
    // Runs after the fixture's logging, as Qt calls receivers in the order of connection, so shown
    // already holds the current frame when its size is compared. Connected earlier, it would pause
    // one frame late.
    const QMetaObject::Connection pausing =
        QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, [this, &pauseAt] {
            if (shown.size() == pauseAt)
                control->thePlayButton->click();
        });
    load(writeSeries(newFolder(QStringLiteral("play")), 8));
    control->thePlayButton->click();
    ASSERT_TRUE(guitest::waitFor([this] { return player->isStopped(); }));
    EXPECT_FALSE(player->timer()->isActive());
    // The lambda holds pauseAt by reference, so this moves the next pause to the fifth frame.
    pauseAt = 5;
    control->thePlayButton->click();
    ASSERT_TRUE(guitest::waitFor([this] { return player->isStopped(); }));
    // Both connections are cut before pauseAt goes out of scope, as later loads would still call
    // the lambdas.
    QObject::disconnect(announcing);
    QObject::disconnect(pausing);
    EXPECT_EQ(shown, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(frameShown(), 5);
}

// Names are chosen by index because a delay text such as -500 is not a valid test name.
INSTANTIATE_TEST_SUITE_P(Delays, PlayTickTest, ::testing::Values("20", "abc", "-500"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Short") : info.index == 1 ? "NoNumber" : "Negative";
                         });

TEST_F(MainPlayerTest, AnnouncedDelaySetsTheIntervalUntilTheNextSeries)
{
    const QString first = writeSeries(newFolder(QStringLiteral("first")), 3);
    load(first);
    const struct {
        const char* xml;
        int interval;
    } cases[] = {{"<r><TimeLapse><delay>500</delay></TimeLapse></r>", 500},
                 {"<r><Other/></r>", 3000},
                 {"<r><TimeLapse><delay>abc</delay></TimeLapse></r>", 0},
                 {"<r><TimeLapse><delay>-500</delay></TimeLapse></r>", 0}};
    // The 500 comes first so that the second case shows a return to 3000 when TimeLapse is absent.
    // Text that is no number and a negative value both end at 0.
    for (const auto& c : cases) {
        announce(QLatin1String(c.xml));
        EXPECT_EQ(player->interval(), c.interval) << c.xml;
    }
    announce(QStringLiteral("<r><TimeLapse><delay>500</delay></TimeLapse></r>"));
    control->thePlayButton->click();
    EXPECT_EQ(player->timer()->interval(), 500);
    control->thePlayButton->click();
    // Nothing is announced with this load, so the 500 of the first series must not carry over.
    load(writeSeries(newFolder(QStringLiteral("second")), 3));
    EXPECT_EQ(player->interval(), 3000);
}

// Two forward clicks lead to frame 3. Loading a file stops the timer and hides the panel, but
// frame and playing state are kept and come back when the same folder text is loaded again.
TEST_F(MainPlayerTest, FileHidesThePanelAndTheSameSeriesResumes)
{
    const QString folder = writeSeries(newFolder(QStringLiteral("resume")), 6);
    const QString still = newFolder(QStringLiteral("still")) + QStringLiteral("/still.png");
    ASSERT_TRUE(writeFrame(still, Qt::white));
    load(folder);
    control->theForwardButton->click();
    control->theForwardButton->click();
    control->thePlayButton->click();
    ASSERT_TRUE(player->timer()->isActive());

    const Request file = load(still);
    EXPECT_TRUE(file.handled) << "the kernel loads the file";
    EXPECT_NE(kernelMediaType(), 33);
    EXPECT_FALSE(player->proxy()->isVisible());
    EXPECT_FALSE(player->timer()->isActive());

    load(folder);
    EXPECT_EQ(frameShown(), 3);
    EXPECT_TRUE(player->proxy()->isVisible());
    EXPECT_FALSE(player->isStopped());
    EXPECT_TRUE(player->timer()->isActive());

    // Another path text is another series: frame 1, stopped.
    load(folder + QLatin1Char('/'));
    // The trailing slash names the same directory, yet the series are told apart by text, so
    // position and playing state start afresh.
    EXPECT_EQ(frameShown(), 1);
    EXPECT_EQ(label(), QStringLiteral("1 / 6"));
    EXPECT_TRUE(player->isStopped());
    control->thePlayButton->click();
    control->thePlayButton->click();
}

// Folders without frames: nothing to show, the kernel keeps its medium, the panel says so.
TEST_F(MainPlayerTest, FolderWithoutFramesLeavesTheMedium)
{
    const QString empty = newFolder(QStringLiteral("empty"));
    const QString others = newFolder(QStringLiteral("others"));
    QFile(others + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    // A directory with a picture's suffix must not count as a frame.
    QDir().mkpath(others + QStringLiteral("/sub.png"));
    const int before = kernelMediaType();
    // An empty folder, one whose entries are no pictures and one that doesn't exist all have to
    // end in the same state.
    for (const QString& path : {empty, others, empty + QStringLiteral("/missing")}) {
        const Request request = load(path);
        EXPECT_FALSE(request.handled) << path.toStdString();
        EXPECT_TRUE(request.status.isError()) << "the loader's status for no frame";
        EXPECT_EQ(kernelMediaType(), before);
        EXPECT_EQ(control->theSlider->minimum(), 0);
        EXPECT_EQ(control->theSlider->maximum(), 0);
        EXPECT_EQ(label(), QStringLiteral("0 / 0"));
        EXPECT_FALSE(control->theRewindButton->isEnabled());
        EXPECT_FALSE(control->theForwardButton->isEnabled());
        EXPECT_TRUE(player->proxy()->isVisible());
        // Placed as at a load: nothing was loaded to move it.
        EXPECT_EQ(player->proxy()->pos(),
                  QPointF(view->rect().center().x() - control->thePanel->width() / 2,
                          view->height() - control->thePanel->height() - 20));
    }
}

TEST_F(MainPlayerTest, UnreadableFrameReportsTheLoaderStatus)
{
    const QStringList broken = {QStringLiteral("empty.jpg"), QStringLiteral("truncated.jpg"), QStringLiteral("text.png")};
    const QString folder = newFolder(QStringLiteral("broken"));
    // Sorts after the three broken names, so the unreadable file is frame 1 of 2 and the one the
    // load tries to show.
    const QString good = folder + QStringLiteral("/zz_good.png");
    ASSERT_TRUE(writeFrame(good, frameColour(1)));
    QByteArray jpeg;
    {
        const QString whole = newFolder(QStringLiteral("whole")) + QStringLiteral("/whole.jpg");
        ASSERT_TRUE(writeFrame(whole, frameColour(1), QSize(256, 256)));
        QFile file(whole);
        file.open(QIODevice::ReadOnly);
        // The first 40 bytes keep the JPEG signature, so the file starts like a picture but can't
        // be decoded.
        jpeg = file.readAll().left(40);
    }
    const QList<QByteArray> contents = {QByteArray(), jpeg, QByteArray("no picture here")};
    const int before = kernelMediaType();
    for (int k = 0; k < broken.size(); ++k) {
        const QString path = folder + QLatin1Char('/') + broken.at(k);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents.at(k));
        file.close();
        const Request request = load(folder);
        EXPECT_FALSE(request.handled) << broken.at(k).toStdString();
        EXPECT_TRUE(request.status.isError()) << broken.at(k).toStdString();
        EXPECT_EQ(kernelMediaType(), before);
        // The panel takes over the new series although its frame failed; only the kernel keeps its
        // medium.
        EXPECT_EQ(label(), QStringLiteral("1 / 2"));
        EXPECT_TRUE(player->proxy()->isVisible());
        // A failed load must leave the file's bytes as they were.
        QFile check(path);
        check.open(QIODevice::ReadOnly);
        EXPECT_EQ(check.readAll(), contents.at(k));
        // Removed so that the next broken file is again frame 1 of 2; otherwise empty.jpg would
        // stay first and the label would read 1 / 3.
        QFile::remove(path);
    }
}

TEST_F(MainPlayerTest, ZoomAndScrollMoveThePanelButKeepTheFrame)
{
    // Wherever the view sits, the panel stays centred in it.
    view->move(150, 40);
    load(writeSeries(newFolder(QStringLiteral("zoom")), 4));
    control->theForwardButton->click();
    // Scaling alone has to bring the panel back to its place. After setPos() the test emits the
    // scroll signal itself, so that the player places the panel for the new mapping.
    editor->setScale(2.0);
    EXPECT_EQ(player->proxy()->pos(), placedPosition());
    editor->setPos(-40, -30);
    emit editor->signalEditorScrolledBy(QPointF(-40, -30));
    EXPECT_EQ(player->proxy()->pos(), placedPosition());
    // Placing the panel must neither step the series nor start playback.
    EXPECT_EQ(frameShown(), 2);
    EXPECT_EQ(label(), QStringLiteral("2 / 4"));
    EXPECT_TRUE(player->isStopped());
    EXPECT_FALSE(player->timer()->isActive());
}

} // namespace

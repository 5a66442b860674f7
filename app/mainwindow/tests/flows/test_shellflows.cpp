// What the main window tells the user around the work itself: the question when quitting during
// a recording, the series player, the help texts of the status bar.
#include "flowprogram.h"
#include "mediaflow.h"

#include "mvguimainwindow.h"
#include "mvguicustomstatbox.h"
#include "mvguistatusbar.h"
#include "mvpopupcombo.h"
#include "rkappsettings.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstring>

namespace flows {

namespace flows_shellflows {

// The playback test spells this count out in its expected strings "2 / 4" and "2 3 4 1", so a new
// value has to be carried over there.
constexpr int kSeriesImages = 4;
constexpr int kSeriesIntervalMs = 300;

class ShellFlow : public ShortReviewFlow
{
};

TEST_F(ShellFlow, QuittingDuringARecordingSaysTheRecordingIsStoppedAndKept)
{
    click(toolButton(QStringLiteral("Video")));
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
    click(recButton());
    ASSERT_TRUE(waitFor([] { return (cameraState() & 2) != 0; })) << "no recording: state " << cameraState();
    {
        // The answer has to be set before close(), which returns only once the question is
        // answered. No makes close() return false.
        ScriptedDialogs modal;
        modal.answerBox(QMessageBox::No);
        EXPECT_FALSE(window.close());
        // An assertion that ends the test here, because first() below must not be called on an
        // empty list.
        ASSERT_EQ(modal.boxes.size(), 1);
        const QString text = modal.boxes.first().text;
        EXPECT_EQ(modal.boxes.first().title, QStringLiteral("Quit Application"));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Recording is in progress."))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("?."))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("lost"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("stopped")) && text.contains(QStringLiteral("kept")))
            << qPrintable(text);
    }
    EXPECT_TRUE(window.isVisible());
    // Bit 2 is tested by mask, so other bits of the state may be set beside it.
    EXPECT_NE(cameraState() & 2, 0) << "No stopped the recording";
    // The same button ends the recording, and the wait for state 1 makes sure none is still
    // running when the test ends.
    click(recButton());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "state " << cameraState();
}

TEST_F(ShellFlow, PlayShowsTheNextFrameAtEveryTickOfASeries)
{
    const QString series = recordSeries(kSeriesImages, kSeriesIntervalMs);
    ASSERT_FALSE(series.isEmpty());
    ASSERT_TRUE(openInGallery(series));
    // Polled while the gallery is still opening, so each pointer is checked before it is used: the
    // panel and the slider may not exist yet.
    ASSERT_TRUE(waitFor([] {
        QGraphicsProxyWidget* panel = seriesPanel();
        return mediaType() == kMediaTimeSequence && panel && panel->isVisible() && seriesSlider()
               && seriesSlider()->value() == 1;
    })) << "the series does not open at its first frame";
    QPushButton* play = seriesPlayButton();
    QTimer* ticks = seriesPlayTimer();
    ASSERT_TRUE(play && ticks);
    // Found by its object name, so renaming the label in the player's panel makes this null.
    const auto* counter = seriesPanel()->widget()->findChild<QLabel*>(QStringLiteral("playoutTimeLabel"));
    ASSERT_NE(counter, nullptr);
    QTest::mouseClick(play, Qt::LeftButton);
    // The frame in front at every tick of playback, taken after the player's own step: Play
    // connected the player first.
    QStringList shownAtTicks;
    const QMetaObject::Connection watch = QObject::connect(
        ticks, &QTimer::timeout, [&] { shownAtTicks << QString::number(seriesSlider()->value()); });
    ASSERT_TRUE(waitFor([&] { return !shownAtTicks.isEmpty(); })) << "no tick after play";
    EXPECT_EQ(shownAtTicks.first().toStdString(), "2") << "the first tick leaves the first frame in front";
    // The label is read now and not recorded at the tick, so nothing slow may go between the wait
    // and this line.
    EXPECT_EQ(counter->text().toStdString(), "2 / 4");
    keepShot(QStringLiteral("shell-series-playing"));
    // Through to the last frame, then back to the first, stopped.
    EXPECT_TRUE(waitFor([&] { return shownAtTicks.size() >= kSeriesImages; }, 60000))
        << qPrintable(shownAtTicks.join(' '));
    // The lambda writes to the local list by reference and has no receiver object whose end would
    // cut the connection, so it is cut by hand before the list goes.
    QObject::disconnect(watch);
    // Frame 1 is in front before the first tick, so the list begins with 2; ticks two and three
    // bring 3 and 4, and the fourth goes back to 1.
    EXPECT_EQ(shownAtTicks.join(' ').toStdString(), "2 3 4 1");
    EXPECT_EQ(seriesSlider()->value(), 1);
}

// "title|text" of a box about a picture that could not be written, its file named <file>.
QString withoutFile(QString box)
{
    // Only a prefix at the very start goes; in joined texts a later box keeps its own.
    if (box.startsWith(QStringLiteral("box|")))
        box.remove(0, 4);
    return box.replace(QRegularExpression(QStringLiteral("/\\S+\\.jpg")), QStringLiteral("<file>"));
}

// A snapshot and a series into a media folder on a really full disk: the one fault in one wording.
TEST_F(ShellFlow, AFullDiskIsToldInOneWordingForASnapshotAndASeries)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QVariant savedMedia = RkAppSettings::value(QStringLiteral("MediaPath"));
    const QVariant savedFormat = RkAppSettings::value(QStringLiteral("ST_ImgFormat"));
    // The folder is made before the disk is filled, so that making it does not fail for want of
    // room.
    const QString media = QString::fromStdString(disk.folder("media"));
    ASSERT_FALSE(media.isEmpty());
    // Less than any picture of the synthetic camera takes.
    ASSERT_TRUE(disk.leaveFree(4096));
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media);
    // withoutFile() recognises only names ending in .jpg, so the format is fixed here.
    RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), QStringLiteral("jpg"));
    // Read before the series starts, since a running series holds this setting at 0.
    const int review = RkAppSettings::value(QStringLiteral("ST_RevDuration")).toInt();

    QString snapshot;
    QString series;
    {
        ScriptedDialogs modal;
        click(recButton());
        ASSERT_TRUE(waitFor([&] { return !(modal.asked + shownBoxes()).isEmpty(); })) << "no word of the snapshot";
        // All boxes are joined, answered ones and those still open, so a second message would show
        // up in the comparison below.
        snapshot = withoutFile((modal.asked + shownBoxes()).join(QStringLiteral("\n---\n")));
        closeShownBoxes();
        ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
        // Without closing and clearing, the snapshot's message would satisfy the next wait and
        // turn up in the series' text.
        modal.asked.clear();
        startSeries(3, kSeriesIntervalMs);
        // A message alone is not enough: waiting for the end of the series as well catches further
        // boxes raised while it stops.
        ASSERT_TRUE(waitFor([&] { return !(modal.asked + shownBoxes()).isEmpty() && seriesOver(review); }, 120000))
            << "state " << cameraState();
        series = withoutFile((modal.asked + shownBoxes()).join(QStringLiteral("\n---\n")));
        closeShownBoxes();
    }
    RkAppSettings::setValue(QStringLiteral("MediaPath"), savedMedia);
    RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), savedFormat);
    // The reason comes from the system for ENOSPC, not from a fixed string, so the expectation
    // follows the locale of the session.
    const QString told = QStringLiteral("Take picture failed|Take picture failed. Cannot write image.\n"
                                        "Image save error: <file>: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(snapshot.toStdString(), told.toStdString());
    EXPECT_EQ(series.toStdString(), (told + QStringLiteral("\nThe time-lapse series has been stopped.")).toStdString());
}

TEST_F(ShellFlow, StatusBarFieldsShowTheirHelpTexts)
{
    auto* bar = window.findChild<MvGuiStatusBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QPair<const char*, QComboBox*>> fields = {
        {"description", bar->userTextBox()}, {"device set", bar->deviceBox()}, {"objective", bar->magnificationBox()}};
    // The language of a fresh home, "auto": the system's, which is "C" in a plain session.
    SCOPED_TRACE(qPrintable(QStringLiteral("language %1 / %2")
                                .arg(RkAppSettings::value(QStringLiteral("GEN_Language")).toString(),
                                     RkAppSettings::getSystemLanguageName())));
    for (const auto& field : fields) {
        SCOPED_TRACE(field.first);
        // A missing field ends the test, while an empty or wrong text below is noted and the other
        // fields are still checked.
        ASSERT_NE(field.second, nullptr);
        for (const QString& text : {field.second->toolTip(), field.second->statusTip()}) {
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.startsWith(QStringLiteral("Helpbar_"))) << qPrintable(text);
        }
    }
}

} // namespace flows

} // namespace flows_shellflows

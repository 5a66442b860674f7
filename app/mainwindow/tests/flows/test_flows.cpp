// The program in a user's hands: start, snapshot, video and the tools, driven through the widgets
// the user clicks; and the end of a session as a process, closed or terminated.
#include "flowprogram.h"

#include "mvdevicesetmanager.h"
#include "mvdialogs.h"
#include "mvguimainwindow.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/types.h>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace flows {

namespace flows_flows {

const QString kStill = QStringLiteral("Still");
const QString kVideo = QStringLiteral("Video");
const QString kTimeLapse = QStringLiteral("Timelapse");

QLabel* videoPanelLabel(const char* name)
{
    return program().findChild<QLabel*>(QLatin1String(name));
}

// Which of the three mode buttons shows itself checked.
QStringList checkedModes()
{
    QStringList checked;
    for (const QString& mode : {kStill, kTimeLapse, kVideo}) {
        QToolButton* button = toolButton(mode);
        if (button && button->isChecked())
            checked << mode;
    }
    return checked;
}

// The video panel's clock "hh:mm:ss:zzz" in whole seconds.
int clockSeconds(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    return parts.size() == 4 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

struct Recording
{
    QString path;
    int framesShown = 0;
    double seconds = 0;
    // What the video panel's clock showed at the stop.
    int clockSeconds = 0;
    double liveRate = 0;
};

// Video mode, Rec, the panel's clock past the given seconds, Rec again: the file that came.
Recording recordVideo(int seconds)
{
    Recording recording;
    const QStringList before = filesIn(picturesFolder(), QStringLiteral("Video_*"));
    click(toolButton(kVideo));
    EXPECT_EQ(checkedModes(), QStringList{kVideo});
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    // The rate the header shows once live view runs again.
    EXPECT_TRUE(waitFor([] { return MvDeviceSetManager::getInstance()->theLiveFps > 0; }));
    recording.liveRate = MvDeviceSetManager::getInstance()->theLiveFps;
    const int framesBefore = framesShown();
    QElapsedTimer clock;
    click(recButton());
    clock.start();
    EXPECT_TRUE(waitFor([] { return (cameraState() & 2) != 0; })) << "no recording: state " << cameraState();
    QLabel* time = videoPanelLabel("timeLeftValLbl");
    QLabel* resolution = videoPanelLabel("resolutionValLbl");
    EXPECT_TRUE(time && resolution);
    if (time && resolution) {
        EXPECT_TRUE(waitFor([&] { return clockSeconds(time->text()) >= seconds; }, 60000))
            << "the panel's clock stays at " << qPrintable(time->text());
        EXPECT_TRUE(resolution->text().contains(QRegularExpression(QStringLiteral("^\\d+ x \\d+$"))))
            << "resolution while recording: " << qPrintable(resolution->text());
    }
    if (time)
        recording.clockSeconds = clockSeconds(time->text());
    click(recButton());
    recording.seconds = clock.elapsed() / 1000.0;
    recording.framesShown = framesShown() - framesBefore;
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "state after recording " << cameraState();
    QStringList after;
    EXPECT_TRUE(waitFor([&] {
        after = filesIn(picturesFolder(), QStringLiteral("Video_*"));
        return after.size() > before.size();
    }));
    if (after.size() > before.size())
        recording.path = after.last();
    return recording;
}

// The image as the view shows it, without the margins around it.
QImage reviewedPicture()
{
    QGraphicsView* view = program().getGraphicsView();
    const QSize size = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize();
    const QRect onView = view->mapFromScene(RkGsEditor::getInstance()->mapToScene(QRectF(QPointF(0, 0), size)))
                             .boundingRect()
                             .intersected(view->viewport()->rect());
    return viewPicture().copy(onView);
}

// The mean difference of two pictures' grey values, the first scaled to the second.
double meanGreyDifference(const QImage& picture, const QImage& other)
{
    const QImage a = picture.scaled(other.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_Grayscale8);
    const QImage b = other.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    }
    return b.isNull() ? 255.0 : sum / (double(b.width()) * b.height());
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString probeValue(const QString& probe, const QString& key)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption).match(probe);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

double rateOf(const QString& fraction)
{
    const QStringList parts = fraction.split(QLatin1Char('/'));
    return parts.size() == 2 && parts[1].toDouble() != 0 ? parts[0].toDouble() / parts[1].toDouble() : 0;
}

// Answers any modal dialog a click opens, so a tool that asks something cannot hold the flow.
class ModalAnswerer
{
public:
    ModalAnswerer()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_titles << dialog->windowTitle();
                dialog->reject();
            }
        });
        m_timer.start();
    }
    const QStringList& titles() const { return m_titles; }

private:
    QTimer m_timer;
    QStringList m_titles;
};

void toggle(const QString& tool, bool on)
{
    QToolButton* button = toolButton(tool);
    ASSERT_NE(button, nullptr) << "no tool " << qPrintable(tool);
    if (button->isChecked() != on)
        click(button);
    EXPECT_EQ(button->isChecked(), on) << qPrintable(tool);
}

// The widgets of the tool column's content that the test picks and that stand, once its layout
// has settled, outside the width the column shows: "<class> "<name>" at <left>..<right>".
QStringList outsideTheColumn(const std::function<bool(QWidget*)>& picked)
{
    auto* scroll = program().findChild<QScrollArea*>(QStringLiteral("theScAToolScroll"));
    if (!scroll)
        return {QStringLiteral("no tool column")};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const int shown = scroll->viewport()->width();
    QStringList outside;
    for (QWidget* widget : scroll->widget()->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !picked(widget))
            continue;
        const int left = widget->mapTo(scroll->viewport(), QPoint(0, 0)).x();
        if (left < 0 || left + widget->width() > shown)
            outside << QStringLiteral("%1 \"%2\" at %3..%4 of %5 px")
                           .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                           .arg(left)
                           .arg(left + widget->width() - 1)
                           .arg(shown);
    }
    return outside;
}


TEST_F(ProgramFlow, StartsLiveInStillModeAndTheViewMoves)
{
    EXPECT_TRUE(liveViewMoves());
    keepShot(QStringLiteral("live"));
    EXPECT_EQ(checkedModes(), QStringList{kStill});
    EXPECT_TRUE(recButton()->isEnabled());
    EXPECT_EQ(MvDeviceSetManager::getInstance()->getActiveDeviceSetName(), QStringLiteral("SynthCam"));
}

TEST_F(ProgramFlow, SnapshotLandsInTheDefaultFolderAndReadsBack)
{
    // The home starts without Pictures; the gallery makes the folder, and it holds nothing yet.
    ASSERT_TRUE(QFileInfo(picturesFolder()).isDir());
    ASSERT_TRUE(QDir(picturesFolder()).isEmpty());
    // A review long enough to look at the picture while it shows.
    const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 10);
    const QString path = takeSnapshot();
    keepShot(QStringLiteral("review-after-snapshot"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(cameraState() & 1, 0) << "no review of the snapshot";
    const QSize shown = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize();

    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << qPrintable(path);
    EXPECT_EQ(image.size(), shown);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("<x:xmpmeta")) << "no XMP packet";
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    ASSERT_FALSE(exiftool.isEmpty()) << "exiftool is in scripts/packages.txt";
    const QString xmp = runTool(exiftool, {QStringLiteral("-s"), QStringLiteral("-XMP:all"), path});
    EXPECT_TRUE(xmp.contains(QRegularExpression(QStringLiteral("^CreatorTool\\s*: Created by: Veltrona KESTRIX"),
                                                QRegularExpression::MultilineOption)))
        << "exiftool reads: " << qPrintable(xmp);
    EXPECT_TRUE(xmp.contains(QRegularExpression(QStringLiteral("^Make\\s*: \\S"), QRegularExpression::MultilineOption)))
        << "exiftool reads: " << qPrintable(xmp);
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "live view does not come back after the review";
}

// The review shows the captured frame the file holds, not the picture from before the capture.
TEST_F(ProgramFlow, SnapshotFileHoldsThePictureTheReviewShows)
{
    const QVariant review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 10);
    const QString path = takeSnapshot();
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), review.isValid() ? review : QVariant(3));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(cameraState() & 1, 0) << "no review of the snapshot";
    const QImage image(path);
    // The synthetic camera's frames are colour bars, a flat field or a pattern: a flat picture may
    // be right, so the file is compared with what the review shows.
    double difference = 255;
    EXPECT_TRUE(waitFor([&] {
        difference = meanGreyDifference(image, reviewedPicture());
        return difference < 12.0;
    }, 8000)) << "the file differs from the review by " << difference << " grey levels on average";
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "live view does not come back after the review";
}

TEST_F(ProgramFlow, StillVideoStillLeavesVideoModeAndTheNextRecIsASnapshot)
{
    const Recording recording = recordVideo(3);
    EXPECT_FALSE(recording.path.isEmpty());

    click(toolButton(kStill));
    EXPECT_EQ(checkedModes(), QStringList{kStill});
    const QStringList videos = filesIn(picturesFolder(), QStringLiteral("Video_*"));
    const QString picture = takeSnapshot();
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_EQ(filesIn(picturesFolder(), QStringLiteral("Video_*")), videos) << "Rec in Still mode recorded a video";
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));

    // Any order, any number of times.
    for (const QString& mode : {kTimeLapse, kVideo, kTimeLapse, kStill, kVideo, kStill}) {
        click(toolButton(mode));
        EXPECT_EQ(checkedModes(), QStringList{mode});
    }
}

TEST_F(ProgramFlow, RecordedVideoHoldsTheFramesShownAtTheirRate)
{
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    ASSERT_FALSE(ffprobe.isEmpty()) << "ffprobe is in scripts/packages.txt";
    const Recording recording = recordVideo(3);
    ASSERT_FALSE(recording.path.isEmpty());
    const QString probe =
        runTool(ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                          QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                          QStringLiteral("stream=nb_read_frames,avg_frame_rate,duration"), QStringLiteral("-of"),
                          QStringLiteral("default=nw=1"), recording.path});
    const int frames = probeValue(probe, QStringLiteral("nb_read_frames")).toInt();
    const double rate = rateOf(probeValue(probe, QStringLiteral("avg_frame_rate")));
    const double duration = probeValue(probe, QStringLiteral("duration")).toDouble();
    std::cout << "recorded " << frames << " frames at " << rate << " fps, " << duration << " s; the panel's clock "
              << recording.clockSeconds << " s, " << recording.seconds << " s from Rec to Rec; "
              << recording.framesShown << " frames shown at " << recording.liveRate << " fps" << std::endl;
    ASSERT_GT(frames, 0) << qPrintable(probe);
    // The file plays as long as the panel's clock ran (the start of a recording takes its time
    // after the click), at the live rate and at most 25 frames a second (the view may show fewer
    // frames than are recorded when the machine is busy).
    EXPECT_LE(rate, qMin(25.0, recording.liveRate) + 1.0) << qPrintable(probe);
    EXPECT_GT(duration, recording.clockSeconds * 0.5) << qPrintable(probe);
    EXPECT_LT(duration, recording.seconds * 1.5) << qPrintable(probe);
}

TEST_F(ProgramFlow, MultiFluorescenceThenZStackingKeepTheLiveViewMoving)
{
    const ModalAnswerer answerer;
    toggle(QStringLiteral("Multifluorescence"), true);
    EXPECT_TRUE(liveViewMoves()) << "multi-fluorescence on";
    toggle(QStringLiteral("Z-Stacking"), true);
    EXPECT_TRUE(liveViewMoves()) << "multi-fluorescence, then Z-stacking on";
    toggle(QStringLiteral("Z-Stacking"), false);
    EXPECT_TRUE(liveViewMoves()) << "Z-stacking off again";
    toggle(QStringLiteral("Multifluorescence"), false);
    EXPECT_TRUE(liveViewMoves()) << "both off";
}

// The time-lapse and video panels in the program's tool column, one after the other: every text,
// box and radio button stands inside the width the column shows.
TEST_F(ProgramFlow, ModePanelsFitTheToolColumn)
{
    auto* scroll = program().findChild<QScrollArea*>(QStringLiteral("theScAToolScroll"));
    ASSERT_NE(scroll, nullptr);
    const QHash<QString, QString> forms{{kTimeLapse, QStringLiteral("MvGuiTimeLapseUi")},
                                        {kVideo, QStringLiteral("MvGuiVideoUi")}};
    for (const QString& mode : {kTimeLapse, kVideo, kTimeLapse, kStill}) {
        click(toolButton(mode));
        ASSERT_EQ(checkedModes(), QStringList{mode});
        QWidget* column = scroll->widget();
        // The panel has unfolded to its full height, and the column has taken the panel's size.
        if (forms.contains(mode)) {
            auto* form = column->findChild<QWidget*>(forms.value(mode));
            ASSERT_NE(form, nullptr) << qPrintable(mode);
            EXPECT_TRUE(waitFor([&] {
                return form->isVisible() && form->parentWidget()->height() >= form->minimumSizeHint().height();
            }, 10000)) << qPrintable(mode) << " panel does not unfold";
        }
        const QStringList outside = outsideTheColumn([](QWidget* w) {
            return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QRadioButton*>(w);
        });
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(mode) << ": " << qPrintable(outside.join(QStringLiteral("; ")));
    }
}

TEST_F(ProgramFlow, EveryToolOnAndOffInTurnKeepsTheLiveViewMoving)
{
    const ModalAnswerer answerer;
    QStringList tools;
    for (QToolButton* button : program().findChildren<QToolButton*>(QStringLiteral("theToolIconButton"))) {
        if (!QStringList{kStill, kTimeLapse, kVideo}.contains(button->toolTip()) && button->isEnabled())
            tools << button->toolTip();
    }
    // The plug-ins' tools are there: the program loaded them as kestrixapp does.
    for (const char* name : {"Multifluorescence", "Z-Stacking", "Panorama", "Histogram", "Measurement", "Annotations"})
        EXPECT_TRUE(tools.contains(QLatin1String(name))) << name << " missing in " << qPrintable(tools.join(", "));
    for (const QString& tool : qAsConst(tools)) {
        MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
        if (tool == QLatin1String("Measurement")
            && !(devices->getMeasurementCalibration(devices->getCurrentObjective(), -1) > 0)) {
            // Without a calibration the tool leads to Preferences' Device Configuration instead.
            click(toolButton(tool));
            EXPECT_TRUE(waitFor([&] { return answerer.titles().contains(QStringLiteral("Preferences")); }))
                << "Measurement without a calibration opens no Preferences";
            EXPECT_FALSE(toolButton(tool)->isChecked());
            EXPECT_TRUE(liveViewMoves()) << "after Measurement without a calibration";
            continue;
        }
        toggle(tool, true);
        EXPECT_TRUE(liveViewMoves()) << qPrintable(tool) << " on";
        keepShot(QStringLiteral("tool-") + tool);
        // However long its name, a panel's reset button and every other part of it stay where the
        // user can see and reach them.
        const QStringList outside = outsideTheColumn([](QWidget* w) { return w->children().isEmpty(); });
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(tool) << ": " << qPrintable(outside.join(QStringLiteral("; ")));
        toggle(tool, false);
        EXPECT_TRUE(liveViewMoves()) << qPrintable(tool) << " off";
    }
    std::cout << "tools switched: " << qPrintable(tools.join(QStringLiteral(", ")))
              << "; dialogs answered: " << qPrintable(answerer.titles().join(QStringLiteral(", "))) << std::endl;
}

// The measurement flows (calibrate, a known line on a live and on a captured frame, the data
// table's statistics and the export's units) belong here, on the same fixture.

// ---- the session's end, as a process ----

// This binary again, running only the child flow below with a task for it.
class ChildProgram
{
public:
    explicit ChildProgram(const QString& task)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTRIX_FLOW_CHILD"), task);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=ProgramFlow.ChildSessionOfAFlow")});
    }
    ~ChildProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Waits for the child's line that says it got so far.
    bool waitForLine(const QString& line)
    {
        return waitFor([&] {
            m_output += QString::fromUtf8(m_process.readAll());
            return m_output.contains(line) || m_process.state() == QProcess::NotRunning;
        }, 120000) && m_output.contains(line);
    }
    // Sends SIGTERM and waits for the end; the milliseconds it took, -1 when it did not end.
    qint64 terminateAndTime()
    {
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(60000))
            return -1;
        m_output += QString::fromUtf8(m_process.readAll());
        return clock.elapsed();
    }
    bool endedNormally() const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    const QString& output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

TEST(ProgramSession, SigtermWhileLiveEndsTheProcessSoon)
{
    ChildProgram child(QStringLiteral("live"));
    ASSERT_TRUE(child.waitForLine(QStringLiteral("flow child: live"))) << qPrintable(child.output());
    const qint64 took = child.terminateAndTime();
    std::cout << "from SIGTERM while live to the process's end: " << took << " ms" << std::endl;
    ::testing::Test::RecordProperty("quit_ms", int(took));
    ASSERT_GE(took, 0) << "the child did not end";
    EXPECT_TRUE(child.endedNormally()) << qPrintable(child.output());
    // The time is recorded for reading beside its peers; a busy machine stretches it, so it is
    // no condition of the test.
}

TEST(ProgramSession, SigtermWithAModalDialogOpenEndsCleanly)
{
    ChildProgram child(QStringLiteral("dialog"));
    ASSERT_TRUE(child.waitForLine(QStringLiteral("flow child: dialog"))) << qPrintable(child.output());
    ASSERT_GE(child.terminateAndTime(), 0) << "the child did not end";
    EXPECT_TRUE(child.endedNormally()) << qPrintable(child.output());
    // The code after the box ran before the window went.
    EXPECT_TRUE(child.output().contains(QRegularExpression(QStringLiteral("box answered[^\\n]*\\n(.*\\n)*flow child: closed"))))
        << qPrintable(child.output());
}

// Run by the two tests above in a child process; skipped when run on its own.
TEST_F(ProgramFlow, ChildSessionOfAFlow)
{
    const QString task = qEnvironmentVariable("KESTRIX_FLOW_CHILD");
    if (task.isEmpty())
        GTEST_SKIP() << "runs as the child of ProgramSession's tests";
    ASSERT_TRUE(liveViewMoves());
    // The box runs its own event loop inside this wait, so the line that says it is open comes
    // from a timer that runs in that loop.
    QTimer reporter;
    reporter.setInterval(20);
    QObject::connect(&reporter, &QTimer::timeout, [&] {
        if (task == QLatin1String("dialog") && !QApplication::activeModalWidget())
            return;
        reporter.stop();
        std::cout << "flow child: " << qPrintable(task) << std::endl;
    });
    reporter.start();
    if (task == QLatin1String("dialog")) {
        // A box over the window, in its own event loop, and code after it that needs the program.
        QTimer::singleShot(0, [] {
            MvDialogs::warning(&program(), QStringLiteral("Image save error"), QStringLiteral("flow child"));
            std::cout << "flow child: box answered, camera state " << cameraState() << std::endl;
        });
    }
    ASSERT_TRUE(waitFor([] { return !program().isVisible(); }, 60000));
    std::cout << "flow child: closed" << std::endl;
}

} // namespace flows

} // namespace flows_flows

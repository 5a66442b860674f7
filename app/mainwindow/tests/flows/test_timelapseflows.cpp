// A time-lapse series as the user starts it, into a media folder on a really full disk: the user
// is told once, the series stops, and the log holds every shot that could not be written.
#include "flowprogram.h"
#include "mediaflow.h"

#include "mvguimainwindow.h"
#include "mvsnapshotmediasaver.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"
#include "timelapsemode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <sys/mount.h>

namespace flows {

namespace flows_timelapseflows {

constexpr int kSeriesImages = 40;
constexpr int kIntervalMs = 150;
// The review time the user has; a series holds it at 0 while it runs.
constexpr int kReviewSeconds = 2;

int reviewSeconds()
{
    return RkAppSettings::value(QStringLiteral("ST_RevDuration")).toInt();
}

// The lines of the program's log file after the first `skip`.
QStringList logLines(int skip = 0)
{
    QFile file(RkAppSettings::getAppDataPath() + QStringLiteral("/errlog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(skip);
}

int seriesShotsRequested = 0;

class TimeLapseFlow : public ProgramFlow
{
protected:
    void SetUp() override
    {
        ProgramFlow::SetUp();
        m_savedMediaPath = RkAppSettings::value(QStringLiteral("MediaPath"));
        m_savedFormat = RkAppSettings::value(QStringLiteral("ST_ImgFormat"));
        m_savedReview = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
        RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), kReviewSeconds);
        // The handler asks the saver for each shot of a series under "<series folder>/<number>".
        m_requests = QObject::connect(
            RkSignalCenter::getInstance(),
            QOverload<const QString&, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality, bool>::of(
                &RkSignalCenter::signalMediaSaveRequest),
            [](const QString& name, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality, bool) {
                if (name.contains(QLatin1Char('/')))
                    ++seriesShotsRequested;
            });
    }
    void TearDown() override
    {
        QObject::disconnect(m_requests);
        closeShownBoxes();
        RkAppSettings::setValue(QStringLiteral("MediaPath"), m_savedMediaPath);
        RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), m_savedFormat);
        RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), m_savedReview);
        ProgramFlow::TearDown();
    }

    // The mode chosen anew for each series, from Still, as after the program's start, with the
    // series' count and interval.
    void chooseTheSeriesMode()
    {
        QToolButton* still = toolButton(QStringLiteral("Still"));
        QToolButton* timeLapse = toolButton(QStringLiteral("Timelapse"));
        ASSERT_TRUE(still && timeLapse);
        ASSERT_TRUE(waitFor([&] { return still->isEnabled() && timeLapse->isEnabled(); }));
        if (!still->isChecked())
            click(still);
        click(timeLapse);
        ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
        TimeLapseMode::writeParameter(QStringLiteral("ImageCount"), kSeriesImages);
        TimeLapseMode::writeParameter(QStringLiteral("Interval"), kIntervalMs);
        TimeLapseMode::writeParameter(QStringLiteral("Duration"), kSeriesImages * kIntervalMs);
        TimeLapseMode::writeParameter(QStringLiteral("Delay"), 10);
        auto* panel = window.findChild<TimeLapseMode*>();
        ASSERT_NE(panel, nullptr);
        panel->slotToolActivated();
        ASSERT_EQ(panel->getImageCount(), kSeriesImages);
        ASSERT_EQ(panel->getInterval(), kIntervalMs);
    }

    QVariant m_savedMediaPath;
    QVariant m_savedFormat;
    QVariant m_savedReview;
    QMetaObject::Connection m_requests;
};

TEST_F(TimeLapseFlow, SeriesOnAFullDiskStopsWithOneMessageAndLogsEveryFailedShot)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    MvSnapshotMediaSaver* saver = MvSnapshotMediaSaver::getInstance(nullptr, nullptr);
    // Room for a frame of the synthetic camera or two at most, in any of the formats.
    const long long kFreeBytes = 64 * 1024;
    for (const char* format : {"jpg", "tif", "png", "bmp"}) {
        SCOPED_TRACE(format);
        const QString media = QString::fromStdString(disk.path()) + QStringLiteral("/media_") + QLatin1String(format);
        ASSERT_TRUE(QDir().mkpath(media));
        ASSERT_TRUE(disk.leaveFree(kFreeBytes));
        RkAppSettings::setValue(QStringLiteral("MediaPath"), media);
        RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), QLatin1String(format));

        ASSERT_NO_FATAL_FAILURE(chooseTheSeriesMode());

        // Modal boxes are answered at once with their default button.
        ScriptedDialogs modal;
        const int logged = logLines().size();
        seriesShotsRequested = 0;
        click(recButton());
        ASSERT_TRUE(waitFor([&] { return seriesShotsRequested > 0; }))
            << "no shot of the series: state " << cameraState() << ", log:\n"
            << qPrintable(logLines(logged).join(QLatin1Char('\n')));
        // The series is over when it gave back the review time it held at 0, live view runs and
        // the saver has written or refused every shot.
        ASSERT_TRUE(waitFor(
            [&] { return reviewSeconds() == kReviewSeconds && cameraState() == 1 && saver->unwrittenJobs() == 0; },
            120000))
            << "the series does not end: state " << cameraState();
        // Failures still on their way to the GUI thread arrive.
        QApplication::processEvents();

        const QStringList folders = QDir(media).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(folders.size(), 1);
        const QDir series(media + QLatin1Char('/') + folders.first());
        // A shot that failed leaves nothing behind.
        const int failed = seriesShotsRequested - series.entryList(QDir::Files).size();
        ASSERT_GT(failed, 0) << seriesShotsRequested << " shots, all saved";

        const QStringList messages = modal.asked + shownBoxes();
        ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(QStringLiteral("\n---\n")));
        EXPECT_LT(seriesShotsRequested, kSeriesImages) << "the series did not stop";

        // "<time> Error -1: Image save error: <file>: <reason> [MvSnapshotMediaSaver::run]"
        const QRegularExpression form(QStringLiteral("Image save error: (%1/\\S+): (.+) \\[MvSnapshotMediaSaver::run\\]$")
                                          .arg(QRegularExpression::escape(series.path())));
        QList<QRegularExpressionMatch> failures;
        for (const QString& line : logLines(logged)) {
            const QRegularExpressionMatch match = form.match(line);
            if (match.hasMatch())
                failures << match;
        }
        ASSERT_EQ(failures.size(), failed) << qPrintable(logLines(logged).join(QLatin1Char('\n')));
        for (const QRegularExpressionMatch& failure : failures)
            EXPECT_FALSE(QFileInfo::exists(failure.captured(1))) << qPrintable(failure.captured(0));
        // The message tells the first failure with the system's reason.
        const QString reason = failures.first().captured(2);
        EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_TRUE(messages.first().contains(failures.first().captured(1) + QStringLiteral(": ") + reason))
            << qPrintable(messages.first());
        EXPECT_TRUE(messages.first().contains(QLatin1String("The time-lapse series has been stopped.")))
            << qPrintable(messages.first());
        std::cout << "[ " << format << " ] " << failed << " of " << seriesShotsRequested
                  << " shots failed; the reason given: " << qPrintable(reason) << std::endl;
        closeShownBoxes();
    }
}

// The media folder's file system goes away while a series runs (a drive pulled, a share gone): the
// media folder as the mount point itself, and a folder inside it. The series stops with one
// message naming the folder, and nothing is written to the bare mount point on the disk below it.
struct GoneCase
{
    const char* name;
    const char* inside; // the media folder below the mount point; empty: the mount point
};

void PrintTo(const GoneCase& param, std::ostream* out)
{
    *out << param.name;
}

class TimeLapseFolderGone : public TimeLapseFlow, public ::testing::WithParamInterface<GoneCase>
{
};

TEST_P(TimeLapseFolderGone, SeriesStopsWithOneMessageAndWritesNothingBelowTheMount)
{
    SmallFileSystem disk(64LL << 20);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    MvSnapshotMediaSaver* saver = MvSnapshotMediaSaver::getInstance(nullptr, nullptr);
    const QString mount = QString::fromStdString(disk.path());
    const QString media = mount + QLatin1String(GetParam().inside);
    ASSERT_TRUE(QDir().mkpath(media));
    RkAppSettings::setValue(QStringLiteral("MediaPath"), media);
    RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), QStringLiteral("jpg"));
    ASSERT_NO_FATAL_FAILURE(chooseTheSeriesMode());

    ScriptedDialogs modal;
    seriesShotsRequested = 0;
    click(recButton());
    // Some shots are on the media folder's file system before it goes.
    auto savedShots = [&] {
        int shots = 0;
        for (const QString& folder : QDir(media).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            shots += QDir(media + QLatin1Char('/') + folder).entryList(QDir::Files).size();
        return shots;
    };
    ASSERT_TRUE(waitFor([&] { return savedShots() >= 2; }, 60000)) << "no shot saved: state " << cameraState();
    ASSERT_EQ(::umount2(disk.path().c_str(), MNT_DETACH), 0) << std::strerror(errno);
    ASSERT_TRUE(waitFor(
        [&] { return reviewSeconds() == kReviewSeconds && cameraState() == 1 && saver->unwrittenJobs() == 0; },
        120000))
        << "the series does not end: state " << cameraState();
    QApplication::processEvents();

    EXPECT_LT(seriesShotsRequested, kSeriesImages) << "the series did not stop";
    EXPECT_EQ(SmallFileSystem::entriesOf(disk.path()), std::vector<std::string>{})
        << "written to the bare mount point";
    const QStringList messages = modal.asked + shownBoxes();
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(QStringLiteral("\n---\n")));
    EXPECT_TRUE(messages.first().contains(QDir::toNativeSeparators(media))) << qPrintable(messages.first());
    EXPECT_TRUE(messages.first().contains(QLatin1String("The time-lapse series has been stopped.")))
        << qPrintable(messages.first());
    closeShownBoxes();
}

INSTANTIATE_TEST_SUITE_P(MediaFolder, TimeLapseFolderGone,
                         ::testing::Values(GoneCase{"TheMountPoint", ""}, GoneCase{"InsideTheMount", "/media"}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

} // namespace flows

} // namespace flows_timelapseflows

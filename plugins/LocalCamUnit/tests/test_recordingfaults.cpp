// Recordings of the synthetic camera's live image through the video plug-in's own writers that the
// file system cuts short: a really full disk, a media folder removed while the writer runs, and
// the media folder's file system unmounted under it.
#include "decodedframes.h"
#include "irkvideowriter.h"
#include "lumidorliveviewthread.h"
#include "previewtaker.h"
#include "rksignalcenter.h"
#include "scriptedacquisition.h"
#include "smallfilesystem.h"
#include "statusrecorder.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QSignalSpy>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <sys/mount.h>

extern "C" {
#include <libavutil/log.h>
}

using namespace localcamtest;

namespace {

struct WriterRow
{
    const char* name;
    const char* suffix;
    FourCC codec;
};

const WriterRow kWriterRows[] = {
    {"WebmVp8", "webm", u"VP80"_4cc}, {"WebmVp9", "webm", u"VP90"_4cc},
    {"Mp4Mpeg4", "mp4", u"FMP4"_4cc}, {"Mp4X264", "mp4", u"X264"_4cc},
    {"Mp4MediaFoundationH264", "mp4", u"H264"_4cc},
    {"WmvWmv1", "wmv", u"WMV1"_4cc}, {"WmvWmv2", "wmv", u"WMV2"_4cc},
    // Frame files: one picture a frame beside the recording's name.
    {"FrameFilesPng", "png", FourCC(0)}, {"FrameFilesJpeg", "jpg", FourCC(0)}, {"FrameFilesTiff", "tif", FourCC(0)},
};

bool isFrameFiles(const WriterRow& row)
{
    return row.codec == FourCC(0);
}

// MountGone records into a folder on the file system, MountPointGone into the mount point itself,
// which stays behind as a bare folder of the disk below.
enum class Fault { FullDisk, RemovedFolder, MountGone, MountPointGone };

struct FaultCase
{
    WriterRow writer;
    Fault fault;
    long long freeBytes; // left on the full disk
};

void PrintTo(const FaultCase& param, std::ostream* out)
{
    *out << param.writer.name
         << (param.fault == Fault::FullDisk        ? " on a full disk, "
             : param.fault == Fault::RemovedFolder ? " in a removed folder, "
             : param.fault == Fault::MountGone     ? " on an unmounted file system, "
                                                   : " in an unmounted mount point, ")
         << param.freeBytes << " bytes free";
}

constexpr long long kFileSystemBytes = 16LL << 20;
// With this much free the file holds whole fragments of 1080p before it is cut; with less the
// first may not fit, and the recording is only to be stopped and reported.
constexpr long long kFreeForWholeFragments = 1LL << 20;

// The reports meant for the user's eyes, not only the log file.
QList<RkAppStatus> shownToTheUser()
{
    QList<RkAppStatus> shown;
    for (const RkAppStatus& status : StatusRecorder::statuses()) {
        if (status.getPreferredDestination() & RkAppStatus::DestMessageBox)
            shown.append(status);
    }
    return shown;
}

class RecordingFault : public AcquiringDriverTest, public ::testing::WithParamInterface<FaultCase>
{
protected:
    void SetUp() override
    {
        AcquiringDriverTest::SetUp();
        if (!m_disk.mounted())
            GTEST_SKIP() << m_disk.whyNot();
        m_loader.setFileName(QStringLiteral(CLIPDECK_MODULE));
        m_videoPlugin = m_loader.instance();
        ASSERT_NE(m_videoPlugin, nullptr) << m_loader.errorString().toStdString();
        // The program asks the plug-in for its extensions before it records; mp4 comes with that.
        QStringList extensions;
        ASSERT_TRUE(QMetaObject::invokeMethod(m_videoPlugin, "slotGetVideoRecordExtensions", Qt::DirectConnection,
                                              Q_ARG(QStringList&, extensions)));
        m_connection = QObject::connect(
            RkSignalCenter::getInstance(), &RkSignalCenter::signalVideoWriterRequest,
            [this](const QString& path, QList<std::shared_ptr<iRkVideoWriter>>& writers) {
                QMetaObject::invokeMethod(m_videoPlugin, "slotVideoWriterRequest", Qt::DirectConnection,
                                          Q_ARG(QString, path),
                                          Q_ARG(QList<std::shared_ptr<iRkVideoWriter>>&, writers));
            });
        m_folder = QString::fromStdString(m_disk.path()) + QStringLiteral("/media");
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override
    {
        QObject::disconnect(m_connection);
        AcquiringDriverTest::TearDown();
    }

    QString hiddenFile(const QString& path) const
    {
        // The program's own form: ".Video_….kxrec.mp4" for "Video_….mp4".
        const QFileInfo info(path);
        return info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() + QStringLiteral(".kxrec.") +
               info.suffix();
    }

    SmallFileSystem m_disk{kFileSystemBytes};
    QPluginLoader m_loader;
    QObject* m_videoPlugin = nullptr;
    QMetaObject::Connection m_connection;
    QString m_folder;
    PreviewTaker m_preview;
};

TEST_P(RecordingFault, RecordingIsStoppedReportedOnceAndKeepsWhatWasWritten)
{
    const FaultCase& param = GetParam();
    activate();
    ASSERT_TRUE(driver().setCameraParam(0, Driver::AutoExp, false).isOk());
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 20.0).isOk());
    ASSERT_TRUE(driver().setLiveVideo(0, true, &m_preview, nullptr));
    ASSERT_TRUE(waitFor([&] { return driver().getLiveThread()->getFps() > 0.0f; }));
    const QString folder = param.fault == Fault::MountPointGone ? QString::fromStdString(m_disk.path()) : m_folder;
    const QString path = folder + QStringLiteral("/Video_20260101_000000.") + QLatin1String(param.writer.suffix);
    ASSERT_TRUE(driver().setRenderFile(path, 25, param.writer.codec));
    if (param.fault == Fault::FullDisk) {
        ASSERT_TRUE(m_disk.leaveFree(param.freeBytes));
    }
    StatusRecorder recorder(RkAppStatus::Message);
    QSignalSpy states(&driver(), &RkPhotoDeviceDriver::signalPhotoDeviceStateChanged);
    ASSERT_TRUE(driver().startVideoRecording(0));
    ASSERT_EQ(state(), Driver::StateLive | Driver::StateCapture);

    QString reason;
    if (param.fault != Fault::FullDisk) {
        // Some frames are on disk before the folder goes.
        const QString written = isFrameFiles(param.writer) ? LumidorLiveViewThread::frameFileName(path, 0) : hiddenFile(path);
        ASSERT_TRUE(waitFor([&] { return QFileInfo(written).size() > 0; }, 60000));
        if (param.fault == Fault::RemovedFolder)
            ASSERT_TRUE(QDir(m_folder).removeRecursively());
        else
            ASSERT_EQ(::umount2(m_disk.path().c_str(), MNT_DETACH), 0) << std::strerror(errno);
        reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    } else {
        reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    }
    // The recording ends by itself; live view goes on.
    ASSERT_TRUE(waitFor([&] { return state() == Driver::StateLive; }, 120000)) << "the recording was not stopped";
    EXPECT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last().first().toInt(), int(Driver::StateLive));
    EXPECT_TRUE(driver().getLiveThread()->isLiveActive());
    processEvents(300);

    // Stopping live view afterwards neither hangs nor reports again.
    ASSERT_TRUE(driver().setLiveVideo(0, false, nullptr, nullptr));
    ASSERT_TRUE(waitFor([&] { return !driver().videoWriter(); }));
    const QList<RkAppStatus> shown = shownToTheUser();
    ASSERT_EQ(shown.size(), 1) << "exactly one report for the user";
    // The folder left behind by the mount is the bare mount point: the recording sees it moved,
    // or its writer finds its file gone first.
    EXPECT_TRUE(shown.first().getMessage().contains(reason) ||
                (param.fault == Fault::MountPointGone &&
                 shown.first().getMessage().contains(QLatin1String("is no longer on the drive it was on"))))
        << shown.first().fullStatusMsg().toStdString();
    EXPECT_TRUE(shown.first().isError());
    for (const RkAppStatus& status : StatusRecorder::statuses())
        EXPECT_NE(status.getMessage(), QStringLiteral("Video recording successful"));

    if (param.fault == Fault::MountGone || param.fault == Fault::MountPointGone) {
        // Nothing went on to the bare mount point on the disk below.
        EXPECT_EQ(SmallFileSystem::entriesOf(m_disk.path()), std::vector<std::string>{});
    } else if (param.fault == Fault::FullDisk && isFrameFiles(param.writer)) {
        // Every frame file there is whole; nothing half-written is left beside them.
        for (const QFileInfo& file : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            EXPECT_FALSE(file.fileName().startsWith(QLatin1Char('.'))) << file.fileName().toStdString();
            const QByteArray name = QFile::encodeName(file.filePath());
            FIBITMAP* frame = FreeImage_Load(FreeImage_GetFileType(name.constData()), name.constData(), 0);
            EXPECT_NE(frame, nullptr) << file.fileName().toStdString();
            FreeImage_Unload(frame);
        }
    } else if (param.fault == Fault::FullDisk) {
        // What was written is kept under the recording's name when it plays; a recording that
        // wrote no frame that plays (the disk was full from its start) leaves nothing at all.
        EXPECT_FALSE(QFileInfo::exists(hiddenFile(path)));
        // The fragment the disk cut off decodes as damaged; FFmpeg's notes on it are no finding.
        av_log_set_level(AV_LOG_FATAL);
        if (param.freeBytes == 0) {
            EXPECT_FALSE(QFileInfo::exists(path)) << QFileInfo(path).size() << " bytes kept";
        } else if (param.freeBytes >= kFreeForWholeFragments || QFileInfo::exists(path)) {
            EXPECT_GT(decodedFrames(path), 0);
        }
    }
}

std::vector<FaultCase> faultCases()
{
    std::vector<FaultCase> cases;
    for (const WriterRow& row : kWriterRows) {
        // Also a disk full before the recording starts, as after the box of an earlier one.
        cases.push_back({row, Fault::FullDisk, 0});
        for (long long freeBytes : SmallFileSystem::kSweptFreeBytes)
            cases.push_back({row, Fault::FullDisk, freeBytes});
        cases.push_back({row, Fault::RemovedFolder, 0});
        cases.push_back({row, Fault::MountGone, 0});
        cases.push_back({row, Fault::MountPointGone, 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, RecordingFault, ::testing::ValuesIn(faultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             const FaultCase& param = info.param;
                             if (param.fault == Fault::RemovedFolder)
                                 return std::string(param.writer.name) + "InARemovedFolder";
                             if (param.fault == Fault::MountGone)
                                 return std::string(param.writer.name) + "OnAnUnmountedFileSystem";
                             if (param.fault == Fault::MountPointGone)
                                 return std::string(param.writer.name) + "InAnUnmountedMountPoint";
                             return std::string(param.writer.name) + "OnAFullDiskWith" +
                                    std::to_string(param.freeBytes >> 10) + "KiBFree";
                         });

} // namespace

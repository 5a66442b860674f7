// The saver: names from the storage settings, the written files, the review time and the return
// to live view, service data, sequences, and the bounded queue.
#include "workspacetestenv.h"

#include "irkkernelimage.h"
#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "mvguicustomstatbox.h"
#include "mvguistatusbar.h"
#include "mvprogressindicator.h"
#include "mvsnapshotmediasaver.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkserviceapilog.h"
#include "rksignalcenter.h"
#include "scripteddialogs.h"
#include "servicelogexcerpt.h"
#include "statusrecorder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMutex>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <memory>

namespace workspacetest {
namespace {

using Quality = RkMediaInfo::MediaFormatQuality;

// Gives each test automatic saving into a temporary folder, the simulated camera and a 640 x 480
// medium with three 8-bit channels. The saver, settings and kernel data are shared singletons, so
// a test sets what it depends on and TearDown waits until the queue is empty.
class SaverTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a folder.
        ASSERT_TRUE(m_dir.isValid());
        m_media = m_dir.path() + QStringLiteral("/m");
        QDir().mkpath(m_media);
        guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
        guitest::setSetting(QStringLiteral("MediaPath"), m_media);
        activateSimCam();
        installMedium(QSize(640, 480), 3, RkImage::Depth8, 0.5);
        saver = MvSnapshotMediaSaver::getInstance(&undoStack, nullptr);
        RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
    }
    void TearDown() override
    {
        // A job still queued would be written at the program's end, into a folder made anew after
        // this test's own is gone.
        EXPECT_TRUE(guitest::waitFor([] { return MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; }));
        // Ends a review that is still running, so that its end cannot restart live view in the
        // middle of the next test.
        MvProgressIndicator::getInstance()->breakProgress(false);
        WorkspaceTest::TearDown();
    }

    // The request as the camera handler sends it, through the signal.
    RkAppStatus request(const QString& name, bool* handled = nullptr, Quality quality = RkMediaInfo::QualityDefault)
    {
        bool done = false;
        RkAppStatus status;
        // done and status are locals passed by reference, so the receivers must answer within the
        // emission. The file itself may still be waiting in the queue when this returns.
        RkSignalCenter::getInstance()->emitSignalMediaSaveRequest(name, done, status, quality, true);
        if (handled)
            *handled = done;
        return status;
    }
    // Needs both conditions: a file that is still being written can already have a size, and an
    // empty queue alone does not show that this file came out. The null arguments rely on SetUp
    // having obtained the saver before.
    static bool waitForFile(const QString& path)
    {
        return guitest::waitFor([&] { return QFileInfo(path).size() > 0 && MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0; });
    }
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    static RkMediaInfo media() { return RkKernelData::getInstance()->getMediaInfo(); }
    // A file that cannot be opened gives an empty array, so a search in the contents simply fails.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The folder is removed with the fixture object, after TearDown has waited for the writer.
    QTemporaryDir m_dir;
    QString m_media;
    // Points to the singleton, which outlives the test and is not deleted here.
    MvSnapshotMediaSaver* saver = nullptr;
};

// The JPEG's quantisation tables and the sampling factors of its components.
struct JpegLayout
{
    // The entries of all tables in one row, 64 for each table, in the order of the file.
    QList<int> quantisation;
    // One byte for each component: the horizontal factor in the high four bits, the vertical one
    // in the low four.
    QList<int> sampling;
};

// Walks the marker segments from the start of the file and stops at the scan, since compressed
// data follows there instead of segments. Only the frame markers C0 and C1 are read, so a
// progressive file leaves sampling empty.
JpegLayout readJpegLayout(const QByteArray& bytes)
{
    JpegLayout layout;
    // Skips the two bytes of the start-of-image marker, which has no length field.
    int at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const int marker = uchar(bytes[at + 1]);
        // The big-endian length counts its own two bytes but not the marker, so the next segment
        // starts at at + 2 + length. One 8-bit table has length 67: two length bytes, one
        // information byte and 64 entries.
        const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
        const int body = at + 4;
        if (marker == 0xDB) {
            // A segment may hold several tables one after the other, so the loop runs to the end
            // of the segment.
            for (int p = body; p < at + 2 + length;) {
                // The high four bits give the precision: zero for entries of one byte, otherwise
                // two bytes with the high one first.
                const bool wide = (uchar(bytes[p]) >> 4) != 0;
                ++p;
                for (int i = 0; i < 64; ++i, p += wide ? 2 : 1)
                    layout.quantisation << (wide ? (uchar(bytes[p]) << 8 | uchar(bytes[p + 1])) : uchar(bytes[p]));
            }
        } else if (marker == 0xC0 || marker == 0xC1) {
            // One byte of precision, two of height and two of width come before the component
            // count. Then each component takes three bytes, the second of which holds its sampling
            // factors.
            const int components = uchar(bytes[body + 5]);
            for (int c = 0; c < components; ++c)
                layout.sampling << uchar(bytes[body + 6 + 3 * c + 1]);
        } else if (marker == 0xDA) {
            break;
        }
        at += 2 + length;
    }
    return layout;
}

TEST_F(SaverTest, AutomaticNameWritesABestQualityJpegWithItsPacket)
{
    statusBar().userTextBox()->setEditText(QString());
    bool handled = false;
    const RkAppStatus status = request(QStringLiteral("Image"), &handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(status.isOk());

    const QString path = media().getParameter(RkMediaInfo::ParamFilePath).toString();
    // The folder is escaped so that dots or other special characters in the temporary path match
    // literally.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/Image_\\d{8}_\\d{9}\\.jpg$").arg(QRegularExpression::escape(m_media)))
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    // Three channels of 8 bits: the value counts the whole pixel, not one channel.
    EXPECT_EQ(media().getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 24);
    EXPECT_EQ(media().getParameter(RkMediaInfo::ParamCompressionQuality).toInt(), 3);
    // The path is known as soon as the request returns, but the saver's own thread writes the
    // file, so it has to be awaited before it is read.
    ASSERT_TRUE(waitForFile(path));

    const QByteArray bytes = contents(path);
    const JpegLayout layout = readJpegLayout(bytes);
    ASSERT_EQ(layout.sampling.size(), 3);
    // 0x11 is a factor of 1 in both directions, so the colour components keep the full resolution.
    for (int factor : layout.sampling)
        EXPECT_EQ(factor, 0x11);
    ASSERT_FALSE(layout.quantisation.isEmpty());
    // A divisor of 1 is the finest step; larger entries would mean a coarser quality than the one
    // asked for.
    for (int entry : layout.quantisation)
        ASSERT_EQ(entry, 1);
    EXPECT_TRUE(bytes.contains("<x:xmpmeta"));
    EXPECT_TRUE(bytes.contains("description>Image created by Veltrona KESTRIX software</"));
}

TEST_F(SaverTest, HandedSnapshotIsWrittenFromItsOwnImageAndDescription)
{
    guitest::setSetting(QStringLiteral("ST_ImgFormat"), QStringLiteral("png"));
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 0);
    // The kernel's current image is another one: the file must not be read back from it.
    auto image = std::make_unique<RkImage>(64, 48, 3, RkImage::Depth8);
    // One colour for the whole image, so the pixel read back does not depend on FreeImage counting
    // rows from the bottom.
    image->fillColor(250, 10, 90);
    RkMediaInfo info = RkMediaInfo::createImageInfo(QSize(64, 48), 1.0, QString());
    info.setParameter(RkMediaInfo::ParamMediaType, 0);
    info.setParameter(RkMediaInfo::ParamName, QStringLiteral("Shot"));
    info.setParameter(RkMediaInfo::ParamLens, QStringLiteral("handed objective"));

    // Starts as an error, so that isOk below proves that saveSnapshot sets the status itself.
    RkAppStatus status(RkAppStatus::Error, -1, QStringLiteral("stale"), QStringLiteral("test"));
    // The saver takes ownership of the image; the local pointer is null afterwards.
    saver->saveSnapshot(std::move(image), info, QStringLiteral("Shot"), status);
    ASSERT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();

    const QString path = media().getParameter(RkMediaInfo::ParamFilePath).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/Shot_\\d{8}_\\d{9}\\.png$").arg(QRegularExpression::escape(m_media)))
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    EXPECT_EQ(media().getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 24);
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
    ASSERT_TRUE(waitForFile(path));
    EXPECT_TRUE(contents(path).contains("handed objective"));
    FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, path.toUtf8().constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    // The installed medium is 640 x 480, so this size can come only from the image handed over.
    EXPECT_EQ(FreeImage_GetWidth(bitmap), 64u);
    EXPECT_EQ(FreeImage_GetHeight(bitmap), 48u);
    RGBQUAD pixel{};
    ASSERT_TRUE(FreeImage_GetPixelColor(bitmap, 5, 7, &pixel));
    EXPECT_EQ(int(pixel.rgbRed), 250);
    EXPECT_EQ(int(pixel.rgbGreen), 10);
    EXPECT_EQ(int(pixel.rgbBlue), 90);
    FreeImage_Unload(bitmap);
}

TEST_F(SaverTest, SlotLeavesNamesWithExtensionEmptyNamesAndHandledRequests)
{
    // handled is both the value passed in and the value expected back: the first two names are
    // left for another receiver, and the last request has already been answered.
    const struct
    {
        const char* name;
        bool handled;
    } cases[] = {{"Image.png", false}, {"", false}, {"Image", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool handled = c.handled;
        RkAppStatus status;
        // Called directly instead of through the signal, so that no other receiver can change
        // handled.
        saver->slotMediaSaveRequest(QLatin1String(c.name), handled, status, RkMediaInfo::QualityDefault, true);
        EXPECT_EQ(handled, c.handled);
    }
    // The condition never holds, so this just lets 100 ms pass, in which a wrongly queued file
    // could appear.
    guitest::waitFor([] { return false; }, 100);
    EXPECT_TRUE(filesIn(m_media).isEmpty());
}

TEST_F(SaverTest, ReviewTimeRestartsLiveViewAtItsEnd)
{
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 1);
    QSignalSpy loaded(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded);
    QSignalSpy stopped(MvProgressIndicator::getInstance(), &MvProgressIndicator::signalProgressStopped);
    // An undo entry and an unsaved state are set up first, so that their clearing at the end of
    // the review can be seen.
    undoStack.push(new QUndoCommand(QStringLiteral("edit")));
    RkKernelData::getInstance()->setSavedState(false);

    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(MvProgressIndicator::getInstance()->isRunning());
    // Live view is off for as long as the review runs.
    EXPECT_EQ(cameraState(), 0);

    ASSERT_TRUE(guitest::waitFor([&] { return !stopped.isEmpty(); }));
    // The indicator stops at 100, so the review ran to its end and was not broken off.
    EXPECT_EQ(stopped.first().first().toInt(), 100);
    EXPECT_EQ(undoStack.count(), 0);
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
    // In the camera state, 1 stands for running live view and 4 for a paused one.
    EXPECT_EQ(cameraState() & 1, 1);
}

TEST_F(SaverTest, ZeroReviewTimeLeavesLiveViewOff)
{
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 0);
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
    // A restart would come from a later event, so the state is read only after 200 ms.
    guitest::waitFor([] { return false; }, 200);
    EXPECT_EQ(cameraState(), 0);
}

TEST_F(SaverTest, NewMediaDuringTheReviewEndsItWithoutLiveView)
{
    guitest::setSetting(QStringLiteral("ST_RevDuration"), 1);
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    bool cleaned = false;
    // Stands for another medium arriving during the review. That must end the progress and also
    // drop the saver's wait for its end, which the second progress below checks.
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(RkMediaInfo(), cleaned);
    EXPECT_FALSE(MvProgressIndicator::getInstance()->isRunning());
    // A later end of some other progress does not restart live view any more.
    ASSERT_TRUE(MvProgressIndicator::getInstance()->startProgress(100u, false));
    guitest::waitFor([] { return !MvProgressIndicator::getInstance()->isRunning(); }, 2000);
    EXPECT_EQ(cameraState(), 0);
}

TEST_F(SaverTest, WithoutReviewLiveViewComesBackAtOnce)
{
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    QSignalSpy loaded(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded);
    undoStack.push(new QUndoCommand(QStringLiteral("edit")));
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    // Without a review the snapshot is not loaded for display, but the undo stack is still
    // cleared.
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(undoStack.count(), 0);
    EXPECT_EQ(cameraState() & 1, 1);

    // Paused live view is resumed.
    ASSERT_TRUE(MvDeviceSetManager::getInstance()->pauseLiveVideo(true).isOk());
    ASSERT_NE(cameraState() & 4, 0);
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    EXPECT_EQ(cameraState() & 4, 0);
}

TEST_F(SaverTest, ServiceModeWritesASixteenBitTiffCarryingTheServiceFiles)
{
    guitest::setSetting(QStringLiteral("ServiceMode"), true);
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    // The folder may not exist yet, and opening a file does not create it.
    QDir().mkpath(RkAppSettings::getAppDataPath());
    const QString bia = RkAppSettings::getAppDataPath() + QStringLiteral("/image.bia");
    QFile file(bia);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The control bytes show that the data is carried as binary and not as text. The second escape
    // ends before the s, which is no hex digit.
    file.write("bia\x01\x02service");
    file.close();

    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    // Removed before the written file is awaited: the data found below must have been taken from
    // it earlier.
    QFile::remove(bia);
    const QString path = media().getParameter(RkMediaInfo::ParamFilePath).toString();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1String("SERVICE_Image_")));
    EXPECT_EQ(QFileInfo(path).suffix(), QLatin1String("tif"));
    // Three channels of 16 bits, although the medium was installed with 8 bits a channel.
    EXPECT_EQ(media().getParameter(RkMediaInfo::ParamBitsPerSample).toInt(), 48);
    ASSERT_TRUE(waitForFile(path));

    RkMediaInfo read;
    QDomDocument packet;
    RkAppStatus status;
    std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(path, read, packet, status));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth16);
    EXPECT_EQ(read.getParameter(RkMediaInfo::ParamServiceBiaData).toByteArray(), QByteArray("bia\x01\x02service"));
    // Missing service files are skipped.
    EXPECT_FALSE(read.getParameter(RkMediaInfo::ParamServiceJsonData).isValid());
}

// The SDK's API log grows to 100 MB a file: each service snapshot carries only the whole lines
// written since the previous one, the newest ServiceLogExcerpt::kLimitBytes at most, also when
// the SDK has moved the full file to its older name meanwhile.
TEST_F(SaverTest, ServiceSnapshotsCarryTheApiLogLinesSinceThePreviousOne)
{
    guitest::setSetting(QStringLiteral("ServiceMode"), true);
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    QDir().mkpath(RkAppSettings::getAppDataPath());
    const QString logPath = RkServiceApiLog::filePath();
    // ASSERT macros return from the enclosing function, here the lambda, which therefore must
    // return nothing.
    const auto append = [&](const QByteArray& text) {
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_EQ(log.write(text), text.size());
    };
    // A real log far beyond the bound, of numbered lines.
    constexpr qint64 kLogBytes = 48 << 20;
    QByteArray whole;
    for (int line = 0; whole.size() < kLogBytes; ++line)
        whole += "Vexcam_GetImage(camera 1) call " + QByteArray::number(line) + " returned 0 after 33 ms\n";
    append(whole);
    // Takes one service snapshot and returns the log excerpt read back from its file. It uses
    // EXPECT because a lambda with a return value cannot contain ASSERT. Each call also moves the
    // point from which the next excerpt starts.
    const auto carriedLog = [&] {
        EXPECT_TRUE(request(QStringLiteral("Image")).isOk());
        const QString path = media().getParameter(RkMediaInfo::ParamFilePath).toString();
        EXPECT_TRUE(waitForFile(path)) << qPrintable(path);
        RkMediaInfo read;
        QDomDocument packet;
        RkAppStatus status;
        std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(path, read, packet, status));
        EXPECT_TRUE(image) << qPrintable(path);
        return read.getParameter(RkMediaInfo::ParamServiceVexcamLogData).toByteArray();
    };

    const QByteArray first = carriedLog();
    EXPECT_LE(first.size(), ServiceLogExcerpt::kLimitBytes);
    // The lower bound rules out an excerpt that keeps the limit merely by carrying very little.
    EXPECT_GT(first.size(), ServiceLogExcerpt::kLimitBytes / 2);
    EXPECT_TRUE(first.startsWith("Vexcam_GetImage(")) << "not a whole line: " << first.left(40).constData();
    EXPECT_TRUE(whole.endsWith(first)) << "not the newest lines";

    // A line still being written waits for the next snapshot.
    append("second 1\nsecond 2\nthird");
    EXPECT_EQ(carriedLog().toStdString(), "second 1\nsecond 2\n");

    // Completes the held line as "third 1" in the file that is then renamed, while "third 2" goes
    // into a new one. The excerpt has to join the rest of the older file and the start of the new
    // file, in this order.
    append(" 1\n");
    ASSERT_TRUE(QFile::rename(logPath, RkServiceApiLog::olderFilePath()));
    append("third 2\n");
    EXPECT_EQ(carriedLog().toStdString(), "third 1\nthird 2\n");
    // Both logs go, so that a later service snapshot does not carry these lines.
    QFile::remove(RkServiceApiLog::olderFilePath());
    QFile::remove(logPath);
}

TEST_F(SaverTest, DialogAnswersGetTheExtensionOfTheSelectedFilter)
{
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 0);
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    const QString chosen = m_dir.path() + QStringLiteral("/chosen");
    QDir().mkpath(chosen);
    const struct
    {
        const char* answer;
        const char* filter;
        const char* written;
    } cases[] = {{"x.gif", "*.png", "x.png"}, {"y", "*.tif", "y.tif"}};
    // The filter decides the format: x.gif with the PNG filter loses its own extension and becomes
    // x.png, while y just gains one.
    ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The answer has to be prepared first, because the request asks for the name before it
        // returns.
        dialogs.answerSaveFileName(chosen + QLatin1Char('/') + QLatin1String(c.answer), QLatin1String(c.filter));
        ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
        EXPECT_TRUE(waitForFile(chosen + QLatin1Char('/') + QLatin1String(c.written)));
        EXPECT_EQ(guitest::setting(QStringLiteral("LastSavePath")).toString(), chosen);
    }
    // Offered with the format setting's filter preselected, the second time in the folder chosen first.
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_TRUE(dialogs.asked[0].endsWith(QStringLiteral("|*.jpg;;*.tif;;*.png;;*.bmp|*.jpg")));
    EXPECT_TRUE(dialogs.asked[1].startsWith(QStringLiteral("save|Save|") + chosen + QLatin1Char('|')));
    // The whole folder is compared, so an additional x.gif would be noticed.
    EXPECT_EQ(filesIn(chosen), (QStringList{QStringLiteral("x.png"), QStringLiteral("y.tif")}));
}

TEST_F(SaverTest, CancelledDialogSavesNothingAndRestoresLiveView)
{
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 0);
    // Registered before the request, which does not return while the dialog is open.
    guitest::onNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    bool handled = false;
    EXPECT_TRUE(request(QStringLiteral("Image"), &handled).isOk());
    // A cancelled dialog still counts as an answered request, with an ok status and no error.
    EXPECT_TRUE(handled);
    EXPECT_EQ(cameraState() & 1, 1);
    EXPECT_TRUE(filesIn(m_media).isEmpty());
}

TEST_F(SaverTest, IndividualNamesAskBeforeOverwritingAndStayInsideTheLocation)
{
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 2);
    guitest::setSetting(QStringLiteral("SIO_Location"), m_media);
    PrefStorageIndividualOptions* options = PrefStorageIndividualOptions::getInstance();
    auto* field = options->findChild<QLineEdit*>(QStringLiteral("theField1TE"));
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("bench"));
    QSignalSpy names(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewIndividualFileName);

    // Inside the location: a free target is written.
    const QString first = options->buildTargetPath();
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    ASSERT_TRUE(waitForFile(first));
    ASSERT_EQ(names.count(), 1);
    // The signal carries the name for the next snapshot, not the one just written.
    EXPECT_EQ(names.last().first().toString(), options->buildFileName());

    // An existing target answered with Discard: the number advances, nothing is written.
    const QString second = options->buildTargetPath();
    // The temporary QFile creates an empty file and closes it at the end of the statement. A size
    // of 0 later shows that the snapshot did not touch it.
    QFile(second).open(QIODevice::WriteOnly);
    QString boxTitle;
    guitest::onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        boxTitle = box->windowTitle();
        box->button(QMessageBox::Discard)->click();
    });
    MvDeviceSetManager::getInstance()->startLiveVideo(false);
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    EXPECT_EQ(boxTitle, QLatin1String("File already exist"));
    EXPECT_NE(options->buildTargetPath(), second);
    EXPECT_EQ(QFileInfo(second).size(), 0);
    EXPECT_EQ(cameraState() & 1, 1);

    // Answered with Save: the old file goes and the snapshot takes its place.
    const QString third = options->buildTargetPath();
    QFile(third).open(QIODevice::WriteOnly);
    guitest::onNextModal(
        [](QWidget* modal) { static_cast<QMessageBox*>(modal)->button(QMessageBox::Save)->click(); });
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    // The placeholder was empty, so a size above 0 means that the snapshot has replaced it.
    EXPECT_TRUE(waitForFile(third));

    // Texts that lead out of the location: nothing is made, the save fails.
    MvDeviceSetManager::getInstance()->startLiveVideo(false);
    auto* createFolder = options->findChild<QCheckBox*>(QStringLiteral("theCreateDirCB"));
    ASSERT_NE(createFolder, nullptr);
    {
        // As a stored profile text: not cleaned by the dialog.
        const QSignalBlocker fieldBlocker(field);
        const QSignalBlocker boxBlocker(createFolder);
        field->setText(QStringLiteral("../x"));
        createFolder->setChecked(true);
    }
    // The listing is of the parent of the location, because "../x" seen from there would create x
    // beside it.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    StatusCapture capture;
    const RkAppStatus status = request(QStringLiteral("Image"));
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_TRUE(status.getMessage().startsWith(QLatin1String("File save error: ")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(cameraState() & 1, 1);
    // The blockers above ended with their scope. The dialog is a shared instance, so its fields
    // are reset for later tests, again without its signals.
    const QSignalBlocker fieldBlocker(field);
    const QSignalBlocker boxBlocker(createFolder);
    field->clear();
    createFolder->setChecked(false);
}

TEST_F(SaverTest, NoAutomaticModeGivesFormatNotSupported)
{
    // The other tests use 0 for the dialog, 1 for automatic names and 2 for individual names; 3 is
    // none of these.
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 3);
    StatusCapture capture;
    bool handled = false;
    const RkAppStatus status = request(QStringLiteral("Image"), &handled);
    // The saver answers the request even when it fails, so the error reaches the caller through
    // the status.
    EXPECT_TRUE(handled);
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_EQ(status.getCode(), -1);
    EXPECT_EQ(status.getMessage(), QLatin1String("Image format not supported"));
    EXPECT_EQ(status.getSource(), QLatin1String("MvSnapshotMediaSaver::saveImageMediaFile"));
    ASSERT_FALSE(capture.captured().isEmpty());
}

TEST_F(SaverTest, SequenceFramesGoBesideTheSeriesWithoutChangingTheMedium)
{
    RkMediaInfo info = media();
    // The media type makes the saver read the name as folder and frame number: "S/4" becomes
    // Image_S_4 inside the folder S.
    info.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaTimeSequence));
    RkKernelData::getInstance()->setMediaInfo(info);
    QDir().mkpath(m_media + QStringLiteral("/S"));

    ASSERT_TRUE(request(QStringLiteral("S/4")).isOk());
    EXPECT_TRUE(waitForFile(m_media + QStringLiteral("/S/Image_S_4.jpg")));

    guitest::setSetting(QStringLiteral("ST_ImgFormat"), QStringLiteral("png"));
    guitest::setSetting(QStringLiteral("ST_16BitColor"), true);
    ASSERT_TRUE(request(QStringLiteral("S/5")).isOk());
    const QString png = m_media + QStringLiteral("/S/Image_S_5.png");
    ASSERT_TRUE(waitForFile(png));
    FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, png.toUtf8().constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    // A PNG could hold 48 bits, but sequence frames stay at 8 bits a channel despite the 16-bit
    // setting.
    EXPECT_EQ(FreeImage_GetBPP(bitmap), 24u);
    FreeImage_Unload(bitmap);

    // A single snapshot records its path and depth in the medium; a frame must leave both unset.
    EXPECT_FALSE(media().getParameter(RkMediaInfo::ParamFilePath).isValid());
    EXPECT_FALSE(media().getParameter(RkMediaInfo::ParamBitsPerSample).isValid());
}

TEST_F(SaverTest, SequenceBaseNameOutsideTheAllowedCharactersBecomesImage)
{
    RkMediaInfo info = media();
    info.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaTimeSequence));
    RkKernelData::getInstance()->setMediaInfo(info);
    QDir().mkpath(m_media + QStringLiteral("/s1"));

    // The dots and the slash are not allowed in a base name. The frame is still written, under the
    // name Image, and one warning is given.
    guitest::setSetting(QStringLiteral("ST_ActiveImageKey"), QStringLiteral("../x"));
    StatusCapture capture;
    ASSERT_TRUE(request(QStringLiteral("s1/3")).isOk());
    EXPECT_TRUE(waitForFile(m_media + QStringLiteral("/s1/Image_s1_3.jpg")));
    // Collects just the base name warnings, each with its source, and reads the capture anew at
    // each call so that it can be compared twice.
    const auto warnings = [&capture] {
        QStringList found;
        for (const RkAppStatus& status : capture.captured())
            if (status.getMessage().startsWith(QLatin1String("Invalid base name")))
                found << status.getMessage() + QStringLiteral(" @ ") + status.getSource();
        return found;
    };
    EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                              "Invalid base name in ST_ActiveImageKey: ../x @ MvSnapshotMediaSaver::saveSequenceMediaFile")});

    guitest::setSetting(QStringLiteral("ST_ActiveImageKey"), QStringLiteral("My_Name-2"));
    ASSERT_TRUE(request(QStringLiteral("s1/4")).isOk());
    EXPECT_TRUE(waitForFile(m_media + QStringLiteral("/s1/My_Name-2_s1_4.jpg")));
    // Letters, the underscore, the hyphen and the digit pass, so the count stays at the one
    // warning from before.
    EXPECT_EQ(warnings().size(), 1);
}

TEST_F(SaverTest, QueueingKeepsTheLimitAndRefusesTheTwentyFirstJob)
{
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    // Queueing must leave this limit as it is, which is checked after the queue has been filled.
    image->setLimit(QRect(10, 20, 100, 50));
    // With the writer held no job leaves the queue, so the number of waiting jobs depends on this
    // test alone.
    saver->holdWriting(true);
    int bits = 0;
    // A 16-bit request converts the 8-bit image first.
    ASSERT_TRUE(saver->queueCurrentImage(m_media + QStringLiteral("/q.tif"), 16, FIF_TIFF, 0, &bits));
    EXPECT_EQ(bits, 48);
    // Starts at 1 because the TIFF already takes one place; after the loop the queue is exactly
    // full.
    for (int i = 1; i < MvSnapshotMediaSaver::kQueueCapacity; ++i)
        ASSERT_TRUE(saver->queueCurrentImage(m_media + QStringLiteral("/q%1.bmp").arg(i), 8, FIF_BMP, 0, &bits));
    // The 8-bit requests give 24 bits again, although the first one asked for 16 bits a channel.
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(image->getLimit(), QRect(10, 20, 100, 50));

    RkKernelData::getInstance()->setSavedState(false);
    EXPECT_FALSE(saver->queueCurrentImage(m_media + QStringLiteral("/refused.bmp"), 8, FIF_BMP, 0, nullptr));
    // A refused image has not been saved, so it must not be marked as saved.
    EXPECT_FALSE(RkKernelData::getInstance()->isSavedState());
    // Writing has to go on before the wait, or the queue would never become empty.
    saver->holdWriting(false);
    ASSERT_TRUE(guitest::waitFor([&] { return saver->unwrittenJobs() == 0; }));
    EXPECT_FALSE(QFile::exists(m_media + QStringLiteral("/refused.bmp")));
}

TEST_F(SaverTest, BmpCarriesTheResolutionAndGreyMediaGetOneChannel)
{
    RkMediaInfo info = media();
    // The medium's pixel depth decides the number of channels: 8 bits in all gives one grey
    // channel, although the installed image has three.
    info.setParameter(RkMediaInfo::ParamBitsPerSample, 8);
    RkKernelData::getInstance()->setMediaInfo(info);
    const QString path = m_media + QStringLiteral("/grey.bmp");
    int bits = 0;
    ASSERT_TRUE(saver->queueCurrentImage(path, 8, FIF_BMP, 0, &bits));
    EXPECT_EQ(bits, 8);
    ASSERT_TRUE(waitForFile(path));
    FIBITMAP* bitmap = FreeImage_Load(FIF_BMP, path.toUtf8().constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(bitmap), 8u);
    // 2000000 dots per metre is one dot for each 0.5 micrometres, matching the 0.5 the fixture
    // passes to installMedium.
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(bitmap), 2000000u);
    FreeImage_Unload(bitmap);
}

TEST_F(SaverTest, FailedWriteIsLoggedThenShownOnceAndTheNextJobIsWritten)
{
    StatusRecorder capture(0);
    // The folder "missing" does not exist, so opening the file fails.
    const QString missing = m_media + QStringLiteral("/missing/a.jpg");
    ASSERT_TRUE(saver->queueCurrentImage(missing, 8, FIF_JPEG, 3, nullptr));
    const QString next = m_media + QStringLiteral("/b.jpg");
    // A second job behind the failing one shows that the writer carries on after an error.
    ASSERT_TRUE(saver->queueCurrentImage(next, 8, FIF_JPEG, 3, nullptr));
    ASSERT_TRUE(waitForFile(next));
    // The log has it from the saver's thread, the box comes from the GUI thread.
    ASSERT_TRUE(guitest::waitFor([&] { return capture.statuses().size() >= 2; }));
    // Handles events still pending, so that a box shown twice would add a third status before the
    // count is checked.
    QCoreApplication::processEvents();
    const QList<RkAppStatus> statuses = capture.statuses();
    ASSERT_EQ(statuses.size(), 2);
    const RkAppStatus logged = statuses.at(0);
    // One line: the file and the system's reason.
    EXPECT_TRUE(logged.getMessage().startsWith(QLatin1String("Image save error: ") + missing + QStringLiteral(": ")))
        << logged.getMessage().toStdString();
    // The 2 covers the colon and the space, so at least one character of a reason must follow.
    EXPECT_GT(logged.getMessage().size(), QString(QLatin1String("Image save error: ") + missing).size() + 2);
    EXPECT_FALSE(logged.getMessage().contains(QLatin1Char('\n')));
    EXPECT_EQ(logged.getSource(), QLatin1String("MvSnapshotMediaSaver::run"));
    EXPECT_EQ(logged.getPreferredDestination(), int(RkAppStatus::DestLogFile));
    const RkAppStatus shown = statuses.at(1);
    EXPECT_EQ(shown.getMessage(), logged.getMessage());
    EXPECT_EQ(shown.getPreferredDestination(), int(RkAppStatus::DestMessageBox));
}

// A receiver that reports a failure itself takes it: the saver shows no box of its own.
TEST_F(SaverTest, FailureReportedByItsReceiverIsOnlyLogged)
{
    StatusRecorder capture(0);
    QStringList taken;
    // Connected without a context object, the lambda runs inside the emission, so handled is set
    // before the saver goes on.
    const QMetaObject::Connection claim = QObject::connect(
        saver, &MvSnapshotMediaSaver::signalImageWriteFailed,
        [&](const QString& path, const RkAppStatus& status, bool& handled) {
            taken << path + QLatin1Char('|') + status.getMessage();
            handled = true;
        });
    const QString missing = m_media + QStringLiteral("/missing/a.jpg");
    ASSERT_TRUE(saver->queueCurrentImage(missing, 8, FIF_JPEG, 3, nullptr));
    const bool reported = guitest::waitFor([&] { return !taken.isEmpty(); });
    // The lambda refers to locals of this test while the saver lives on. The result is therefore
    // kept in a variable and checked only after disconnecting, since a failed ASSERT would leave
    // the function with the connection in place.
    QObject::disconnect(claim);
    ASSERT_TRUE(reported);
    const QList<RkAppStatus> statuses = capture.statuses();
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.first().getPreferredDestination(), int(RkAppStatus::DestLogFile));
    EXPECT_EQ(taken, QStringList{missing + QLatin1Char('|') + statuses.first().getMessage()});
}

TEST_F(SaverTest, FirstSnapshotMakesTheMissingMediaFolderAndLogsNothing)
{
    // The image tools answer the same request signal in the program.
    RkImageTools::getInstance();
    // Neither home nor Pictures exists, so the folder has to be made with its parent.
    const QString pictures = m_dir.path() + QStringLiteral("/home/Pictures");
    guitest::setSetting(QStringLiteral("MediaPath"), pictures);
    StatusRecorder capture(0);
    bool handled = false;
    const RkAppStatus status = request(QStringLiteral("Image"), &handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();
    const QString path = media().getParameter(RkMediaInfo::ParamFilePath).toString();
    EXPECT_TRUE(path.startsWith(pictures + QStringLiteral("/Image_")));
    ASSERT_TRUE(waitForFile(path));
    EXPECT_EQ(filesIn(pictures), QStringList{QFileInfo(path).fileName()});
    // Any recorded status fails the test and its text is printed, which tells more than a count
    // would.
    for (const RkAppStatus& logged : capture.statuses())
        ADD_FAILURE() << logged.fullStatusMsg().toStdString();
}

TEST_F(SaverTest, MediaFolderThatCannotBeMadeIsNamedWithTheSystemsReason)
{
    // A plain file stands where a parent folder is needed, so the system refuses to make Pictures
    // below it.
    const QString blocker = m_dir.path() + QStringLiteral("/blocker");
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString pictures = blocker + QStringLiteral("/Pictures");
    guitest::setSetting(QStringLiteral("MediaPath"), pictures);
    StatusRecorder capture(0);
    // The request succeeds although nothing can be written: the failure comes up later, when the
    // job is handled, and is found in the recorded statuses.
    ASSERT_TRUE(request(QStringLiteral("Image")).isOk());
    ASSERT_TRUE(guitest::waitFor([&] { return saver->unwrittenJobs() == 0 && !capture.statuses().isEmpty(); }));
    const QList<RkAppStatus> logged = capture.statuses();
    ASSERT_EQ(logged.first().getPreferredDestination(), int(RkAppStatus::DestLogFile));
    const QString message = logged.first().getMessage();
    EXPECT_TRUE(message.startsWith(QLatin1String("Image save error: ") + pictures + QStringLiteral("/Image_")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Cannot create the folder %1: Not a directory").arg(pictures)))
        << message.toStdString();
    // The file in the way must stay as it was, neither replaced nor written to.
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

} // namespace
} // namespace workspacetest

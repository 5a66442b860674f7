// Video suffixes, loading videos and their side files, saving side files, thumbnails.
#include "bartestenv.h"

#include "guitestenv.h"
#include "irkkernelimage.h"
#include "irkvideoclip.h"
#include "mfguids.h"
#include "mftesthooks.h"
#include "mvffvideowriter.h"
#include "mvguimoviecontrol.h"
#include "mvmfvideowriter.h"
#include "mvsidefile.h"
#include "rkcalibrationcommands.h"
#include "rkimagefilterpipe.h"
#include "rkkernelobjectdata.h"
#include "rkobjectcommands.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkmovieff.h"
#include "rkmoviemf.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"
#include "smallfilesystem.h"
#include "statuscapture.h"
#include "videofiletools.h"

#include <QDir>
#include <QDomDocument>
#include <QSignalSpy>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUndoStack>

#include <memory>
#include <thread>

namespace clipdeck_videoload {

// The order counts as well as the names: the tests compare this list for equality with what the
// "Video" entry holds.
const QStringList kNine{"avi", "mpg", "mov", "wmv", "mp4", "ogv", "ivf", "webm", "mkv"};

// A file that cannot be opened gives the same empty array as an empty file, so callers compare the
// bytes with known content or check the size.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. The QFile closes when the function ends, so the bytes are
// written out before the caller loads or reads the path. A failed ASSERT leaves this helper only;
// the calling test runs on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sends the save request through the signal center, as the program does, and returns the status
// the handler filled in. An unhandled request also comes back with a status, so a test that needs
// the file must look at handled too.
RkAppStatus save(const QString& path, bool* handled = nullptr)
{
    // Starts at false for each call and is copied out afterwards, so a caller that reuses one
    // variable over several saves never sees the result of an earlier one.
    bool wasHandled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaSaveRequest(path, wasHandled, status, RkMediaInfo::QualityDefault,
                                                              false);
    if (handled)
        *handled = wasHandled;
    return status;
}

TEST_F(BarTest, LoadExtensionsFollowWhatTheMapHeldAndSaveOnlyForVideos)
{
    QMap<QString, QStringList> map;
    RkSignalCenter::getInstance()->emitSignalGetLoadExtensions(map);
    EXPECT_EQ(kNine, map.value("Video"));
    EXPECT_EQ(QStringList{"ccmt"}, map.value("Video metadata"));

    // Starting from filled entries shows the two rules apart: the video suffixes are appended
    // behind those already there, giving "xyz" and then the nine, while the metadata entry is
    // replaced and "old" is gone.
    QMap<QString, QStringList> held{{"Video", {"xyz"}}, {"Video metadata", {"old"}}};
    bar->slotGetLoadExtensions(held);
    EXPECT_EQ(QStringList{"xyz"} + kNine, held.value("Video"));
    EXPECT_EQ(QStringList{"ccmt"}, held.value("Video metadata"));

    QMap<QString, QStringList> saving;
    bar->slotGetSaveExtensions(saving);
    EXPECT_TRUE(saving.isEmpty()) << "the current medium is a still image";
    ASSERT_TRUE(load(video("raw.avi")).isOk());
    bar->slotGetSaveExtensions(saving);
    EXPECT_EQ(QStringList{"ccmt"}, saving.value("Video metadata"));
}

TEST_F(BarTest, ReaderChoiceFollowsTheSuffix)
{
    // An upper-case suffix must choose the same reader as the lower-case one. QFile::copy does not
    // overwrite, so a copy left by an earlier run has to go first.
    const QString upper = scenetest::tempPath() + "/RAW.MKV";
    QFile::remove(upper);
    ASSERT_TRUE(QFile::copy(video("raw.mkv"), upper));
    ASSERT_TRUE(load(upper, false).isOk());
    // The cast also gives null when there is no clip at all, so this checks both that a reader was
    // made and that it is of the right kind.
    EXPECT_NE(nullptr, dynamic_cast<RkMovieFf*>(bar->clip()));
    ASSERT_TRUE(load(video("raw.avi"), false).isOk());
    EXPECT_NE(nullptr, dynamic_cast<RkMovieMF*>(bar->clip()));
}

TEST_F(BarTest, HandledRequestsAndOtherSuffixesChangeNothing)
{
    ASSERT_TRUE(load(video("raw.avi"), false).isOk());
    iRkVideoClip* clip = bar->clip();
    // A request that arrives already handled belongs to another receiver. The status carries a
    // recognisable code, 9, which would be lost if the slot wrote its own result over it.
    bool handled = true;
    RkAppStatus status(RkAppStatus::Warning, 9, "kept", "test");
    bar->slotMediaLoadRequest(video("raw.mkv"), true, handled, status);
    EXPECT_EQ(9, status.getCode());
    handled = false;
    // The suffix alone has to turn this request away; handled stays false so that another receiver
    // can still take it.
    bar->slotMediaLoadRequest(scenetest::tempPath() + "/notes.txt", true, handled, status);
    EXPECT_FALSE(handled);
    // The same pointer means that neither request replaced the reader of the video loaded first.
    EXPECT_EQ(clip, bar->clip());
}

TEST_F(BarTest, BadFilesGiveTheReaderErrorAndKeepTheStillImage)
{
    // The object and the command count are taken before the bad loads. A failed load must neither
    // add to the undo stack nor clear it, and must leave the object in place.
    manipulator->createObject("kept", QPointF(5, 5), Qt::red);
    const int commands = stack->count();
    const QString junk = scenetest::tempPath() + "/junk.mp4";
    // Fixed pseudo-random bytes, the same on each run: i = 1 gives 7919 >> 3 = 989, kept as the
    // low byte 221, and i = 2 gives 1979, kept as 187. The largest product, 49999 * 7919, still
    // fits a 32-bit int.
    QByteArray bytes(50000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    writeFile(junk, bytes);
    const QString truncated = scenetest::tempPath() + "/cut.mp4";
    const QString whole = makeVideoFile(scenetest::tempPath() + "/whole.mp4", 320, 240, 25, 25, {"-c:v", "mpeg4"});
    ASSERT_FALSE(whole.isEmpty());
    // Unlike the junk, this file begins as a real MP4 and just stops after 10000 bytes, so it
    // fails further into the format.
    writeFile(truncated, readAll(whole).left(10000));

    for (const QString& path : {junk, truncated, scenetest::tempPath() + "/junk.avi"}) {
        if (path.endsWith(".avi"))
            writeFile(path, bytes);
        bool handled = false;
        const RkAppStatus status = load(path, true, &handled);
        // A bad video is still handled: the suffix was accepted, and the failure is told by the
        // status, not by leaving the request to someone else.
        EXPECT_TRUE(handled) << path.toStdString();
        EXPECT_TRUE(status.isError()) << path.toStdString();
        EXPECT_EQ(commands, stack->count());
        EXPECT_EQ(1, RkKernelData::getInstance()->getObjects().value(scenetest::kTestObjectType).count());
        // The still image's width shows that the kernel image was not swapped for one of the
        // failed video's size.
        EXPECT_EQ(scenetest::kViewWidth, RkKernelData::getInstance()->getImage()->getWidth());
    }
}

// A reader that opens the file but delivers nothing: a reader refusing every output type, and a
// well-formed file whose codec tag no decoder knows.
TEST_F(BarTest, NoFrameWithinFiveSecondsWarnsAndShowsBlack)
{
    const QString undecodable = scenetest::tempPath() + "/qqqq.avi";
    const QString tagged = makeVideoFile(scenetest::tempPath() + "/fmp4.avi", kW, kH, 10, 25, {"-c:v", "mpeg4"});
    ASSERT_FALSE(tagged.isEmpty());
    // The new tag has the same four-byte length, so the sizes and offsets stored in the container
    // stay valid and only the codec lookup fails.
    writeFile(undecodable, readAll(tagged).replace("FMP4", "QQQQ"));
    for (const QString& path : {video("raw.avi"), undecodable}) {
        QString title;
        QString text;
        // Set before the load, because the message box blocks inside it and only this callback
        // closes the box. It serves the next modal window only, so each pass of the loop sets it
        // again.
        guitest::onNextModal([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                title = box->windowTitle();
                text = box->text();
            }
            // Outside the type check, so that an unexpected kind of modal window is closed too
            // instead of holding up the load; the empty title then fails the comparison below.
            modal->close();
        });
        // Only the first file needs the hook, since it decodes normally otherwise. The reset after
        // the load lets the second file meet an unrestricted reader.
        if (path == video("raw.avi"))
            mfTestHooks().restrictSubtypes({GUID_NULL});
        QSignalSpy loaded(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded);
        // Missing frames are a warning and not a load error: the status is ok, the medium counts
        // as loaded once, and the user learns of it from the box.
        ASSERT_TRUE(load(path).isOk());
        mfTestHooks().reset();
        EXPECT_EQ("Video media error", title);
        EXPECT_EQ("Cannot retrieve video frames. Possibly a lack of proper video decoder.\nCheck error log for details",
                  text);
        EXPECT_EQ(1, loaded.count());
        // Starting at 1 keeps the check honest: if getDataAt wrote nothing, the sum would be 3 and
        // not 0.
        float r = 1, g = 1, b = 1;
        RkKernelData::getInstance()->getImage()->getDataAt(10, 10, r, g, b, false, 1);
        EXPECT_EQ(0.0f, r + g + b);
        // The black picture has the video's width, so the still image was replaced although no
        // frame came.
        EXPECT_EQ(kW, RkKernelData::getInstance()->getImage()->getWidth());
    }
}

// Gives each test the path of a side file that does not exist yet. The temporary folder is shared,
// so a.ccmt from an earlier test could otherwise pass for the result of a save that wrote nothing.
class SideFileTest : public BarTest
{
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        sideFile = scenetest::tempPath() + "/a.ccmt";
        QFile::remove(sideFile);
    }

    // The loaded video with a calibration and one test object, saved to a.ccmt.
    void saveOne()
    {
        // The video comes first, as the side file describes it and its metadata suffix is offered
        // for saving only while a video is current. The calibration must be created before it can
        // be made current by name.
        ASSERT_TRUE(load(video("raw.avi")).isOk());
        // 10.25 has an exact binary form, so the tests can compare it with == after it has gone
        // through the text of the file.
        stack->push(new CmdCreateCalibration("ten", RkCalibData(10.25, "mm", 0)));
        stack->push(new CmdCurrentCalibration("ten"));
        manipulator->createObject("line", QPointF(5, 6), Qt::red);
        bool handled = false;
        save(sideFile, &handled);
        ASSERT_TRUE(handled);
    }

    QString sideFile;
};

TEST_F(SideFileTest, SavedDocumentHoldsCommonAndOneFamilyPerType)
{
    saveOne();
    const QByteArray bytes = readAll(sideFile);
    EXPECT_FALSE(bytes.startsWith("<?xml"));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes));
    EXPECT_EQ(mvsidefile::docTypeName(), document.doctype().name());
    const QDomElement root = document.documentElement();
    EXPECT_EQ(mvsidefile::rootName(), root.tagName());
    // Common must be the first child and Objects the next one; the test walks by position, so
    // swapping them fails here even though the XML would still be well formed.
    const QDomElement common = root.firstChildElement();
    EXPECT_EQ("Common", common.tagName());
    EXPECT_EQ("ten", common.attribute("Calibration"));
    EXPECT_EQ(10.25, common.attribute("CalibFrW").toDouble());
    EXPECT_EQ("mm", common.attribute("Unit"));
    EXPECT_EQ(video("raw.avi"), common.attribute("Media"));
    const QDomElement objects = common.nextSiblingElement();
    EXPECT_EQ("Objects", objects.tagName());
    int withObjects = 0;
    // A family without objects may be written, but it has to be empty. Just one family may carry
    // the test object's type, and it holds the single object that saveOne made.
    for (QDomElement family = objects.firstChildElement(); !family.isNull(); family = family.nextSiblingElement()) {
        EXPECT_EQ("Family", family.tagName());
        if (family.attribute("Type").toInt() == scenetest::kTestObjectType) {
            ++withObjects;
            EXPECT_EQ(1, family.elementsByTagName("Object").count());
        } else {
            EXPECT_EQ(0, family.childNodes().count()) << family.attribute("Type").toStdString();
        }
    }
    EXPECT_EQ(1, withObjects);
    // A second parser, independent of Qt's, has to accept the file. QProcess::execute returns a
    // negative value when the tool cannot be started, so a machine without xmllint fails here as
    // well.
    EXPECT_EQ(0, QProcess::execute("xmllint", {"--noout", sideFile}));
    EXPECT_TRUE(RkKernelData::getInstance()->isSavedState());
}

TEST_F(SideFileTest, FilterObjectsWithoutAPipelineFilterAreNotSaved)
{
    ASSERT_TRUE(load(video("raw.avi")).isOk());
    // A filter object that no filter of the pipeline carries.
    stack->push(new CmdCreateObject(scenetest::kTestFilterType, 3,
                                    new RkKernelObjectData(RkParamKeyframeVector(), {}, 0)));
    // Both preconditions matter: the filter object is in the kernel and the pipeline is empty.
    // Without them the file would lack the object for some other reason and the test would prove
    // nothing.
    ASSERT_EQ(1, RkKernelData::getInstance()->getObjects().value(scenetest::kTestFilterType).count());
    ASSERT_EQ(0, RkKernelData::getInstance()->getImageFilterPipe()->getFilterCount());
    bool handled = false;
    save(sideFile, &handled);
    ASSERT_TRUE(handled);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(readAll(sideFile)));
    const QDomNodeList families = document.elementsByTagName("Family");
    // Stricter than for ordinary types, which may leave an empty family: the filter type must not
    // appear at all.
    for (int i = 0; i < families.count(); ++i)
        EXPECT_NE(scenetest::kTestFilterType, families.at(i).toElement().attribute("Type").toInt());
    EXPECT_EQ(0, document.elementsByTagName("Object").count());
}

TEST_F(SideFileTest, LoadingCreatesTheCalibrationAndTheObjects)
{
    saveOne();
    // A fresh kernel: no calibration, no objects.
    RkKernelData* kernel = RkKernelData::getInstance();
    // Moves to another video, read by the other reader class, so that the RkMovieMF check further
    // down can only pass if the side file brought raw.avi back.
    ASSERT_TRUE(load(video("raw.mkv")).isOk());
    stack->push(new CmdRemoveCalibration("ten"));
    // Empties the undo stack after the removal, so the calibration commands counted at the end
    // come from loading the side file and not from saveOne.
    stack->clear();
    ASSERT_FALSE(kernel->getCalibrations().contains("ten"));

    ASSERT_TRUE(load(sideFile).isOk());
    ASSERT_TRUE(kernel->getCalibrations().contains("ten"));
    QString current;
    EXPECT_EQ(10.25, kernel->getCurrentCalibData(current).frameWidth);
    EXPECT_EQ("ten", current);
    // Exactly one: the object is restored from the file and not added to a leftover of the first
    // load.
    EXPECT_EQ(1, kernel->getObjects().value(scenetest::kTestObjectType).count());
    EXPECT_TRUE(kernelShowsFrame(0));
    EXPECT_NE(nullptr, dynamic_cast<RkMovieMF*>(bar->clip()));
    int calibrationCommands = 0;
    for (int i = 0; i < stack->count(); ++i)
        calibrationCommands += dynamic_cast<const CmdCreateCalibration*>(stack->command(i)) ||
                                       dynamic_cast<const CmdCurrentCalibration*>(stack->command(i))
                                   ? 1
                                   : 0;
    // One command creates the calibration and one makes it current, so loading changes
    // calibrations through the undo stack and not behind its back.
    EXPECT_EQ(2, calibrationCommands);
}

TEST_F(SideFileTest, MissingMediaPathOpensTheVideoBesideTheSideFile)
{
    QFile::remove(scenetest::tempPath() + "/raw.avi");
    ASSERT_TRUE(QFile::copy(video("raw.avi"), scenetest::tempPath() + "/raw.avi"));
    // The folder does not exist, so only the file name is of use: "/no/such/folder/raw.avi" has to
    // open as raw.avi in the side file's own folder.
    writeFile(sideFile, "<KESTRIX_data><Common Media=\"/no/such/folder/raw.avi\" Calibration=\"none\" CalibFrW=\"0\" "
                        "Unit=\"\"/><Objects/></KESTRIX_data>");
    const int calibrations = RkKernelData::getInstance()->getCalibrations().count();
    ASSERT_TRUE(load(sideFile).isOk());
    EXPECT_EQ(scenetest::tempPath() + "/raw.avi", bar->clip()->getMoviePath());
    EXPECT_EQ(calibrations, RkKernelData::getInstance()->getCalibrations().count()) << "value 0 changes nothing";
    EXPECT_TRUE(kernelShowsFrame(0));
    // Now the media is a bare file name and the calibration has a valid width of 5, which leaves
    // the empty unit as the one reason to ignore it.
    writeFile(sideFile, "<KESTRIX_data><Common Media=\"raw.avi\" Calibration=\"none\" CalibFrW=\"5\" "
                        "Unit=\"\"/><Objects/></KESTRIX_data>");
    ASSERT_TRUE(load(sideFile).isOk());
    EXPECT_EQ(calibrations, RkKernelData::getInstance()->getCalibrations().count()) << "an empty unit changes nothing";
}

TEST_F(SideFileTest, UnreadableOversizedAndEntityFilesLoadNothing)
{
    StatusCapture capture;
    const QString folder = scenetest::tempPath() + "/folder.ccmt";
    // A folder with the side file suffix exists but cannot be opened for reading as a file, which
    // brings out the open error without depending on permissions, so it works for root too.
    QDir().mkpath(folder);
    const RkAppStatus status = load(folder);
    EXPECT_EQ("File open error.", status.getMessage());
    EXPECT_EQ("MvGuiMovieControl::slotMediaLoadRequest", status.getSource());
    // The error must reach the log as well as the caller; the capture has to exist before the load
    // to record it.
    ASSERT_FALSE(capture.captured().isEmpty());
    EXPECT_EQ("File open error.", capture.captured().last().getMessage());

    const QString entity = scenetest::tempPath() + "/entity.ccmt";
    // The external entity makes the whole document be refused. An empty Media value alone would
    // not do, since the root element must be null.
    writeFile(entity, "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><d><Common Media=\"&x;\"/></d>");
    EXPECT_TRUE(mvsidefile::read(entity).document.documentElement().isNull());
    // Nested deeper than the parser's stack allows.
    const QString deep = scenetest::tempPath() + "/deep.ccmt";
    // The 60000 opening tags have as many closing ones, so the text is well formed and the refusal
    // comes from the depth alone.
    writeFile(deep, "<d><Common Media=\"x.avi\"/>" + QByteArray("<o>").repeated(60000) + QByteArray("</o>").repeated(60000)
                        + "</d>");
    EXPECT_TRUE(mvsidefile::read(deep).document.documentElement().isNull());
    const QString big = scenetest::tempPath() + "/big.ccmt";
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<d><Common Media=\"x.avi\"/>");
        // One mebibyte over the limit. The opened flag stays true for such a file, which keeps
        // "could not be opened" apart from "opened, but gave no document".
        ASSERT_TRUE(file.resize(mvsidefile::kMaxBytes + 1024 * 1024));
    }
    const mvsidefile::Content content = mvsidefile::read(big);
    EXPECT_TRUE(content.opened);
    EXPECT_TRUE(content.document.documentElement().isNull());
    QFile::remove(big);
    const QString broken = scenetest::tempPath() + "/broken.ccmt";
    writeFile(broken, "<d><Common Media=");
    // The bytes are taken before the load and compared after it, as the load must not write to a
    // file it could not understand.
    const QByteArray before = readAll(broken);
    EXPECT_TRUE(load(broken).isError());
    EXPECT_EQ(before, readAll(broken)) << "a side file that does not parse is not rewritten";
}

// A really full disk, at every free space from a page to a megabyte: a failed write is reported and
// keeps the previous file, a side file reported saved is whole.
TEST_F(SideFileTest, FailedWriteKeepsThePreviousFile)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("sides"));
    ASSERT_FALSE(folder.isEmpty());
    const QString target = folder + "/b.ccmt";
    saveOne();
    constexpr int kObjects = 400;
    constexpr int kRowLength = 20;
    // Lays the objects out in rows of 20 by remainder and integer division: object 45 lands at (5,
    // 2). The 400 of them are there to push the file past 64 KiB.
    for (int i = 0; i < kObjects; ++i)
        manipulator->createObject(QString("object %1").arg(i), QPointF(i % kRowLength, i / kRowLength), Qt::blue);
    bool handled = false;
    save(sideFile, &handled);
    ASSERT_TRUE(handled);
    // The reference for each later save. The kernel state does not change in the loop, so a
    // complete save must give these very bytes whatever its target path.
    const QByteArray whole = readAll(sideFile);
    ASSERT_GT(whole.size(), 64 * 1024) << "smaller than the save file's buffer";
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        // The order matters: half of the disk is freed first so that "previous" can be written at
        // all, and only then is the space cut down to the size under test.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        writeFile(target, "previous");
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        const RkAppStatus status = save(target, &handled);
        // Either outcome is accepted at any free size, as the test does not predict where the file
        // begins to fit. What is fixed is the pairing: handled goes with the whole new file, not
        // handled with the error and the old content.
        if (handled) {
            EXPECT_EQ(whole, readAll(target)) << "reported saved, but not whole";
        } else {
            EXPECT_EQ("File write error.", status.getMessage());
            EXPECT_EQ("MvGuiMovieControl::slotMediaSaveRequest", status.getSource());
            EXPECT_EQ(-1, status.getCode());
            EXPECT_EQ("previous", readAll(target));
        }
        // Hidden files are listed too, so a temporary file left behind by a failed or a finished
        // save would show up here.
        EXPECT_EQ(QStringList{"b.ccmt"}, QDir(folder).entryList(QDir::Files | QDir::Hidden));
    }
}

TEST_F(BarTest, ThumbnailIsTheMiddleFrameScaledToTheWidth)
{
    // The height follows from the aspect ratio: 1080 * 160 / 1920 = 90.
    const QString path = makeVideoFile(scenetest::tempPath() + "/hd.mp4", 1920, 1080, 10, 25, {"-c:v", "mpeg4", "-q:v", "2"});
    ASSERT_FALSE(path.isEmpty());
    RkImage* thumbnail = nullptr;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaGetImage(path, &thumbnail, 160, status);
    ASSERT_NE(nullptr, thumbnail);
    // The receiver of the request owns the picture and has to delete it.
    const std::unique_ptr<RkImage> owned(thumbnail);
    EXPECT_EQ(QSize(160, 90), thumbnail->getQSize());
    EXPECT_EQ(3, thumbnail->getChannelNum());
    // Frame 5 is the middle of 10. It is decoded separately and scaled by the same engine; the
    // comparison allows for loss instead of asking for equal pixels.
    const RkImage middle = decodeFrame(path, 5);
    RkImage expected(160, 90, 3, RkImage::Depth8);
    RkPixEngine::getInstance()->resizeImage(&middle, &expected, 0);
    EXPECT_GE(psnr(expected, *thumbnail), 25.0);
}

TEST_F(BarTest, ThumbnailOfAnUnreadableFileLogsTheReaderStatus)
{
    StatusCapture capture;
    RkImage* thumbnail = nullptr;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaGetImage(scenetest::tempPath() + "/none.mp4", &thumbnail, 160, status);
    EXPECT_EQ(nullptr, thumbnail);
    // The outer status is a general message with code 0; the reader's own error is kept underneath
    // it as the first cause.
    EXPECT_EQ("Cannot set movie file", status.getMessage());
    EXPECT_EQ(0, status.getCode());
    EXPECT_TRUE(status.getFirstCause().isError());
    ASSERT_FALSE(capture.captured().isEmpty());
    EXPECT_EQ("Cannot set movie file", capture.captured().last().getMessage());
}

// A recording has no index until its writer finishes it: it takes its name only then (a gallery
// watching the folder sees it appear), a thumbnail request meanwhile gets no picture and no
// error, and the finished file gives its picture.
TEST_F(BarTest, ThumbnailOfARecordingWaitsUntilItIsFinished)
{
    // Paired with the rows by index: the first writer makes the WMV file, the second the MP4.
    const std::unique_ptr<iRkVideoWriter> writers[] = {std::make_unique<MvMFVideoWriter>(),
                                                         std::make_unique<MvFfVideoWriter>()};
    const struct
    {
        const char* file;
        FourCC code;
    } rows[] = {{"/recording.wmv", u"WMV2"_4cc}, {"/recording.mp4", u"FMP4"_4cc}};
    for (int i = 0; i < 2; ++i) {
        const QString path = scenetest::tempPath() + rows[i].file;
        iRkVideoWriter* writer = writers[i].get();
        ASSERT_TRUE(writer->initialize(path, QSize(160, 120), 25, 1, 1000000, rows[i].code, 0).isOk()) << i;
        ASSERT_TRUE(writer->startRecording().isOk());
        for (int k = 0; k < 3; ++k) {
            RkImage frame = makeTestFrame(160, 120, k);
            // Times are in microseconds: at 25 frames a second each frame lasts 40000, so the
            // three start at 0, 40000 and 80000.
            ASSERT_TRUE(writer->writeFrame(&frame, k * 40000, 40000).isOk());
        }
        EXPECT_FALSE(QFileInfo::exists(path)) << "an unfinished recording under its name: " << rows[i].file;
        // Created after the writer has started, so it holds only what the thumbnail request logs.
        StatusCapture capture;
        RkImage* thumbnail = nullptr;
        RkAppStatus status;
        RkSignalCenter::getInstance()->emitSignalMediaGetImage(path, &thumbnail, 80, status);
        EXPECT_EQ(nullptr, thumbnail) << rows[i].file;
        EXPECT_FALSE(status.isError()) << rows[i].file;
        EXPECT_TRUE(capture.captured().isEmpty()) << rows[i].file;
        ASSERT_TRUE(writer->closeWriter(false).isOk());
        // Closing must also leave no hidden working file of the recording beside the finished one.
        EXPECT_EQ(QDir(scenetest::tempPath()).entryList({QStringLiteral(".recording.*")}, QDir::Hidden | QDir::Files),
                  QStringList());
        RkSignalCenter::getInstance()->emitSignalMediaGetImage(path, &thumbnail, 80, status);
        // The pointer was still null after the first request, so a picture here comes from the
        // second. It is owned before the check so that it is freed on each way out.
        const std::unique_ptr<RkImage> owned(thumbnail);
        ASSERT_NE(nullptr, thumbnail) << rows[i].file;
        EXPECT_EQ(80, thumbnail->getWidth());
    }
}

TEST_F(BarTest, ThumbnailsFromFourThreadsAreMadeOneAtATime)
{
    // The threads only count, and the single expectation runs on the main thread after the joins.
    // The counter is captured by reference, so the joins must come before it goes out of scope.
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&made, this] {
            for (int i = 0; i < 25; ++i) {
                RkImage* thumbnail = nullptr;
                RkAppStatus status;
                // Odd turns ask for the AVI and even ones for the MKV, so requests for both reader
                // classes overlap. The result is used as soon as the emit returns, so the request
                // must be complete by then.
                RkSignalCenter::getInstance()->emitSignalMediaGetImage(video(i % 2 ? "raw.avi" : "raw.mkv"),
                                                                       &thumbnail, 32, status);
                if (thumbnail && thumbnail->getQSize() == QSize(32, 24))
                    ++made;
                // Deleting null does nothing, so a request that failed needs no branch; it is
                // merely missing from the count.
                delete thumbnail;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads times 25 requests: a request that meets another one in progress has to wait its
    // turn, not come back empty.
    EXPECT_EQ(100, made.load());
}

} // namespace

// Capture of the current image: waiting for the pipe, burn-in at 8 and 16 bits, printing and
// the icon cache names.
#include "irkkernelimage.h"
#include "mvclock.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"
#include "rkviewcommands.h"
#include "scenetestenv.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <atomic>

namespace scenetest {
namespace {

// The 8-bit grey 4 widened to 16 bits, as a fraction of full scale: 4 x 257 = 1028, and 1028 /
// 65535 is about 0.0157, the same as 4 / 255. It is the background the 16-bit burn-in test fills
// in.
constexpr float kGrey16 = 1028.0f / 65535.0f;

// Time that fakeNow reports, in milliseconds. It is global because the clock takes a plain
// function, which cannot capture a test's variables, and it keeps its value between tests, so a
// test sets it before use.
std::atomic<qint64> theNow{0};

qint64 fakeNow()
{
    return theNow.load();
}

// Fixture for captures of the current image. It counts completed fragments without claiming them,
// can force captures through the filter pipe, where TestFilter::hold() delays them, and sends
// exports through the signal center as a request.
class CaptureTest : public SceneTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the connection below needs the kernel image to exist.
        SceneTest::SetUp();
        tools = RkImageTools::getInstance();
        // The listener leaves the bool untouched, so counting never takes a fragment from the
        // capture waiting for it. The connection belongs to this one image object and has to be
        // made again when the image is replaced.
        connection = QObject::connect(RkKernelData::getInstance()->getImage(), &iRKKernelImage::signalImageCompleted,
                                      [this](FrameData, bool&) { ++completions; });
    }

    void TearDown() override
    {
        // The hold flag, the time source and the screen area outlive the fixture. Resetting them
        // here also covers a test that an ASSERT ended early, which would otherwise leave the next
        // one with a held filter or a stopped clock.
        TestFilter::hold() = false;
        MvClock::setTimeSource(nullptr);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        QObject::disconnect(connection);
        SceneTest::TearDown();
    }

    // A kernel image larger than the screen under the segmented preview: captures then come
    // from the pipe, through the test filter.
    void usePipeForCaptures()
    {
        setKernelScreenAreaOverride(QRect(0, 0, 200, 150));
        // installImage replaces the kernel image, so the counter is moved from the old image to
        // the new one.
        QObject::disconnect(connection);
        RKKernelImage* image = installImage(QSize(kViewWidth, kViewHeight), QColor(0, 0, 255));
        connection = QObject::connect(image, &iRKKernelImage::signalImageCompleted,
                                      [this](FrameData, bool&) { ++completions; });
        // Pushing runs the command at once, so the segmented preview is active before the filter
        // is created. The stack owns the command.
        stack->push(new CmdChangePreviewSettings(PreviewSegmented, Qt::red));
        ASSERT_TRUE(registeredFilterManipulator()->createFilter(0));
        // Let the frames these changes started go through first.
        QTest::qWait(100);
    }

    bool exportTo(const QString& path, RkAppStatus& status)
    {
        bool handled = false;
        // Two separate answers: handled tells that a receiver took the request, status how it
        // went. An export that times out gives true together with an error status.
        RkSignalCenter::getInstance()->emitSignalMediaExportRequest(path, handled, status,
                                                                    RkMediaInfo::QualityDefault);
        return handled;
    }

    static QColor pixel16(const RkImage& image, int x, int y)
    {
        // The channels come back as fractions from 0 to 1 for both bit depths. QColor keeps 16
        // bits per channel, so a full channel equals the 255 of an 8-bit colour exactly.
        float r = 0, g = 0, b = 0;
        image.getDataAt(x, y, r, g, b);
        return QColor::fromRgbF(r, g, b);
    }

    RkImageTools* tools = nullptr;
    QMetaObject::Connection connection;
    int completions = 0;
};

TEST_F(CaptureTest, ExportWaitsForItsOwnFragment)
{
    usePipeForCaptures();
    // With the filter held, the export's own fragment cannot finish before the timer has offered
    // the foreign one.
    TestFilter::hold() = true;
    // Starts as true so that the check below also fails if the timer never fired during the
    // export.
    bool foreignTaken = true;
    QTimer::singleShot(50, [&] {
        // A fragment of another request arrives first.
        auto* foreign = new RkImage(8, 8, 3, RkImage::Depth8);
        bool handled = false;
        emit RkKernelData::getInstance()->getImage()->signalImageCompleted(
            FrameData(foreign, 0, 16, 1.0, QRect(0, 0, 8, 8), 999999), handled);
        foreignTaken = handled;
        delete foreign;
        // Released only after the foreign fragment was offered; from here the export can get its
        // own and return.
        TestFilter::hold() = false;
    });
    const QString path = tempPath() + QStringLiteral("/waited.png");
    RkAppStatus status;
    EXPECT_TRUE(exportTo(path, status));
    EXPECT_TRUE(status.isOk());
    EXPECT_FALSE(foreignTaken);

    RkAppStatus readStatus;
    std::unique_ptr<RkImage> saved(tools->loadImageFile(path, readStatus));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getQSize(), QSize(kViewWidth, kViewHeight));
    // Blue is the colour of the installed image, read well outside the 8 x 8 foreign fragment.
    EXPECT_EQ(pixel16(*saved, 200, 150), QColor(0, 0, 255));
}

TEST_F(CaptureTest, ExportGivesUpAfterTenSecondsAndTheLateFragmentIsNotTaken)
{
    usePipeForCaptures();
    TestFilter::hold() = true;
    // Zero is set before the clock is switched over, so the export starts waiting at time 0.
    theNow = 0;
    MvClock::setTimeSource(&fakeNow);
    // After 30 real milliseconds the faked clock jumps from 0 to 10001, just past ten seconds, so
    // the timeout is reached without the wait.
    QTimer::singleShot(30, [] { theNow = 10001; });
    // Setting up the pipe may already have completed some frames, so the late fragment is
    // recognised by a rise over this count.
    const int before = completions;
    RkAppStatus status;
    EXPECT_TRUE(exportTo(tempPath() + QStringLiteral("/late.png"), status));
    EXPECT_TRUE(status.isError());
    EXPECT_FALSE(QFile::exists(tempPath() + QStringLiteral("/late.png")));

    // The held fragment now completes with no export waiting for it, and the signal still reaches
    // the fixture's counter.
    TestFilter::hold() = false;
    EXPECT_TRUE(waitFor([&] { return completions > before; }));
}

class BurnInTest : public CaptureTest
{
protected:
    TestGsObject* redLine(const QPointF& at, const QLineF& line, int width)
    {
        // The line is given relative to the object's position: at (10, 20) a line from (0, 0.5) to
        // (40, 0.5) runs from x 10 to 50 at y 20.5.
        TestGsObject* object = manipulator->createObject(QStringLiteral("line"), at, QColor(255, 0, 0), line);
        object->setPenStyle(Qt::SolidLine, width);
        return object;
    }
};

TEST_F(BurnInTest, SixteenBitLineIsRedAtSixteenBitsAndBlendsAtItsEdges)
{
    // A 2-pixel line centred half a pixel below row 20: row 20 is covered, rows 19 and 21 half.
    redLine(QPointF(10, 20), QLineF(0, 0.5, 40, 0.5), 2);
    RkImage image(64, 48, 3, RkImage::Depth16);
    image.fillColor(4, 4, 4);
    tools->drawEditorObjectsOnImage(&image, QTransform());

    float r = 0, g = 0, b = 0;
    image.getDataAt(30, 20, r, g, b);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    // The half-covered row lies between the line and what was there.
    image.getDataAt(30, 19, r, g, b);
    EXPECT_GT(r, kGrey16);
    EXPECT_LT(r, 1.0f);
    // Green blends from the background's 1028 towards the line's 0, roughly 514 at half cover, so
    // it has to differ from the background as well.
    EXPECT_NE(g, kGrey16);
    // One point above and one below the line, then one before its start at x 10 and one past its
    // end at x 50.
    for (const QPoint& away : {QPoint(30, 10), QPoint(30, 30), QPoint(2, 20), QPoint(60, 20)}) {
        image.getDataAt(away.x(), away.y(), r, g, b);
        EXPECT_FLOAT_EQ(r, kGrey16) << away.x() << "," << away.y();
        EXPECT_FLOAT_EQ(g, kGrey16);
        EXPECT_FLOAT_EQ(b, kGrey16);
    }
    EXPECT_EQ(image.getBitDepth(), RkImage::Depth16);
}

TEST_F(BurnInTest, EightBitImagesArePaintedDirectlyWhateverTheRowLength)
{
    // One pixel wide and centred at y 10.5, the line fills row 10 exactly and leaves rows 8 and 12
    // alone.
    redLine(QPointF(4, 10), QLineF(0, 0.5, 20, 0.5), 1);
    // 32 pixels: rows of 96 bytes, a multiple of 32; 30 pixels: rows of 90 bytes.
    for (int width : {32, 30}) {
        RkImage image(width, 24, 3, RkImage::Depth8);
        image.fillColor(0, 0, 255);
        tools->drawEditorObjectsOnImage(&image, QTransform());
        EXPECT_EQ(pixel16(image, 12, 10), QColor(255, 0, 0)) << width;
        EXPECT_EQ(pixel16(image, 12, 12), QColor(0, 0, 255)) << width;
        EXPECT_EQ(pixel16(image, 12, 8), QColor(0, 0, 255)) << width;
        // The last pixel of the last row is where a wrong row length would have shifted the
        // contents furthest.
        EXPECT_EQ(pixel16(image, width - 1, 23), QColor(0, 0, 255)) << width;
        if (width == 32) {
            EXPECT_EQ(image.getStep() % 32, 0);
        }
    }
}

TEST_F(BurnInTest, HiddenAndNonObjectItemsAreLeftOut)
{
    // The same line as in the test above, where pixel (12, 10) turns red, so blue here is due to
    // the hiding alone.
    TestGsObject* hidden = redLine(QPointF(4, 10), QLineF(0, 0.5, 20, 0.5), 1);
    hidden->setVisible(false);
    RkImage image(32, 24, 3, RkImage::Depth8);
    image.fillColor(0, 0, 255);
    tools->drawEditorObjectsOnImage(&image, QTransform());
    EXPECT_EQ(pixel16(image, 12, 10), QColor(0, 0, 255));
}

TEST_F(BurnInTest, TheTransformPlacesTheObjects)
{
    redLine(QPointF(4, 10), QLineF(0, 0.5, 20, 0.5), 1);
    RkImage image(64, 48, 3, RkImage::Depth8);
    image.fillColor(0, 0, 255);
    // Maps x to 2x - 4 and y to 2y. The line's row 10 becomes rows 20 and 21, and its x range 4 to
    // 24 becomes 4 to 44, so (20, 21) is red while (20, 10), covered without the transform, stays
    // blue.
    tools->drawEditorObjectsOnImage(&image, QTransform(2, 0, 0, 2, -4, 0));
    EXPECT_EQ(pixel16(image, 20, 21), QColor(255, 0, 0));
    EXPECT_EQ(pixel16(image, 20, 10), QColor(0, 0, 255));
}

TEST_F(CaptureTest, PrintingWithoutImageIsFalseWithOneTheCapturesResult)
{
    const QDir folder(RkAppSettings::getAppDataPath());
    const QStringList pattern{QStringLiteral("PrintTmp*")};

    // A newly constructed kernel image without any picture stands for having nothing to print.
    RkKernelData::getInstance()->setImage(new RKKernelImage());
    EXPECT_FALSE(tools->printStillImage());
    EXPECT_TRUE(folder.entryList(pattern, QDir::Files).isEmpty());

    installImage(QSize(kViewWidth, kViewHeight), Qt::white);
    EXPECT_TRUE(tools->printStillImage());
    EXPECT_TRUE(folder.entryList(pattern, QDir::Files).isEmpty());

    // A capture that fails: the pipe refuses the fragment.
    usePipeForCaptures();
    RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    // Input is blocked only around the one call. The check between is an EXPECT, so the pipe is
    // opened again even when it fails.
    pipe->blockInput(true);
    EXPECT_FALSE(tools->printStillImage());
    pipe->blockInput(false);
    EXPECT_TRUE(folder.entryList(pattern, QDir::Files).isEmpty());
}

TEST(IconCacheNames, NamesFollowTheSha1OfThePath)
{
    EXPECT_EQ(RkImageTools::getHashFileName(QStringLiteral("abc")),
              QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    const QString path = QStringLiteral("/data/Images/Cell.png");
    EXPECT_EQ(RkImageTools::getHashIconFileName(path), RkImageTools::getHashIconFileName(path));
    // The paths differ only in upper and lower case, so the path is hashed as written, without
    // folding.
    EXPECT_NE(RkImageTools::getHashIconFileName(path),
              RkImageTools::getHashIconFileName(QStringLiteral("/data/images/cell.png")));
    EXPECT_EQ(RkImageTools::getHashIconFileName(path),
              QDir::currentPath() + QStringLiteral("/IconCache/") + RkImageTools::getHashFileName(path)
                  + QStringLiteral(".png"));
    // Icon and image names share folder and digest; the underscore alone keeps the two files
    // apart.
    EXPECT_EQ(RkImageTools::getHashImageFileName(path),
              QDir::currentPath() + QStringLiteral("/IconCache/") + RkImageTools::getHashFileName(path)
                  + QStringLiteral("_.png"));
}

TEST(IconCacheNames, PathsBeyondLatin1GetNamesOfTheirOwn)
{
    // Within Latin-1 the digest of the Latin-1 bytes, as earlier versions computed it.
    EXPECT_EQ(RkImageTools::getHashFileName(QStringLiteral("/data/Zellkultur \u00e4 \u00b5m.tif")),
              QStringLiteral("d6900563a718c63ef14d3ea0a345cf8e03f3732a"));
    // Beyond it the digest of the UTF-8 bytes, so these no longer share the name of "/data/??.tif".
    EXPECT_EQ(RkImageTools::getHashFileName(QStringLiteral("/data/\u7ec6\u80de.tif")),
              QStringLiteral("27edadd892ca8c5b547110bce63120ad69be6e48"));
    // Two other characters in the same places. Converted to Latin-1 both paths would collapse into
    // the same text, so the differing digests show that each keeps its own cache file.
    EXPECT_EQ(RkImageTools::getHashFileName(QStringLiteral("/data/\u7ec4\u7ec7.tif")),
              QStringLiteral("8623e740459cc5fd8a15da67cef8073384244177"));
}

} // namespace
} // namespace scenetest

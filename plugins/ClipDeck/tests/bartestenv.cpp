/*
 * Gives each test a fresh movie control bar on top of the scene fixture, plus helpers that load a
 * generated video and check what arrives. Loading goes through the signal center, and the outcome
 * is read from the kernel image or the bar's clip.
 */
#include "bartestenv.h"

#include "irkkernelimage.h"
#include "irkvideoclip.h"
#include "mftesthooks.h"
#include "mvguimoviecontrol.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"
#include "videofiletools.h"

#include <QTest>

#include <cmath>

// Made once per program and removed when the program ends.
std::unique_ptr<QTemporaryDir> BarTest::theVideos;

void BarTest::SetUpTestSuite()
{
    // Googletest calls this once for each suite that uses the fixture; from the second call on the
    // videos already exist.
    if (theVideos)
        return;
    theVideos = std::make_unique<QTemporaryDir>();
    ASSERT_FALSE(makeVideoFile(theVideos->filePath("raw.avi"), kW, kH, kFrames, 25).isEmpty());
    ASSERT_FALSE(makeVideoFile(theVideos->filePath("raw.mkv"), kW, kH, kFrames, 25, {"-c:v", "rawvideo", "-pix_fmt", "yuv420p"})
                     .isEmpty());
    ASSERT_FALSE(makeVideoFile(theVideos->filePath("long.avi"), 16, 16, 250, 25).isEmpty());
}

// Left empty because later suites use the same videos.
void BarTest::TearDownTestSuite()
{
}

void BarTest::SetUp()
{
    SceneTest::SetUp();
    bar = new MvGuiMovieControl(nullptr);
    bar->connectToKernel(stack);
}

void BarTest::TearDown()
{
    // Held reads are let go before the bar is deleted, since a player thread stuck in a read
    // cannot reach its stop check.
    mfTestHooks().releaseBlockedReads();
    delete bar;
    mfTestHooks().reset();
    SceneTest::TearDown();
}

QString BarTest::video(const char* name)
{
    return theVideos->filePath(QLatin1String(name));
}

RkAppStatus BarTest::load(const QString& path, bool activate, bool* handled)
{
    bool wasHandled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(path, activate, wasHandled, status);
    if (handled)
        *handled = wasHandled;
    return status;
}

bool BarTest::kernelShowsFrame(int frame)
{
    const RkImage expected = makeTestFrame(kW, kH, frame);
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (!image || image->getWidth() != kW)
        return false;
    for (const QPoint p : {QPoint(3, 5), QPoint(40, 20), QPoint(60, 44)}) {
        float shown[3];
        float wanted[3];
        image->getDataAt(p.x(), p.y(), shown[0], shown[1], shown[2], false, 1);
        expected.getDataAt(p.x(), p.y(), wanted[0], wanted[1], wanted[2]);
        for (int c = 0; c < 3; ++c) {
            // The limit lies between two and three 8-bit steps: a difference of 2/255 passes,
            // 3/255 fails.
            if (std::fabs(shown[c] - wanted[c]) > 2.5f / 255.0f)
                return false;
        }
    }
    return true;
}

bool BarTest::waitForClipFrame(qint64 frame)
{
    // qWaitFor() processes events while it waits; without that, posted frame events would not be
    // delivered.
    return QTest::qWaitFor([&] { return bar->clip() && bar->clip()->getCurrentFrame() == frame && bar->isStopped(); },
                           5000);
}

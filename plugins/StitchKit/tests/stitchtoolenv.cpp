/*
 * Runs the panorama tool against a scripted camera inside one main window shared by the tests of
 * the process. A suite first picks the camera size, which also writes the camera script; SetUp
 * then selects that mode, builds a new tool and starts live view. Tests push frames one at a time
 * and use the tool's count of handled reports to know when a frame has been dealt with.
 */
#include "stitchtoolenv.h"

#include "guitestenv.h"

#include <irksimphotocontrol.h>
#include <mvdevicesetmanager.h>
#include <mvtoolbase.h>
#include <rkimage.h>
#include <rkphotodevicedriver.h>

#include <QCoreApplication>
#include <QFile>

#include <iterator>

namespace stitchtest {

namespace {

// The camera offers every size the tests use, one live mode each; the process loads it once.
const QSize kSizes[] = {QSize(2048, 1536), QSize(1280, 960)};
// Index into kSizes, which is also the mode id written to the camera script.
int g_mode = 0;

} // namespace

// Call before SetUp, which applies the mode. A size that is not in kSizes falls back to mode 0,
// 2048 x 1536.
void StitchToolTest::useCameraSize(const QSize& size)
{
    g_mode = 0;
    for (int i = 0; i < int(std::size(kSizes)); ++i)
        if (kSizes[i] == size)
            g_mode = i;
    // Written on the first call; later calls change the mode index alone, so the script has to
    // list both sizes from the start. The second entry becomes id 1 with size 1280, 960.
    static const bool written = [] {
        const QString path =
            guitest::tempPath() + QStringLiteral("/simcam.json");
        QStringList modes;
        for (int i = 0; i < int(std::size(kSizes)); ++i)
            modes << QStringLiteral(R"({"id": %1, "size": [%2, %3], "scale": 1})")
                         .arg(i)
                         .arg(kSizes[i].width())
                         .arg(kSizes[i].height());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral(R"({"manual": true, "cameras": [{"name": "SimCam_1", "caps": 257, "size": [2048, 1536],
                                     "modes": [%1], "liveMode": 0}]})")
                       .arg(modes.join(QStringLiteral(", ")))
                       .toUtf8());
        qputenv("KESTRIX_SIMCAM_SCRIPT", path.toLocal8Bit());
        return true;
    }();
    Q_UNUSED(written);
}

// Created on first use and kept until the process ends, so help texts of an earlier test would
// remain if SetUp did not clear them.
TestMainWindow& StitchToolTest::window()
{
    static TestMainWindow* theWindow = [] {
        auto* w = new TestMainWindow;
        w->show();
        return w;
    }();
    return *theWindow;
}

void StitchToolTest::SetUp()
{
    WorkspaceTest::SetUp();
    guitest::setSetting(QStringLiteral("ST_AutoSave"), 1);
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    guitest::setSetting(QStringLiteral("MediaPath"), media.path());
    activateSimCam();
    // Needs the simulated camera activated above, and comes before live view starts so that the
    // first frames already have the chosen size.
    MvDeviceSetManager::getInstance()->setCameraParam(RkPhotoDeviceDriver::Mode, g_mode);
    window().clearHelpTexts();
    tool.reset(new MvGsManipVideoRect(&window(), &undoStack));
    // Live view enables the tool entry, as in the program.
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    guitest::waitFor([this] { return tool->tool()->isEnabled(); }, 2000);
}

void StitchToolTest::TearDown()
{
    // A test may have destroyed the tool itself, for instance to check the order of shutdown.
    if (tool) {
        tool->tool()->slotActivate(false);
        tool.reset();
    }
    QCoreApplication::sendPostedEvents();
    WorkspaceTest::TearDown();
}

bool StitchToolTest::pushFrame(RkImage* frame, bool expectReport)
{
    // Counted before the push, so a report handled during the push is not missed.
    const int before = tool->handledReports();
    if (!sim()->pushFrame(frame))
        return false;
    if (!expectReport) {
        // The condition never holds, so this keeps waiting for 150 ms, giving an unwanted report
        // time to show up in the count.
        guitest::waitFor([] { return false; }, 150);
        return tool->handledReports() == before;
    }
    return guitest::waitFor([&] { return tool->handledReports() > before; }, 5000);
}

QString StitchToolTest::lastHelp() const
{
    const auto& texts = window().helpTexts();
    return texts.isEmpty() ? QString() : texts.last().first;
}

} // namespace stitchtest

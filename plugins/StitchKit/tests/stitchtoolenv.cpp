#include "stitchtoolenv.h"

#include "guitestenv.h"

#include <irksimphotocontrol.h>
#include <mvdevicesetmanager.h>
#include <mvtoolbase.h>
#include <rkimage.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace stitchtest {

void StitchToolTest::useCameraSize(const QSize& size)
{
    const QString path = QDir::tempPath() + QStringLiteral("/stitchkit-simcam-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"manual": true, "cameras": [{"name": "SimCam_1", "caps": 257, "size": [%1, %2],
                                     "modes": [{"id": 0, "size": [%1, %2], "scale": 1}], "liveMode": 0}]})")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
    qputenv("KESTRIX_SIMCAM_SCRIPT", path.toLocal8Bit());
}

ToolWindow& StitchToolTest::window()
{
    static ToolWindow* theWindow = [] {
        auto* w = new ToolWindow;
        w->show();
        return w;
    }();
    return *theWindow;
}

void StitchToolTest::SetUp()
{
    WorkspaceTest::SetUp();
    activateSimCam();
    window().clearHelpTexts();
    tool.reset(new MvGsManipVideoRect(&window(), &undoStack));
    // Live view enables the tool entry, as in the program.
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    guitest::waitFor([this] { return tool->tool()->isEnabled(); }, 2000);
}

void StitchToolTest::TearDown()
{
    if (tool) {
        tool->tool()->slotActivate(false);
        tool.reset();
    }
    QCoreApplication::sendPostedEvents();
    WorkspaceTest::TearDown();
}

bool StitchToolTest::pushFrame(RkImage* frame, bool expectReport)
{
    const int before = tool->handledReports();
    if (!sim()->pushFrame(frame))
        return false;
    if (!expectReport) {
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

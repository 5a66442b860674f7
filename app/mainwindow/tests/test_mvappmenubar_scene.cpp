/*
 * Saves the same medium twice, first bare and then with a line drawn on it, and compares the file
 * names requested for export. A medium counts as saved after the first export, so the saved state
 * is cleared before each call. The export itself is only answered, and no image is written.
 */
#include "mvappmenubar.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "scenetesttypes.h"
#include "workspacetestenv.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>

namespace {

class SaveTest : public workspacetest::WorkspaceTest
{
};

// Burnt-in objects never reach the medium's own file: Save writes a numbered copy instead.
TEST_F(SaveTest, ObjectsGoToCopyNameOwnFileStaysClean)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/scan.png");
    QFile touch(file);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();
    installMedium(QSize(64, 48), 3, RkImage::Depth8);
    RkKernelData* kernel = RkKernelData::getInstance();
    // Type and path are added to the installed medium's own data, so its other values stay as they
    // were.
    RkMediaInfo info = kernel->getMediaInfo();
    info.setParameter(RkMediaInfo::ParamMediaType, 0);
    info.setParameter(RkMediaInfo::ParamFilePath, file);
    kernel->setMediaInfo(info);

    QMainWindow window;
    auto* bar = new MvAppMenuBar(&window);
    QStringList exported;
    // The connection ends with this object, which is destroyed before the list that the lambda
    // writes to.
    QObject context;
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaExportRequest, &context,
                     [&exported](const QString& name, bool& handled, RkAppStatus&, RkMediaInfo::MediaFormatQuality) {
                         exported << name;
                         handled = true;
                     });

    kernel->setSavedState(false);
    bar->slotSaveImgCopy();
    scenetest::TestManipulator* tool = scenetest::registeredManipulator();
    tool->setStack(&undoStack);
    tool->createObject(QStringLiteral("line"), QPointF(10, 10), Qt::red);
    // Without this the second Save would find the medium saved and export nothing.
    kernel->setSavedState(false);
    bar->slotSaveImgCopy();
    tool->forgetObjects();

    EXPECT_EQ(exported, QStringList({file, dir.path() + QStringLiteral("/scan_copy_1.png")}));
    EXPECT_TRUE(kernel->isSavedState());
}

} // namespace

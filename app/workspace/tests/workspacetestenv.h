#pragma once

#include "guitestenv.h"
#include "rkimage.h"
#include "statuscapture.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QUndoStack>

class MvGuiStatusBar;
class QGraphicsScene;
class TestMainWindow;
class QGraphicsView;
class RkGsEditor;
class iRkSimPhotoControl;

// What the workspace tests share: a fresh profile of the program's store, the simulated camera
// "SimCam_1" of the build's DevicePlugins folder (manual frames), a shown view of the scene
// editor at scale 1 and a kernel image medium.
namespace workspacetest {

// The micrometre unit as the status bar and the scale ruler write it.
const QString kMicro = QString(QChar(0x00B5)) + QLatin1Char('m');

QString pluginFolder();

// One main window with one status bar for the whole test program, as in the program: the status
// bar's scale-bar tool stays registered with the kernel for the process.
TestMainWindow& mainWindow();
// The main window's undo stack, which the saver keeps.
QUndoStack& sharedUndoStack();
MvGuiStatusBar& statusBar();

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes SimCam_1 the active camera.
    void activateSimCam();
    iRkSimPhotoControl* sim() const;
    // A new current image medium filled with a colour, calibrated when umPerPixel > 0.
    void installMedium(const QSize& size, int channels, RkImage::BitDepth depth, double umPerPixel = 0);
    static int cameraState();

    QUndoStack& undoStack = sharedUndoStack();
    RkGsEditor* editor = nullptr;
    QGraphicsScene* scene = nullptr;
    QGraphicsView* view = nullptr;
};

} // namespace workspacetest

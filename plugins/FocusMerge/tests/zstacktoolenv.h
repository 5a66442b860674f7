#pragma once
// The z-stack tool on the simulated cameras, in the shared test main window.
#include "workspacetestenv.h"

#include "mvgsmanipzvideorect.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class RkImage;

namespace zstacktest {

// "SimCam_1" 2048 x 1536, "SimCam_2" 1280 x 960 and "SimCam_3" 640 x 480, all with manual frames.
QSize cameraSize(const QString& camera);

class ZStackToolTest : public workspacetest::WorkspaceTest
{
protected:
    // The camera the fixture makes active.
    virtual QString camera() const { return QStringLiteral("SimCam_1"); }

    void SetUp() override;
    void TearDown() override;

    // Switches the tool on and waits for its placeholder medium.
    void activate();
    // Pushes the frame and waits until the tool handled it (or, without expectation, that nothing came).
    bool pushFrame(RkImage* frame, bool expectHandled = true);
    // Clicks the camera button (REC or STOP).
    void clickCameraButton();
    // Waits out the time in which a second click is ignored.
    static void waitPastClickGuard();
    // Stops the recording and waits for the new medium of the stack or for the tool's restart.
    void stopAndWaitForRestart();
    // The kernel's medium and its name.
    static std::unique_ptr<RkImage> kernelMedium();
    static QString mediumName();

    std::unique_ptr<MvGsManipZVideoRect> tool;
    QStringList saveRequests;
    QList<bool> saveStartsLive;
    QMetaObject::Connection saveConnection;
};

} // namespace zstacktest

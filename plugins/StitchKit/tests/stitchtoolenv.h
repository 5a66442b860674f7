#pragma once
// The live panorama tool on the simulated camera, in the test main window (camera button and frame-rate label).
#include "workspacetestenv.h"

#include "mvgsmanipvideorect.h"
#include "testmainwindow.h"

#include <QTemporaryDir>

#include <memory>

class RkImage;

namespace stitchtest {

// The camera "SimCam_1" with manual frames, in the live mode of `size` (2048 x 1536 or 1280 x 960);
// the tool made per test. Saved
// media go to a scratch folder without review.
class StitchToolTest : public workspacetest::WorkspaceTest
{
protected:
    static void useCameraSize(const QSize& size);
    static TestMainWindow& window();

    void SetUp() override;
    void TearDown() override;

    // Pushes the camera frame and waits until the tool handled its report (or no report came).
    bool pushFrame(RkImage* frame, bool expectReport = true);
    QString lastHelp() const;

    std::unique_ptr<MvGsManipVideoRect> tool;
    QTemporaryDir media;
};

} // namespace stitchtest

#pragma once

#include "mvprogramstepdriver.h"

#include <QPoint>

#include <memory>

class RkImage;

// A test-only tool plug-in that uses the live panorama tool in the running program as a user
// would: the tool button, the header's camera button to record and to stop, while it moves the
// simulated camera's view across a texture through the camera's manual frames. The steps'
// outcome goes to the file named by PANORAMA_DRIVER_LOG.
class PanoramaDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    PanoramaDriver();
    ~PanoramaDriver() override;

private:
    void buildSteps() override;
    // Pushes the camera's view at the stage position; false without the simulated camera.
    bool pushView();

    std::unique_ptr<RkImage> m_scene;
    QPoint m_stage;
    int m_saveRequests = 0;
};

#pragma once

#include "mvprogramstepdriver.h"

// A test-only tool plug-in that uses the camera's panels in the running program as a user would:
// the "Exposure", "Color" and "Effect" tool entries, the expert exposure slider and the grey
// pipette on the live image, then a grab of the window. The steps' outcome goes to the file named
// by CAMERAPANELS_DRIVER_LOG, the grab to CAMERAPANELS_GRAB.
class CameraPanelsDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    CameraPanelsDriver();

private:
    void buildSteps() override;

    double m_sentExposure = -1.0;
};

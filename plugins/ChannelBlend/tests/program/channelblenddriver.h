#pragma once

#include "mvprogramstepdriver.h"

// A test-only tool plug-in that uses the multi-fluorescence tool in the running program as a user
// would: through its buttons, the strip, the header's camera button and the preview. The steps'
// outcome goes to the file named by CHANNELBLEND_DRIVER_LOG.
class ChannelBlendDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    ChannelBlendDriver();

private:
    void buildSteps() override;

    int m_transfers = 0;
};

#pragma once

#include "mvprogramdriver.h"

// Test-only tool plug-in of the client program: waits for the remote camera, makes a device set
// of it, starts live view and compares two grabs of the window taken a second apart.
class ClientDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    ClientDriver();
    int loadOrder() const override { return 900; }

private:
    bool drive() override;
};

#pragma once

#include "mvprogramdriver.h"

// Test-only tool plug-in, loaded after the camera server: once the program has started with
// "-STARTSERVER" it reports the tool and server state, lets the protocol probe fetch the opening
// lines and a stream, saves a grab of the window, and stops and starts the server with the
// camera button, probing after each click.
class ServerDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    ServerDriver();
    int loadOrder() const override { return 900; }

private:
    bool drive() override;
    // Runs the probe while the program's events go on; its exit code.
    int probe(const QStringList& arguments);
    QString status() const;
};

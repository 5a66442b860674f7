#pragma once

#include "mvprogramdriver.h"

#include <QList>

// Test-only plug-in, loaded after the time-lapse plug-in. It stands in for the gallery, which is
// not part of the program yet: it asks for the series folder's icon from a worker thread as the
// gallery's thumbnail thread does, shows it in a list, and opens the folder with the load request
// a double-click sends. Then it presses play, logs the frames shown, asks the test script for two
// screenshots on the way and closes the window.
class TimeLapseDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    TimeLapseDriver();
    int loadOrder() const override;

private:
    bool drive() override;
    QString writeSeries();
};

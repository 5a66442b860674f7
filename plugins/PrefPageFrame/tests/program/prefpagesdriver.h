#pragma once

#include "mvprogramstepdriver.h"

class QDialog;

// A test-only plug-in that uses the preferences pages in the running program as a user would:
// opens the dialog through the menu and its shortcut, switches the status bar on, grabs every
// page and cancels. Steps go to the file named by PREFPAGES_DRIVER_LOG, grabs to PREFPAGES_SHOTS.
class PrefPagesDriver : public MvProgramStepDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    PrefPagesDriver();
    int loadOrder() const override { return 7000; }

private:
    void buildSteps() override;
    QDialog* dialog() const;
    int currentRow() const;
};

#pragma once

#include "mvprogramdriver.h"

class RkImage;

// Test-only tool plug-in, loaded after the focus stacking and histogram plug-ins: once the program
// has started it records a scripted focus series with "Z-Stacking", grabs the screen, stops and
// waits for the saved stack, then shows a colour frame with "Histogram" and grabs again.
class FocusDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    FocusDriver();
    int loadOrder() const override { return 1000; }

private:
    bool drive() override;
    bool recordStack();
    bool showHistogram();
    bool push(RkImage* frame);
    bool grab(const QString& name);
};

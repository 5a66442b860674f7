#pragma once

#include "mvprogramdriver.h"

// Test-only plug-in, loaded after the gallery: finds the gallery bar by its object names, waits
// for the four thumbnails, asks the test script for a screenshot, opens the second item by a
// double-click, folds and unfolds the bar with Ctrl+G and logs what it saw.
class GalleryDriver : public MvProgramDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    GalleryDriver();
    int loadOrder() const override;

private:
    bool drive() override;
};

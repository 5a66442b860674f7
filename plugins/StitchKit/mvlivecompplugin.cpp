#include "mvlivecompplugin.h"

#include "mvgsmanipvideorect.h"
#include "stitchkitresources.h"

#include <mvguimainwindowbase.h>
#include <rkappsettings.h>

MvLiveCompPlugin::MvLiveCompPlugin() = default;

MvLiveCompPlugin::~MvLiveCompPlugin()
{
    // Its texts leave with the plug-in (a deleted translator is uninstalled).
    delete m_translator;
}

QStringList MvLiveCompPlugin::keys() const
{
    return {QStringLiteral("Live Panorama")};
}

bool MvLiveCompPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    if (key != QLatin1String("Live Panorama"))
        return false;
    initStitchKitResources();
    m_translator.forget();
    m_translator.install();
    m_manipulator = new MvGsManipVideoRect(mainWindow, undoStack);
    return true;
}

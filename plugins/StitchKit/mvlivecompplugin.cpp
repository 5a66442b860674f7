/*
 * Offers the tool under a single key and builds it on request. create() depends on its order:
 * resources, then translation, then the manipulator, so that texts looked up during construction
 * can already be translated.
 */
#include "mvlivecompplugin.h"

#include "mvgsmanipvideorect.h"
#include "stitchkitresources.h"

#include <mvguimainwindowbase.h>
#include <rkappsettings.h>

MvLiveCompPlugin::MvLiveCompPlugin() = default;

// Its texts leave with the plug-in: the loader removes its translator.
MvLiveCompPlugin::~MvLiveCompPlugin() = default;

QStringList MvLiveCompPlugin::keys() const
{
    return {QStringLiteral("Live Panorama")};
}

bool MvLiveCompPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    // A foreign key is turned down before any state changes.
    if (key != QLatin1String("Live Panorama"))
        return false;
    initStitchKitResources();
    m_translator.forget();
    m_translator.install();
    m_manipulator = new MvGsManipVideoRect(mainWindow, undoStack);
    return true;
}

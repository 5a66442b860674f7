/*
 * Loads the plug-ins from the Plugins folder beside the program and lets them create their parts
 * in the main window. All libraries are loaded and sorted first and only then asked to create
 * anything, so that loadOrder and not the file name decides the sequence. The menu bar has to
 * exist by then, as it receives the collected keys.
 */
#include "mvguimainwindow.h"

#include "mvappmenubar.h"
#include "rkappstatus.h"
#include "rkplugininterface.h"
#include "rksignalcenter.h"
#include "trustedmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>

void MvGuiMainWindow::loadPlugins()
{
    QList<QPair<int, RkPluginInterface*>> plugins;
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Plugins"));
    const QStringList files =
        folder.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // Loaded libraries stay loaded; only the checked file's object goes.
        TrustedModule module(QFile::encodeName(folder.absoluteFilePath(file)).toStdString());
        QObject* root = module.loadPlugin();
        if (!root) {
            RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1, QFile::decodeName(module.error().c_str()),
                                          QStringLiteral("MvGuiMainWindow::loadPlugins"));
            // One library that fails to load is logged and does not stop the others.
            continue;
        }
        auto* plugin = qobject_cast<RkPluginInterface*>(root);
        if (!plugin)
            continue;
        const int order = plugin->loadOrder();
        auto position = plugins.begin();
        // Passing equal orders keeps plug-ins of the same order in file name sequence: orders 20,
        // 10, 20 become 10, first 20, second 20.
        while (position != plugins.end() && position->first <= order)
            ++position;
        plugins.insert(position, qMakePair(order, plugin));
    }

    QStringList names;
    for (const auto& entry : plugins) {
        names << entry.second->keys();
        for (const QString& key : entry.second->keys())
            entry.second->create(key, this, m_undoStack);
    }
    m_menuBar->addPreferencesActions(names);
    // Sent even when no plug-in was found, and only after every create call has returned.
    RkSignalCenter::getInstance()->emitSignalPluginsLoaded();
}

#pragma once

#include "rkplugininterface.h"

#include <QObject>

// A preferences page that adds its list entry and an empty page as the page plug-ins do; the
// general page inserts itself at the front.
class PageProbe : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;
};

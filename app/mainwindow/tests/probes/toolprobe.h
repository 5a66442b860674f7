#pragma once

#include "rkplugininterface.h"

#include <QObject>

class RkMediaInfo;

// A tool plug-in that only reports: its creation, the signals of the start and the new medium.
// With KESTRIX_PROBE_CLOSE_MS set it closes the main window that long after the start.
class ToolProbe : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RkPluginInterface_iid)
    Q_INTERFACES(RkPluginInterface)

public:
    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

private:
    void report(const QString& text) const;
    void onNewMedia(const RkMediaInfo& info, bool&);
};

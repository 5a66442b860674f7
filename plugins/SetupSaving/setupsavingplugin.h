#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class PrefStorageOptions;
class QListWidgetItem;

// Offers the Storage Options page.
class SetupSavingPlugin : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupSavingPlugin")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupSavingPlugin() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 150; }

    // The dialog parents the page and the list owns the item.
    PrefStorageOptions* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    PrefStorageOptions* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

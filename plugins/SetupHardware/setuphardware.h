#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class DeviceConfigurationPage;
class QListWidgetItem;

// Offers the Device Configuration page (key "Device Configuration").
class SetupHardware : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupHardware")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupHardware() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 160; }

    // The dialog parents the page and the list owns the item.
    DeviceConfigurationPage* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    DeviceConfigurationPage* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

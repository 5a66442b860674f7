#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class PrefCameraPage;
class QListWidgetItem;

// Offers the Local camera page (key "Camera").
class SetupImager : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupImager")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupImager() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 140; }

    // The dialog parents the page and the list owns the item.
    PrefCameraPage* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    PrefCameraPage* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

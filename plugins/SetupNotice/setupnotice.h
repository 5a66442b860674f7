#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class PrefStatusBar;
class QListWidgetItem;

// Offers the Status Bar page.
class SetupNotice : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupNotice")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupNotice() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 170; }

    // The dialog parents the page and the list owns the item.
    PrefStatusBar* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    PrefStatusBar* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class PrefElementsOfStylePage;
class QListWidgetItem;

// Offers the Elements of Style page.
class SetupLook : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupLook")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupLook() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 180; }

    // The dialog parents the page and the list owns the item.
    PrefElementsOfStylePage* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    PrefElementsOfStylePage* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

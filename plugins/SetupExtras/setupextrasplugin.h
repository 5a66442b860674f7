#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class PrefAdditionalServicePage;
class QListWidgetItem;

// Offers the Additional Services page.
class SetupExtrasPlugin : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupExtrasPlugin")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupExtrasPlugin() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 190; }

    // The dialog parents the page and the list owns the item.
    PrefAdditionalServicePage* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    PrefAdditionalServicePage* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

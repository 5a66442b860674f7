#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class GeneralPage;
class QListWidgetItem;

// Offers the General page, the first row of the preferences dialog although it is created last.
class SetupCommon : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SetupCommon")
    Q_INTERFACES(RkPluginInterface)

public:
    SetupCommon() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 6106; }

    // The dialog parents the page and the list owns the item.
    GeneralPage* page() const { return m_page; }

private:
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    GeneralPage* m_page = nullptr;
    QListWidgetItem* m_item = nullptr;
};

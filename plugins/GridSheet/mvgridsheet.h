#pragma once

#include "mvtranslationloader.h"
#include "rkplugininterface.h"

#include <QObject>

class MvDataTable;
class MvGuiReportToolUi;
class MvMediaInfoView;
class MvOptionsView;
class MvToolBase;
class QWidget;

// The data table plug-in: one key, "Data table", the report tool whose panel toggles the
// measurement table, the metadata view and the settings view. What create builds lives until
// the process ends.
class MvGridSheet : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvGridSheet" FILE "gridsheet.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvGridSheet();
    ~MvGridSheet() override;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 75; }

    MvToolBase* tool() const { return m_tool; }
    QWidget* panel() const { return m_panel; }
    MvGuiReportToolUi* panelForm() const { return m_panelForm; }
    MvDataTable* dataTable() const { return m_dataTable; }
    MvMediaInfoView* mediaInfoView() const { return m_mediaInfoView; }
    MvOptionsView* optionsView() const { return m_optionsView; }
    const QString& currentLanguage() const { return m_translator.currentLanguage(); }

    // The icon from ":/gridsheet/<name>-inactive|normal|active|hover.svg" at (width x 24) x factor.
    static QIcon buildIcon(const QString& name, int width, double factor);

private:
    MvTranslationLoader m_translator{QStringLiteral(":/gridsheet/")};
    MvDataTable* m_dataTable = nullptr;
    MvGuiReportToolUi* m_panelForm = nullptr;
    MvToolBase* m_tool = nullptr;
    QWidget* m_panel = nullptr;
    MvMediaInfoView* m_mediaInfoView = nullptr;
    MvOptionsView* m_optionsView = nullptr;
};

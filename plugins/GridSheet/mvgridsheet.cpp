/*
 * Builds the report tool and everything its panel controls. The host asks for a key, and create
 * then makes the tool, fills and scales its panel, and finally constructs the three views. Those
 * views receive the same tool and panel form, so both must be complete before them. Icons for the
 * tool and the panel buttons come from one helper that reads the plug-in's resources.
 */
#include "mvgridsheet.h"

#include "gridsheetresources.h"
#include "mvdatatable.h"
#include "mvguireporttoolui.h"
#include "mvmediainfoview.h"
#include "mvoptionsview.h"

#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvsvgtoolicon.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"

#include <QToolButton>
#include <QWidget>

MvGridSheet::MvGridSheet()
{
    initGridSheetResources();
}

// The tool, the panel and the views stay until the process ends; only the translator goes.
MvGridSheet::~MvGridSheet() = default;

QStringList MvGridSheet::keys() const
{
    return {QStringLiteral("Data table")};
}

QIcon MvGridSheet::buildIcon(const QString& name, int width, double factor)
{
    // Disabled looks the same on or off. A checked button uses "active" both at rest and under the
    // mouse, so hovering changes only an unchecked one.
    static const QList<MvSvgIconPart> parts = {
        {"inactive", QIcon::Disabled, QIcon::Off},
        {"inactive", QIcon::Disabled, QIcon::On},
        {"normal", QIcon::Normal, QIcon::Off},
        {"active", QIcon::Normal, QIcon::On},
        {"active", QIcon::Active, QIcon::On},
        {"hover", QIcon::Active, QIcon::Off},
    };
    return buildSvgIconFrom(QStringLiteral(":/gridsheet/"), factor, name, width, parts);
}

bool MvGridSheet::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    // A foreign key is refused before any member is touched.
    if (key != QLatin1String("Data table"))
        return false;
    initGridSheetResources();
    // The translator has to be installed before the first tr call below, since the tool's title is
    // translated once, when it is constructed.
    m_translator.forget();
    m_translator.install();

    const double factor = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
    m_tool = new MvToolBase(mainWindow, buildIcon(QStringLiteral("report"), 32, factor), tr("Report tool"),
                            QStringLiteral("report"), false);
    m_tool->setResetVisible(false);

    m_panelForm = new MvGuiReportToolUi;
    m_panel = new QWidget;
    m_panelForm->setupUi(m_panel);
    m_panel->setStyleSheet(buildScaledStyleSheet(factor));
    // Runs after setupUi because the widgets to scale must already exist under the panel.
    scaleWidgetTree(m_panel, factor, true, true);

    const QSize buttonSize = scaleSize(QSize(32, 24), factor);
    const QList<QPair<QToolButton*, const char*>> buttons = {{m_panelForm->theDataTableButton, "measure"},
                                                             {m_panelForm->theMediaInfoButton, "xmp"},
                                                             {m_panelForm->theOptionsViewButton, "opt"}};
    for (const auto& button : buttons) {
        // The icons are built with the factor and the buttons fixed to the equally scaled size: at
        // 1.5, 32 x 24 becomes 48 x 36.
        button.first->setIcon(buildIcon(QLatin1String(button.second), 32, factor));
        button.first->setIconSize(buttonSize);
        button.first->setFixedSize(buttonSize);
    }
    m_tool->setGuiWidget(m_panel);
    m_tool->setEnabled(true, false);

    m_dataTable = new MvDataTable(mainWindow, undoStack, m_tool, m_panelForm);
    m_mediaInfoView = new MvMediaInfoView(mainWindow, undoStack, m_tool, m_panelForm);
    m_optionsView = new MvOptionsView(mainWindow, undoStack, m_tool, m_panelForm);
    return true;
}

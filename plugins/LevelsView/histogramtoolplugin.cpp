/*
 * Builds the histogram tool's entry and panel for the main window and keeps the tool's state in
 * step with the devices. create assembles the parts and connects the signals last; from then on
 * the two slots pass activation on to the histogram and switch the tool as cameras come and go.
 * The slots use the pointers without a check, so they may run only after create has returned true.
 */
#include "histogramtoolplugin.h"

#include "mvguihistogram.h"
#include "mvguihistogrampanelui.h"

#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvlookhelpers.h>
#include <mvscale.h>
#include <mvtoolbase.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>

#include <QFrame>
#include <QSignalBlocker>
#include <QVBoxLayout>

HistogramToolPlugin::HistogramToolPlugin() = default;

HistogramToolPlugin::~HistogramToolPlugin()
{
    delete m_form;
}

QStringList HistogramToolPlugin::keys() const
{
    return {QStringLiteral("Histogram tool")};
}

bool HistogramToolPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != QLatin1String("Histogram tool"))
        return false;
    m_mainWindow = mainWindow;
    m_tool = new MvToolBase(mainWindow, QStringLiteral("histogram"), tr("Histogram"), QStringLiteral("Histogram"), false);
    m_tool->setResetVisible(false);
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("HistogramWidget"));
    m_form = new MvGuiHistogramPanelUi;
    m_form->setupUi(m_panel);
    m_panel->setFixedHeight(120);
    delete m_form->theDummy;
    // The form outlives this widget and would otherwise carry a dangling pointer.
    m_form->theDummy = nullptr;
    const double f = readScalingFactor();
    // Done before the histogram is inserted, because MvGuiHistogram applies the factor to its own
    // fixed size and must not be scaled a second time.
    scaleWidgetTree(m_panel, f, true, true);
    m_histogram = new MvGuiHistogram(m_form, mainWindow, m_tool, m_panel);
    m_form->verticalLayout->insertWidget(0, m_histogram);
    m_panel->setStyleSheet(buildScaledStyleSheet(f));
    m_form->line->setStyleSheet(QStringLiteral("QFrame {background - color:rgb(98,98,98); color: rgb(49, 49, 49)}"));
    m_tool->setGuiWidget(m_panel);
    m_activated = false;
    connect(m_tool, &MvToolBase::toolActivated, this, &HistogramToolPlugin::slotToolActivated);
    connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalDeviceSetModified, this,
            &HistogramToolPlugin::slotDeviceSetModified);
    return true;
}

void HistogramToolPlugin::slotToolActivated(bool aActivated)
{
    m_activated = aActivated;
    m_histogram->setActivated(aActivated);
}

void HistogramToolPlugin::slotDeviceSetModified(int)
{
    if (MvDeviceSetManager::getInstance()->getActiveCamera()) {
        m_tool->setEnabled(true, false);
        m_tool->slotActivate(m_activated);
        return;
    }
    // Without a camera only a live stream, type 51, switches the tool off; with other media its
    // state is left as it is.
    if (RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt() == 51) {
        m_tool->setEnabled(false, false);
        m_tool->slotActivate(false);
    }
}

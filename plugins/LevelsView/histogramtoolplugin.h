/*
 * Declares a widget that is also the plug-in object: keys() names what create accepts, and create
 * makes the parts that the accessors hand out, which are null until then.
 */
#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class MvGuiHistogram;
class MvToolBase;
struct MvGuiHistogramPanelUi;

// The histogram tool plug-in: the tool entry "Histogram" with its panel and histogram widget.
class HistogramToolPlugin : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "HistogramToolPlugin" FILE "levelsview.json")
    Q_INTERFACES(RkPluginInterface)

public:
    HistogramToolPlugin();
    ~HistogramToolPlugin() override;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 40; }

    MvToolBase* tool() const { return m_tool; }
    MvGuiHistogram* histogram() const { return m_histogram; }
    QWidget* panel() const { return m_panel; }
    const MvGuiHistogramPanelUi* form() const { return m_form; }

public slots:
    void slotToolActivated(bool aActivated);
    void slotDeviceSetModified(int aFlag);

private:
    // The state the tool last reported, used to restore it when a camera is active again.
    bool m_activated = false;
    MvGuiMainWindowBase* m_mainWindow = nullptr;
    MvToolBase* m_tool = nullptr;
    MvGuiHistogram* m_histogram = nullptr;
    QWidget* m_panel = nullptr;
    // Allocated in create and deleted in the destructor; the histogram works on the same form
    // through its own pointer.
    MvGuiHistogramPanelUi* m_form = nullptr;
};

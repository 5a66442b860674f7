#pragma once

#include "rkplugininterface.h"

#include <QList>
#include <QWidget>

class MvGuiMainWindowBase;
class MvGuiMeasurementTool;
class MvToolBase;
class RkGsManipulator;

// The measurement tool plug-in: builds the tool, its panel and the measurement manipulators,
// and decides when the tool may be used (a live stream, or a calibrated still medium).
class MvMeasurementToolPlugin : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvMeasurementToolPlugin" FILE "rulerkit.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvMeasurementToolPlugin();

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

    bool isMeasurementCalibrated() const;
    MvToolBase* tool() const { return m_tool; }
    MvGuiMeasurementTool* panel() const { return m_panel; }
    // In creation order: distance, then the shape tools, angle last.
    const QList<RkGsManipulator*>& manipulators() const { return m_manipulators; }

public slots:
    void slotToolActivated(bool aToolActivate);
    void slotEditorScaleChanged();
    void slotMediaLoaded();
    void slotCameraStatePermanentlyChanged(int aState);
    void slotCameraStateChanged(int aState);
    void slotDeviceSetModified(int aFlags);
    // The preferences the tool opened for a calibration closed: with Ok and a calibration now,
    // the tool opens as it was asked to.
    void slotPreferencesFinished(int aResult);

protected:
    bool eventFilter(QObject* anObj, QEvent* anEvent) override;

private:
    // The tools between distance and angle: free form, free line, multiple and parallel
    // distance, circle.
    void createShapeManipulators(QUndoStack* undoStack);
    void endMeasurementOverride();

    MvGuiMainWindowBase* m_mainWindow = nullptr;
    MvToolBase* m_tool = nullptr;
    MvGuiMeasurementTool* m_panel = nullptr;
    bool m_wasActive = false;
    QList<RkGsManipulator*> m_manipulators;
    bool m_disabledByBuddy = false;
    // Disabled for a recording; its end gives the tool back.
    bool m_disabledByRecording = false;
    // The tool sent the user to the preferences to calibrate.
    bool m_calibrationAsked = false;
};

#pragma once

#include "deviceconfigurationpageui.h"
#include "rkappstatus.h"

#include <QMetaObject>
#include <QRegExpValidator>
#include <QWidget>

class MvGsManipCalibration;
class MvGuiMainWindowBase;
class QComboBox;
class QLineEdit;
class QUndoStack;

// The camera configuration kept by the device library: device sets, the active camera, rotation,
// mirroring, resolutions, colour temperature, white shading and the objectives' measurement
// calibrations. Every control acts on the library at once; the page holds no pending changes and
// rebuilds itself from the library on show and on relevant device-set changes.
class DeviceConfigurationPage : public QWidget, public Ui_DeviceConfigurationPageUi
{
    Q_OBJECT

public:
    // Judges custom objective names: slashes and backslashes never, else the pattern.
    class myValidator : public QRegExpValidator
    {
    public:
        myValidator(const QRegExp& pattern, QObject* parent);
        State validate(QString& input, int& pos) const override;
    };

    // Codes (Qt::UserRole) of the action items of the device-set and objective combos.
    enum DeviceSetCode { SetNew = 1, SetRename = 2, SetDelete = 3 };
    enum ObjectiveCode { CreateCustom = 1, DeleteCustom = 3, RemoveCalibration = 4, FixedObjective = 5, CustomObjective = 6 };

    DeviceConfigurationPage(MvGuiMainWindowBase* mainWindow, QWidget* parent, QUndoStack* undoStack);
    ~DeviceConfigurationPage() override;

    MvGsManipCalibration* calibrationManipulator() const { return theCalibrationManip; }
    const QValidator* setNameValidator() const { return &theSetNameValidator; }
    const QValidator* objectiveValidator() const { return &theObjectiveValidator; }
    bool isShadingCalibrating() const { return bool(m_shadingConnection); }

public slots:
    void slotDeviceSetHighlighted(const QString& text);
    void slotDeviceSelected(const QString& aName);
    void slotDeviceEditFinished();
    void slotMaginifcationEditFinished();
    void slotCameraSelected(const QString& name);
    void slotRotationSelected(const QString& text);
    void slotObjectiveHighlighted(int aIndex);
    void slotObjectiveSelected(int aIndex);
    void slotObjectiveIndexChanged(int aIndex);
    void slotTemperatureSelected(int anIndex);
    void slotAspectRatioSelected(int anAspectType);
    void slotLiveResSelected(int aRes);
    void slotCaptureResSelected(int aRes);
    void slotDeviceSetModified(int aFlags);
    void calibrateWhiteShading();
    void slotWhiteShadingToggled(bool on);
    void slotCalibrate();
    void slotWhiteShadingCalibrationHelpBttn();
    void slotWhiteShadingStatus(int status, int remainingSeconds, RkAppStatus result);
    void slotFastCaptureToggled(bool aToggled);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updatePage();
    void updateWhiteShading();
    void updateColorTemperature();
    void updateObjectives();
    void fillObjectives();
    void addCustomObjective(const QString& name);
    void fillAspectRatios();
    void fillResolutions(int ratio, int kind);
    // Sets the camera parameter to the row's mode unless it already has it.
    void applyResolution(const QComboBox* combo, int row, int parameter);
    // Makes the combo editable with the text selected; its signals stay blocked until the slot,
    // connected to the line edit's editingFinished, has run.
    void beginNameEdit(QComboBox* combo, const QValidator* validator, const QString& text,
                       void (DeviceConfigurationPage::*finished)());
    // The line edit of a combo in name-edit mode, disconnected from its finishing slot; null when
    // the combo is not editable.
    QLineEdit* endNameEdit(QComboBox* combo);
    // The end of a device-set action: falls back to the first valid set on an error, then shows
    // the library's state and starts live view.
    void finishDeviceSetAction(RkAppStatus status, bool waitCursor);

    MvGuiMainWindowBase* theMainWindow;
    QString theDeviceSetName;
    const int theTemperatureOffset = 100;
    QUndoStack* theUndoStack;
    QWidget* theParent;
    MvGsManipCalibration* theCalibrationManip;
    bool theBusy = false;
    bool theNewSet = false;
    int theObjectiveIndex = -1;
    QRegExpValidator theSetNameValidator;
    myValidator theObjectiveValidator;

    QMetaObject::Connection m_modifiedConnection;
    QMetaObject::Connection m_shadingConnection;
};

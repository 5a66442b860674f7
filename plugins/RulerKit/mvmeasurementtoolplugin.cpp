/*
 * Builds the measurement tool with its panel and manipulators, then switches the tool on and off
 * as cameras, media and recordings come and go. create() wires the signals, and from then on the
 * slots do the work. They share m_wasActive, the user's last wish for the tool, and two flags that
 * tell why it is disabled, so that one slot does not enable what another has switched off.
 * Activating the tool without a calibration leads to the preferences, and closing those can reopen
 * it.
 */
#include "mvmeasurementtoolplugin.h"

#include "mvbuddyrule.h"
#include "mvcalibrationhint.h"
#include "mvdevicesetmanager.h"
#include "mvgsmanipangle.h"
#include "mvgsmanipcircle.h"
#include "mvgsmanipdistance.h"
#include "mvgsmanipfreeform.h"
#include "mvgsmanipmultiply.h"
#include "mvgsmanipparalell.h"
#include "mvguimainwindowbase.h"
#include "mvguimeasurementtool.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QDialog>
#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedLayout>

namespace {
constexpr int kMediaTimeSequence = 33;
constexpr int kMediaLiveStream = 51;
constexpr int kMediaNone = 100;
// The camera states are bits tested with &, so a state of 3 counts as both live and recording.
constexpr int kCameraLive = 1;
constexpr int kCameraRecording = 2;

int mediaType()
{
    return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt();
}
} // namespace

MvMeasurementToolPlugin::MvMeasurementToolPlugin()
    : QWidget(nullptr)
{
}

QStringList MvMeasurementToolPlugin::keys() const
{
    return {QStringLiteral("Measurement")};
}

int MvMeasurementToolPlugin::loadOrder() const
{
    return 50;
}

bool MvMeasurementToolPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    // Cleared before the key is checked, so after a refused key tool() and panel() return null.
    m_mainWindow = nullptr;
    m_tool = nullptr;
    m_panel = nullptr;
    if (key != QLatin1String("Measurement"))
        return false;
    m_mainWindow = mainWindow;
    m_wasActive = false;
    m_disabledByBuddy = false;
    m_tool = new MvToolBase(mainWindow, QStringLiteral("tool-measure"), tr("Measurement"), QStringLiteral("Measurement"),
                            false);
    m_panel = new MvGuiMeasurementTool();
    // Lets eventFilter() see the panel being disabled, whoever causes it.
    m_panel->installEventFilter(this);
    m_tool->setGuiWidget(m_panel);
    // The tool starts disabled; the device, camera and media slots enable it once there is
    // something to measure.
    m_tool->setEnabled(false, false);
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    connect(devices, SIGNAL(signalDeviceSetModified(int)), this, SLOT(slotDeviceSetModified(int)));

    m_manipulators << new MvGsManipDistance(m_tool, m_panel, undoStack);
    createShapeManipulators(undoStack);
    m_manipulators << new MvGsManipAngle(m_tool, m_panel, undoStack);

    connect(m_tool, SIGNAL(toolActivated(bool)), this, SLOT(slotToolActivated(bool)));
    connect(devices, SIGNAL(signalCameraStatePermanentlyChanged(int)), this, SLOT(slotCameraStatePermanentlyChanged(int)));
    connect(devices, SIGNAL(signalCameraStateChanged(int)), this, SLOT(slotCameraStateChanged(int)));
    connect(RkSignalCenter::getInstance(), SIGNAL(signalMediaLoaded()), this, SLOT(slotMediaLoaded()));
    // The buddy-image state is looked at on every scale change of the editor.
    connect(RkGsEditor::getInstance(), SIGNAL(scaleChanged()), this, SLOT(slotEditorScaleChanged()));
    return true;
}

void MvMeasurementToolPlugin::createShapeManipulators(QUndoStack* undoStack)
{
    m_manipulators << new MvGsManipFreeForm(m_tool, m_panel, undoStack)
                   << new MvGsManipFreeLine(m_tool, m_panel, undoStack)
                   << new MvGsManipMultiply(m_tool, m_panel, undoStack)
                   << new MvGsManipParalell(m_tool, m_panel, undoStack)
                   << new MvGsManipCircle(m_tool, m_panel, undoStack);
}

// Either source is enough: a calibration above 0 for the current objective, or a calibrated
// picture on show.
bool MvMeasurementToolPlugin::isMeasurementCalibrated() const
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    if (devices->getMeasurementCalibration(devices->getCurrentObjective(), -1) > 0)
        return true;
    return RkShownCalibration::isCalibrated();
}

void MvMeasurementToolPlugin::endMeasurementOverride()
{
    // The override is restored only if it belongs to one of this plug-in's manipulators; one set
    // by another tool stays in force.
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (m_manipulators.contains(editor->getOverrideManipulator()))
        editor->restoreOverrideManipulator();
}

void MvMeasurementToolPlugin::slotToolActivated(bool aToolActivate)
{
    // Remembered for the slots that reapply the activation later, for instance after a new medium
    // is loaded.
    m_wasActive = aToolActivate;
    const bool calibrated = isMeasurementCalibrated();
    if (!aToolActivate) {
        endMeasurementOverride();
        return;
    }
    if (calibrated || !m_mainWindow)
        return;
    QWidget* dialog = m_mainWindow->getPreferencesDialog();
    if (dialog)
        dialog->show();
    QListWidget* pages = m_mainWindow->getPreferencesPageList();
    for (int i = 0; pages && i < pages->count(); ++i) {
        QListWidgetItem* item = pages->item(i);
        // The page is recognised by its whatsThis text, not by its position or visible title. If
        // no page matches, the loop runs out and the tool stays active.
        if (item->whatsThis() == QLatin1String("Device Configuration")) {
            pages->setCurrentItem(item);
            QStackedLayout* stack = m_mainWindow->getPreferencesPageStack();
            showCalibrationHint(dialog, stack ? stack->currentWidget() : nullptr);
            if (auto* preferences = qobject_cast<QDialog*>(dialog)) {
                // The connection outlives this one visit to the preferences, so the flag marks
                // whether a closing dialog answers the tool's request. The unique connection keeps
                // repeated requests from calling the slot several times.
                m_calibrationAsked = true;
                connect(preferences, &QDialog::finished, this, &MvMeasurementToolPlugin::slotPreferencesFinished,
                        Qt::UniqueConnection);
            }
            // The tool closes while the user calibrates; slotPreferencesFinished() opens it again.
            m_tool->slotActivate(false);
            m_tool->slotExpandGui(false);
            return;
        }
    }
}

void MvMeasurementToolPlugin::slotPreferencesFinished(int aResult)
{
    // The flag is used up whatever the result. After a cancel, a later ordinary visit to the
    // preferences must not open the tool.
    const bool asked = m_calibrationAsked;
    m_calibrationAsked = false;
    if (asked && aResult == QDialog::Accepted && m_tool && isMeasurementCalibrated())
        m_tool->slotActivate(true);
}

void MvMeasurementToolPlugin::slotDeviceSetModified(int aFlags)
{
    if (!(aFlags & (MvDeviceSetManager::SetActivated | MvDeviceSetManager::SetRemoved)) || !m_tool)
        return;
    // With the tool's signals blocked, slotActivate() cannot reach slotToolActivated(), which
    // would overwrite m_wasActive and could open the preferences just because a device changed.
    const QSignalBlocker block(m_tool);
    if (MvDeviceSetManager::getInstance()->getActiveCamera()) {
        m_tool->setEnabled(true, false);
        // With a camera the tool reopens only if it was open before and a calibration exists. With
        // neither a camera nor a live stream, its state is left alone.
        m_tool->slotActivate(isMeasurementCalibrated() && m_wasActive);
    } else if (mediaType() == kMediaLiveStream) {
        m_tool->setEnabled(false, true);
        m_tool->slotActivate(m_wasActive);
    }
}

void MvMeasurementToolPlugin::slotCameraStateChanged(int aState)
{
    if (!(aState & kCameraLive) || !m_tool)
        return;
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // Live frames are always measurable; the still shown before them (an uncalibrated snapshot's
    // review) may have disabled the tool, and live view publishes no medium that would enable it.
    // A buddy image removed as live view restarts (Z-stacking's end) changes no scale.
    applyBuddyRule(m_tool, m_disabledByBuddy);
    // The buddy flag is read after applyBuddyRule() has run, so the order of these steps matters.
    // A running recording also keeps the tool disabled.
    if (devices->getActiveCamera() && !m_disabledByBuddy && !m_disabledByRecording) {
        const QSignalBlocker block(m_tool);
        m_tool->setEnabled(true, false);
    }
    // Only the objective's own calibration counts here, not that of a shown picture as in
    // isMeasurementCalibrated(). Signals are no longer blocked at this point.
    if (!(devices->getMeasurementCalibration(devices->getCurrentObjective(), -1) > 0))
        m_tool->slotActivate(false);
}

void MvMeasurementToolPlugin::slotCameraStatePermanentlyChanged(int aState)
{
    if (!m_tool)
        return;
    if (!(aState & kCameraRecording)) {
        // No medium is loaded when a recording ends: the tool comes back as with a loaded one.
        if (m_disabledByRecording) {
            // Cleared first, so further states without the recording bit do not repeat the reload.
            m_disabledByRecording = false;
            slotMediaLoaded();
        }
        return;
    }
    m_disabledByRecording = true;
    // The tool's signals are not blocked here, so deactivating it can reach slotToolActivated()
    // and clear m_wasActive. The saved value is put back so that the tool reopens after the
    // recording if it was open before.
    const bool wasActive = m_wasActive;
    m_tool->slotActivate(false);
    m_tool->setEnabled(false, false);
    m_wasActive = wasActive;
}

void MvMeasurementToolPlugin::slotMediaLoaded()
{
    if (!m_tool)
        return;
    const QSignalBlocker block(m_tool);
    const RkMediaInfo& media = RkKernelData::getInstance()->getMediaInfo();
    const int type = mediaType();
    // Live frames shown over the last medium are a live stream, whatever that medium was.
    const bool unusable = !RkShownCalibration::showsLiveFrames()
                          && (media.isVideoFile() || type == kMediaTimeSequence || type == kMediaNone
                              || (type != kMediaLiveStream && !media.isCalibrated()));
    // Video files and time sequences are refused even when calibrated, while a still passes if it
    // has a calibration. If the buddy rule already holds the tool disabled, neither branch touches
    // it.
    if (unusable) {
        if (!m_disabledByBuddy)
            m_tool->setEnabled(false, true);
        return;
    }
    if (!m_disabledByBuddy) {
        m_tool->setEnabled(true, false);
        m_tool->slotActivate(m_wasActive);
    }
    if (type != kMediaLiveStream)
        return;
    RkKernelData* kernel = RkKernelData::getInstance();
    // On a live stream the labels of objects already drawn are refreshed. Objects without a parent
    // manipulator are skipped, and the manipulator is told whether the kernel still knows the
    // object.
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        RkGsManipulator* manipulator = object->getParentManipulator();
        if (!manipulator)
            continue;
        const bool found = kernel->getObject(manipulator->getObjectType(), manipulator->getObjectIdx(object)) != nullptr;
        manipulator->updateDisplayValue(object, manipulator->getValueNameToDisplay(object), found, true);
    }
}

void MvMeasurementToolPlugin::slotEditorScaleChanged()
{
    applyBuddyRule(m_tool, m_disabledByBuddy);
}

bool MvMeasurementToolPlugin::eventFilter(QObject* anObj, QEvent* anEvent)
{
    // Disabling the panel must also end a running measurement, or its manipulator would keep the
    // editor. Returning true stops the event before the panel's own handler; being enabled passes
    // through normally.
    if (anObj == m_panel && anEvent->type() == QEvent::EnabledChange && m_panel && !m_panel->isEnabled()) {
        endMeasurementOverride();
        return true;
    }
    return QWidget::eventFilter(anObj, anEvent);
}

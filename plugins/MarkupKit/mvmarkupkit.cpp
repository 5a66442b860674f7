/*
 * Creates the annotation tool with its panel and its arrow and text manipulators, and decides when
 * the tool can be used. Camera state, device set, loaded medium and buddy rule each have a slot
 * that may enable or disable it. The slots share flags: one remembers whether the tool was active,
 * so that it can come back after an interruption, and others record why it is disabled.
 */
#include "mvmarkupkit.h"

#include "mvbuddyrule.h"
#include "mvdevicesetmanager.h"
#include "mvgsmaniparrow.h"
#include "mvgsmaniptext.h"
#include "mvguiannotationtool.h"
#include "mvscale.h"
#include "mvsvgtoolicon.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkliveframes.h"
#include "rkmediainfo.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QSignalBlocker>

namespace {
constexpr int kMediaTimeSequence = 33;
constexpr int kMediaVideo = 50;
constexpr int kMediaLiveStream = 51;
constexpr int kMediaNone = 100;
constexpr int kCameraCapturing = 0x2;
// A mask of two bits, 0x80 and 0x100; either one is enough to pass the test in
// slotDeviceSetModified.
constexpr int kSetFlags = 0x180;
const QString kKey = QStringLiteral("Annotation Tool");
} // namespace

MvMarkupKit::MvMarkupKit()
    : QWidget(nullptr)
{
}

QStringList MvMarkupKit::keys() const
{
    return {kKey};
}

int MvMarkupKit::loadOrder() const
{
    return 70;
}

// Answers only to its own key and otherwise returns false without creating anything. The slots
// that can run on camera, set or media events test m_tool first.
bool MvMarkupKit::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    if (key != kKey)
        return false;
    m_toolActive = false;
    m_disabledByBuddy = false;
    const double factor = readScalingFactor();
    m_tool = new MvToolBase(mainWindow, buildSvgToolIcon(factor, QStringLiteral("annotation"), 32), tr("Annotations"),
                            QStringLiteral("Annotations"), false);
    m_panel = new MvGuiAnnotationTool();
    // The panel was created without a parent and is handed to the tool here, before the
    // manipulators receive both.
    m_tool->setGuiWidget(m_panel);
    m_tool->setEnabled(true, false);
    m_arrow = new MvGsManipArrow(m_tool, m_panel, undoStack);
    m_text = new MvGsManipText(m_tool, m_panel, undoStack);

    connect(m_tool, SIGNAL(toolActivated(bool)), this, SLOT(slotToolActivated(bool)));
    connect(m_tool, SIGNAL(resetButtonClicked()), this, SLOT(slotResetSettings()));
    connect(MvDeviceSetManager::getInstance(), SIGNAL(signalCameraStatePermanentlyChanged(int)), this,
            SLOT(slotCameraStateChanged(int)));
    // The start installs an empty medium before the camera's set is active: the set's activation is
    // what enables the tool for the live image.
    connect(MvDeviceSetManager::getInstance(), SIGNAL(signalDeviceSetModified(int)), this,
            SLOT(slotDeviceSetModified(int)));
    connect(RkSignalCenter::getInstance(), SIGNAL(signalMediaLoaded()), this, SLOT(slotMediaLoaded()));
    // Live frames over a video or a series are a live stream for the media rule, though the medium
    // they replace on the screen stays the kernel's.
    connect(RkLiveFrames::getInstance(), &RkLiveFrames::signalLiveFramesBegin, this, [this] {
        // Live frames that begin during a recording must not enable the tool again; the end of the
        // recording runs slotMediaLoaded itself.
        if (!m_disabledByRecording)
            slotMediaLoaded();
    });
    connect(RkGsEditor::getInstance(), SIGNAL(scaleChanged()), this, SLOT(slotEditorScaleChanged()));
    // A buddy image removed as live view restarts (Z-stacking's end) changes no scale.
    connect(MvDeviceSetManager::getInstance(), SIGNAL(signalCameraStateChanged(int)), this,
            SLOT(slotEditorScaleChanged()));
    return true;
}

void MvMarkupKit::slotCameraStateChanged(int aState)
{
    if (!m_tool)
        return;
    // Only this bit counts: state 0x3 means capturing, 0x1 does not.
    if (!(aState & kCameraCapturing)) {
        // Just the first state after a recording evaluates the medium again; later ones find the
        // flag cleared and change nothing.
        if (m_disabledByRecording) {
            m_disabledByRecording = false;
            slotMediaLoaded();
        }
        return;
    }
    m_disabledByRecording = true;
    // Deactivating the tool can call slotToolActivated, which clears m_toolActive. The saved value
    // is put back so that slotMediaLoaded can reactivate the tool after the recording.
    const bool wasActive = m_toolActive;
    m_tool->slotActivate(false);
    m_tool->setEnabled(false, false);
    m_toolActive = wasActive;
}

void MvMarkupKit::slotDeviceSetModified(int aFlags)
{
    if (!(aFlags & kSetFlags) || !m_tool)
        return;
    // Reached with no active camera, or with one while the buddy rule holds, the second branch
    // disables the tool only for a live stream. Other media keep the state slotMediaLoaded gave
    // them.
    if (MvDeviceSetManager::getInstance()->getActiveCamera() && !m_disabledByBuddy)
        m_tool->setEnabled(true, false);
    else if (RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt()
             == kMediaLiveStream)
        m_tool->setEnabled(false, true);
}

void MvMarkupKit::slotMediaLoaded()
{
    if (!m_tool)
        return;
    // Keeps the tool's signals from slotToolActivated, so disabling it for one medium does not
    // erase m_toolActive and the next suitable medium can restore it.
    const QSignalBlocker block(m_tool);
    const RkMediaInfo& media = RkKernelData::getInstance()->getMediaInfo();
    const int type = media.getParameter(RkMediaInfo::ParamMediaType).toInt();
    // Live frames shown over the last medium are a live stream, whatever that medium was.
    const bool live = RkShownCalibration::showsLiveFrames();
    // Without live frames, a video, a time sequence or an empty medium disables the tool; other
    // media enable it. In both cases the buddy rule wins, and the tool is left untouched while it
    // holds.
    if (!live && (media.isVideoFile() || type == kMediaTimeSequence || type == kMediaNone)) {
        if (!m_disabledByBuddy)
            m_tool->setEnabled(false, true);
    } else if (!m_disabledByBuddy) {
        m_tool->setEnabled(true, false);
        m_tool->slotActivate(m_toolActive);
    }
    RkSignalCenter* centre = RkSignalCenter::getInstance();
    // The casts give both pointers the same type, which the braced list needs to be deduced.
    for (MvGsManipAnnotation* manipulator : {static_cast<MvGsManipAnnotation*>(m_arrow),
                                             static_cast<MvGsManipAnnotation*>(m_text)}) {
        // Only a recorded video without live frames over it drives the manipulators frame by
        // frame, both in playout and when stopped.
        if (type == kMediaVideo && !live) {
            // Unique: two videos in a row must not double the connections.
            connect(centre, &RkSignalCenter::signalFrameReadyPlayout, manipulator,
                    &MvGsManipAnnotation::slotFrameReadyStopInKernel, Qt::UniqueConnection);
            connect(centre, &RkSignalCenter::signalFrameReadyStop, manipulator,
                    &MvGsManipAnnotation::slotFrameReadyStopInKernel, Qt::UniqueConnection);
        } else {
            // Disconnecting has no effect when no video was connected before, so this branch needs
            // no record of the last medium.
            disconnect(centre, &RkSignalCenter::signalFrameReadyPlayout, manipulator,
                       &MvGsManipAnnotation::slotFrameReadyStopInKernel);
            disconnect(centre, &RkSignalCenter::signalFrameReadyStop, manipulator,
                       &MvGsManipAnnotation::slotFrameReadyStopInKernel);
        }
    }
}

void MvMarkupKit::slotEditorScaleChanged()
{
    applyBuddyRule(m_tool, m_disabledByBuddy);
}

void MvMarkupKit::slotToolActivated(bool aToolActivate)
{
    m_toolActive = aToolActivate;
    if (aToolActivate)
        return;
    RkGsEditor* editor = RkGsEditor::getInstance();
    const RkGsManipulator* override = editor->getOverrideManipulator();
    // Only an override set by this tool's own manipulators is taken back; one that belongs to
    // another tool stays in place.
    if (override && (override == m_text || override == m_arrow))
        editor->restoreOverrideManipulator();
}

void MvMarkupKit::slotResetSettings()
{
    // The panel also emits the restored values, so the reset reaches selected annotations as well
    // as the stored defaults.
    m_panel->resetToDefaults();
}

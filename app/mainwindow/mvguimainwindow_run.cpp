/*
 * Runs the session from the first show to the close. The first show starts devices, settings, dock
 * layout and live video; a close request first settles a running recording and then shuts
 * everything down in fixed steps. Tool states and custom colours are written by
 * slotSettingsProfileAboutToChange and read back by slotSettingsProfileChanged, so the two must
 * use the same keys and groups. Both also serve a change of the settings profile while the program
 * runs.
 */
#include "mvguimainwindow.h"

#include "guilookconstants.h"
#include "mvappmenubar.h"
#include "mvdevicesetmanager.h"
#include "mvdialogs.h"
#include "mvguicustomstatbox.h"
#include "mvguistatusbar.h"
#include "mvprogressindicator.h"
#include "mvstatuslog.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QMap>
#include <QUndoStack>

namespace {

// Cleared when the start routine runs from the first show.
bool theFirstShow = true;

} // namespace

void MvGuiMainWindow::showEvent(QShowEvent* event)
{
    MvGuiMainWindowBase::showEvent(event);
    // Without a GUI the flag stays set and the start routine is not run from here.
    if (theFirstShow && !isNoGuiMode()) {
        theFirstShow = false;
        startApplication();
    }
}

// The order matters: the devices are created before the device set is activated, and live video
// starts only once a camera is active.
void MvGuiMainWindow::startApplication()
{
    RkDeviceDirector::getInstance()->createPhotoDevices();
    slotSettingsProfileChanged();
    // Empties the stack, so that nothing pushed while the window was being set up can be undone by
    // the user.
    m_undoStack->clear();
    if (m_startupWidget) {
        m_startupWidget->hide();
        delete m_startupWidget;
        m_startupWidget = nullptr;
    }
    qApp->setStyleSheet(GuiLookConstants::getInstance()->getStyleSheet());
    // Qt matches saved docks by object name, so the docks must exist with their names before this
    // call. With nothing saved yet the call fails and the layout stays as built.
    restoreState(RkAppSettings::value(QStringLiteral("Dock_layout")).toByteArray(), 0);
    updateGeometry();

    if (!RkKernelData::getInstance()->getMediaInfo().isMediaValid())
        createEmptyMedium();

    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const QString deviceSet = RkAppSettings::value(QStringLiteral("Active_device_set")).toString();
    // A camera that is already active takes precedence over the stored device set.
    if (!deviceSet.isEmpty() && !devices->getActiveCamera())
        devices->activateDeviceSet(deviceSet);
    if (devices->getActiveCamera())
        devices->startLiveVideo(true);
    RkKernelData::getInstance()->setSavedState(true);
    RkSignalCenter::getInstance()->emitSignalAppAboutToStart();
}

// Gives the program a black 640 x 480 picture to work on when no valid medium is present at the
// start.
void MvGuiMainWindow::createEmptyMedium()
{
    auto* image = new RkImage(640, 480, 3, RkImage::Depth8, nullptr, 4);
    image->fillColor(0, 0, 0, false);
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(0, 0), 0.0, QStringLiteral("Empty"));
    RkKernelData* kernel = RkKernelData::getInstance();
    // This is a copy, read after the image has been set. The changed type reaches the kernel only
    // through setMediaInfo below, while receivers of the first signal already get it as an
    // argument.
    RkMediaInfo info = kernel->getMediaInfo();
    info.setParameter(RkMediaInfo::ParamMediaType, 100);
    bool cleanedUp = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);
    kernel->setMediaInfo(info);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
}

bool MvGuiMainWindow::confirmQuitDuringRecording()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const QVariant state = devices->getCameraParam(RkPhotoDeviceDriver::CamState);
    // An invalid state counts as not recording. The state is a set of bits, so capture is tested
    // with a mask and other bits may be set as well.
    if (!state.isValid() || !(state.toInt() & RkPhotoDeviceDriver::StateCapture))
        return true;
    // Nobody could answer without a window, and a session end waits for nobody: the recording stops.
    if (!isNoGuiMode() && !m_closeUnasked) {
        MvBoxRequest request;
        request.icon = QMessageBox::Warning;
        // The parent is the widget that hosts this window, not the window itself.
        request.parent = parentWidget();
        request.title = tr("Quit Application");
        // Yes stops the recording and keeps what was recorded: the box says so.
        request.text = tr("Recording is in progress. Are you sure you want to quit the application?\n"
                          "The recording will be stopped and kept.");
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::Yes;
        request.escapeButton = QMessageBox::No;
        if (MvDialogs::box(request) != QMessageBox::Yes)
            return false;
    }
    // Reached after a Yes and also when nobody was asked, so the recording is stopped before the
    // shutdown begins.
    devices->breakSnapshot();
    return true;
}

void MvGuiMainWindow::closeUnasked()
{
    // Has to be set before close(), which runs closeEvent and its question before it returns.
    m_closeUnasked = true;
    close();
}

void MvGuiMainWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmQuitDuringRecording()) {
        // An ignored event makes close() return false, and the hosting strip relies on that to
        // stay open as well.
        event->ignore();
        return;
    }
    prepareShutdown();
    event->accept();
    // A window never shown does not end the event loop by closing.
    if (isNoGuiMode())
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
}

// Settings are saved first, while the tools are still there to be asked. Then the others are told,
// live video is stopped, and the device set manager is released before the device director.
void MvGuiMainWindow::prepareShutdown()
{
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    progress->startProgress(0, 100, true, 0, false);
    slotSettingsProfileAboutToChange();
    // The hosting strip answers this signal by closing itself.
    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
    progress->slotSetProgress(25, true);
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // The manager is not used through this pointer after its release below.
    if (devices->getActiveCamera())
        devices->startLiveVideo(false);
    progress->slotSetProgress(50, true);
    MvDeviceSetManager::release();
    progress->slotSetProgress(85, true);
    RkDeviceDirector::release();
    progress->slotSetProgress(100, true);
}

void MvGuiMainWindow::slotSettingsProfileAboutToChange()
{
    // The map sorts by tool index, so the stored list runs from the lowest index to the highest:
    // tools a with index 3 and b with index 1 are saved as b, a.
    QMap<int, QString> active;
    QStringList collapsed;
    for (MvToolBase* tool : MvToolBase::getToolsList()) {
        if (!tool->isEnabled())
            continue;
        if (tool->isActive())
            active.insert(tool->getToolIndex(), tool->getToolIdName());
        if (!tool->isExpanded())
            collapsed << tool->getToolIdName();
    }
    RkAppSettings::beginGroup(MvToolBase::kKeyTools);
    if (!active.isEmpty())
        RkAppSettings::setValue(QStringLiteral("active"), QStringList(active.values()));
    // With nothing collapsed an empty string is written, which replaces an older list. Reading it
    // back can yield a list with one empty entry, hence the test of the first entry when loading.
    RkAppSettings::setValue(QStringLiteral("collapsed"),
                            collapsed.isEmpty() ? QVariant(QString()) : QVariant(collapsed));
    // The group must be closed here, or the colours would be stored under the tools' group.
    RkAppSettings::endGroup();

    QVariantList colours;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        colours << QColorDialog::customColor(i);
    RkAppSettings::setValue(QStringLiteral("ColorDlgCustomColors"), colours);

    // The unique connection keeps repeated calls from connecting the slot twice. The slot
    // disconnects itself, so each saving is followed by at most one loading.
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
            &MvGuiMainWindow::slotSettingsProfileChanged, Qt::UniqueConnection);
}

void MvGuiMainWindow::slotSettingsProfileChanged()
{
    // Without a profile nothing is loaded, but the connection is still removed at the end.
    if (RkAppSettings::getProfile()) {
        MvGuiCustomStatBox* box = m_statusBar->userTextBox();
        box->loadSavedDescription();
        if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() == 2)
            box->setCurrentIndex(2);

        RkAppSettings::beginGroup(MvToolBase::kKeyTools);
        const QStringList active = RkAppSettings::value(QStringLiteral("active")).toStringList();
        const QStringList collapsed = RkAppSettings::value(QStringLiteral("collapsed")).toStringList();
        RkAppSettings::endGroup();
        if (!active.isEmpty() && !active.first().isEmpty()) {
            // Goes from the highest index to the lowest, so a saved list b, a activates a first
            // and b last. Names without a matching tool are skipped.
            for (auto name = active.crbegin(); name != active.crend(); ++name) {
                if (MvToolBase* tool = MvToolBase::getTool(*name))
                    tool->slotActivate(true);
            }
        }
        if (!collapsed.isEmpty() && !collapsed.first().isEmpty()) {
            for (const QString& name : collapsed) {
                MvToolBase* tool = MvToolBase::getTool(name);
                if (!tool)
                    continue;
                // Animation is switched off so that the tool collapses without it, and the tool's
                // own setting is put back afterwards.
                const bool animated = tool->isAnimated();
                tool->setAnimated(false);
                tool->slotExpandGui(false);
                tool->setAnimated(animated);
            }
        }

        const QVariantList colours = RkAppSettings::value(QStringLiteral("ColorDlgCustomColors")).toList();
        // Bounded by both counts, so a shorter or longer stored list does no harm.
        for (int i = 0; i < colours.size() && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, colours.at(i).value<QColor>());
    }
    disconnect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
               &MvGuiMainWindow::slotSettingsProfileChanged);
}

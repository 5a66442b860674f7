/*
 * Assembles the main window and connects its parts: translators, undo stack, workspace, camera
 * handler, preferences, plugins and the device-set manager. The order in the constructor matters,
 * because later parts receive pointers to earlier ones, and the destructor takes the shared
 * objects apart again with equal care. The getters hand out widgets and layouts that belong to the
 * tool bar, header, status bar or preferences dialog, so callers do not own them. Help texts and
 * status dialogs can also arrive as posted events, which customEvent() handles in the window's
 * thread. The remaining methods react to menu commands and signals.
 */
#include "mvguimainwindow.h"

#include "mvappmenubar.h"
#include "mvappprofile.h"
#include "mvcamerahandler.h"
#include "mvdevicesetmanager.h"
#include "mvguiheaderwindow.h"
#include "mvguistatusbar.h"
#include "mvguicustomstatbox.h"
#include "mvguitoolbar.h"
#include "mvrkgsview.h"
#include "mvsnapshotmediasaver.h"
#include "mvstatusevents.h"
#include "mvstatuslog.h"
#include "guilookconstants.h"
#include "preferencesdialog.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QListWidget>
#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTranslator>
#include <QUndoStack>

namespace {

// Scene objects have item types above this.
constexpr int kFirstObjectType = 66560;
// Selectable by the select-all command.
constexpr int kSelectableFlag = 0x10;
// Camera parameters the device-set manager lets the window's settings override.
constexpr int kOverriddenParameters[] = {
    RkPhotoDeviceDriver::ColorMatrixMode, RkPhotoDeviceDriver::Illumination, RkPhotoDeviceDriver::Rotation,
    RkPhotoDeviceDriver::Exp,             RkPhotoDeviceDriver::AutoExp,      RkPhotoDeviceDriver::WhiteShadingOn,
    RkPhotoDeviceDriver::CaptureMode,     RkPhotoDeviceDriver::Mode,         RkPhotoDeviceDriver::Grayscale,
    RkPhotoDeviceDriver::FastCapture,
};

} // namespace

MvGuiMainWindow::MvGuiMainWindow(QWidget* startupWidget, QWidget* parent, Qt::WindowFlags flags)
    : MvGuiMainWindowBase(parent, flags), m_startupWidget(startupWidget), m_printer(QPrinter::ScreenResolution)
{
    QApplication::setFont(GuiLookConstants::getInstance()->getApplicationFont());

    // The language comes from the settings, so the profile has to be in place before this window
    // is built.
    m_language = applicationLanguage();
    // Some texts are keys that only the English catalogue spells out ("Helpbar_..."): it stands
    // beneath every other language, so a language or locale without them shows the English words.
    const QString english = QStringLiteral("English");
    if (m_language != english) {
        auto* fallback = new QTranslator(this);
        if (fallback->load(QStringLiteral(":/morvaleresources/") + english + QStringLiteral(".qm")))
            QCoreApplication::installTranslator(fallback);
    }
    // Qt asks the translator installed last first, so this one must follow the English fallback;
    // in the other order the English texts would hide the chosen language.
    m_translator = new QTranslator(this);
    m_translator->load(QStringLiteral(":/morvaleresources/") + m_language + QStringLiteral(".qm"));
    QCoreApplication::installTranslator(m_translator);

    // Created early because the snapshot saver and the camera handler below are given this
    // pointer.
    m_undoStack = new QUndoStack(this);
    MvSnapshotMediaSaver::getInstance(m_undoStack, nullptr);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);

    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewIndividualFileName, this,
            &MvGuiMainWindow::slotNewIndividualFileName);

    m_imageFrame = new QFrame;
    createWorkspace();
    setupUi();

    // From here on layout() and centralWidget() are used without a check, so setupUi() must
    // already have set a central widget that has a layout.
    setContentsMargins(0, 0, 0, 0);
    layout()->setContentsMargins(0, 0, 0, 0);
    centralWidget()->layout()->setContentsMargins(0, 0, 0, 0);
    setAcceptDrops(true);
    m_presentationMode = false;

    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange, this,
            &MvGuiMainWindow::slotSettingsProfileAboutToChange);

    // Takes the view, the header and the status bar, so all three must be set by now.
    m_cameraHandler = new MvCameraHandler(m_view, this, m_header, m_statusBar, m_undoStack);
    createShortcuts();
    connect(m_cameraHandler, &MvCameraHandler::liveModeSelected, m_statusBar->userTextBox(),
            &MvGuiCustomStatBox::liveModeSelected);

    m_preferences = new PreferencesDialog(this, m_header);
    connectMenuBar();
    loadPlugins();

    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // The manager outlives no promise here: it holds a plain pointer to this window, which the
    // destructor has to take back.
    devices->theMainWindow = this;
    for (int parameter : kOverriddenParameters)
        devices->setOverrideParameter(parameter, true);
    connect(devices, &MvDeviceSetManager::signalFullCameraControlGranted, this,
            &MvGuiMainWindow::slotFullCameraControlGranted);

    // Never shown: the start routine runs now.
    if (isNoGuiMode())
        startApplication();
}

MvGuiMainWindow::~MvGuiMainWindow()
{
    RkAppSettings::setValue(QStringLiteral("ST_GridMode"), m_gridMode);
    // The shutdown released the devices already; a new manager now would leak and work alone.
    MvDeviceSetManager* devices = MvDeviceSetManager::existingInstance();
    // The pointer is cleared only if it still names this window, so that another window registered
    // since then keeps its place.
    if (devices && devices->theMainWindow == this)
        devices->theMainWindow = nullptr;
    // The mode tools ask this window for its layouts while they go (an active tool takes its panel
    // out): they must go while the window is still whole, not with the view's children.
    delete m_cameraHandler;
    // Null instead of a dangling pointer, so that a check during the rest of the teardown can tell
    // that the handler is gone.
    m_cameraHandler = nullptr;
    // The scene editor lives for the process; the scene would delete it with its items.
    m_scene->removeItem(RkGsEditor::getInstance());
}

QBoxLayout* MvGuiMainWindow::getMainLayout()
{
    return m_mainLayout;
}

QGraphicsView* MvGuiMainWindow::getGraphicsView()
{
    return m_view;
}

QBoxLayout* MvGuiMainWindow::getToolsLayout()
{
    return m_toolBar->form().theLyTools;
}

QGridLayout* MvGuiMainWindow::getToolButtonsLayout()
{
    return m_toolBar->form().theLyToolButtons;
}

QBoxLayout* MvGuiMainWindow::getModeButtonsLayout()
{
    return m_toolBar->form().theLyModeButtons;
}

QLayout* MvGuiMainWindow::getHeaderLayout()
{
    return m_header->form().headerLayout;
}

QLabel* MvGuiMainWindow::getLiveFpsLabel()
{
    return m_header->form().m_liveFpsValue;
}

QToolButton* MvGuiMainWindow::getCameraCtrlButton()
{
    return m_header->form().m_recStopLiveButton;
}

QWidget* MvGuiMainWindow::getPreferencesDialog()
{
    return m_preferences;
}

// Goes through m_preferences, which the constructor creates only after the camera handler; this
// and the page stack getter must not be called earlier.
QListWidget* MvGuiMainWindow::getPreferencesPageList()
{
    return m_preferences->pageList();
}

QStackedLayout* MvGuiMainWindow::getPreferencesPageStack()
{
    return m_preferences->pageStack();
}

QComboBox* MvGuiMainWindow::getCameraComboBox()
{
    return m_statusBar->deviceBox();
}

void MvGuiMainWindow::displayHelpText(const QString& text, int seconds)
{
    // Widgets may be touched only in the thread they live in. A call from another thread posts the
    // text as an event and returns before it is shown; the event loop delivers it to customEvent()
    // and deletes the event afterwards, which is why it is created with new.
    if (QThread::currentThread() != thread()) {
        QCoreApplication::postEvent(this, new MvDisplayHelpEvent(text, seconds));
        return;
    }
    m_toolBar->displayHelpText(text, seconds);
}

void MvGuiMainWindow::customEvent(QEvent* event)
{
    // The type is compared before the cast, since static_cast itself checks nothing; an event of
    // any other type is ignored.
    if (event->type() == MvDisplayHelpEvent::Type) {
        const auto* help = static_cast<MvDisplayHelpEvent*>(event);
        m_toolBar->displayHelpText(help->text(), help->seconds());
    } else if (event->type() == MvDisplayStatusDialog::Type) {
        showStatusDialog(this, static_cast<MvDisplayStatusDialog*>(event)->status());
    }
}

void MvGuiMainWindow::clearImageObjects()
{
    // The undo stack is cleared after the items are deleted, so no step remains that refers to a
    // deleted item, including any step the deletion itself might add. The removal cannot be
    // undone.
    RkGsEditor::getInstance()->slotDeleteAllGsItems();
    m_undoStack->clear();
    RkKernelData::getInstance()->clearObjects(false);
}

QString MvGuiMainWindow::makeCopyFileName(const QFileInfo& file)
{
    // The leading :: selects the free function of the same name; without it the method would call
    // itself without end.
    return ::makeCopyFileName(file);
}

void MvGuiMainWindow::slotNewIndividualFileName(const QString& name)
{
    MvGuiCustomStatBox* box = m_statusBar->userTextBox();
    // An empty name adds nothing and selects the entry at index 1.
    if (name.isEmpty()) {
        box->setCurrentIndex(1);
        return;
    }
    // Five dashes are not a name but a request to build one from the individual file name options.
    const QString text =
        name == QLatin1String("-----") ? PrefStorageIndividualOptions::getInstance()->buildFileName() : name;
    // A name already in the list is selected again rather than added twice. Case counts, so "Cell"
    // and "cell" are two entries.
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->addItem(text);
        // The new entry is the last one: with three entries before, the count becomes 4 and the
        // index 3.
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void MvGuiMainWindow::openPreferenceDlg(int index)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // The camera state is a set of bits, so the capture bit is tested with & and other bits may be
    // set beside it. While it is set, the dialog does not open and the zoom is left alone. The
    // state is read only when there is an active camera.
    if (devices->getActiveCamera() &&
        (devices->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateCapture))
        return;
    m_header->refreshZoomMode();
    m_preferences->pageList()->setCurrentRow(index);
    m_preferences->requestAndShow();
}

void MvGuiMainWindow::slotSelectObjects()
{
    qDebug() << "MvGuiMainWindow::slotSelectObjects";
    RkGsEditor* editor = RkGsEditor::getInstance();
    QList<RkGsObject*> selectable;
    for (QGraphicsItem* item : editor->childItems()) {
        // The limit itself is excluded: a type of 66560 is skipped, 66561 goes on to the next
        // test.
        if (item->type() <= kFirstObjectType)
            continue;
        RkGsObject* object = RkGsObject::fromItem(item);
        // The object's manipulator decides whether it can be selected, so an object without one is
        // left out. Of its flags only bit 0x10 counts: 0x18 passes, 0x0F does not.
        if (object && object->getParentManipulator() && (object->getParentManipulator()->getGsObjectFlags(object) & kSelectableFlag))
            selectable << object;
    }
    // The objects are collected first and handed over in one call, so the selection does not
    // change while the child items are being walked.
    editor->addToSelection(selectable);
}

void MvGuiMainWindow::slotResizeDone()
{
    update();
}

void MvGuiMainWindow::slotFullCameraControlGranted(iRkExclusiveDeviceControler*, bool aGranted)
{
    // The preferences menu is locked while a controller holds full control of the camera and opens
    // again when the signal arrives with false. Which controller it is makes no difference.
    m_menuBar->preferencesMenu()->setEnabled(!aGranted);
}

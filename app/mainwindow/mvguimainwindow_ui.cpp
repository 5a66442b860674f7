/*
 * Builds what the main window shows and connects keys and menu entries to it. createWorkspace
 * makes scene and view, setupUi places them together with menu bar, docks and status bar, and
 * createShortcuts reaches into the finished header for the buttons its keys click. One undo stack
 * is passed to the image tools, the view, the editor, the header and the status bar, so it has to
 * exist before any of this runs.
 */
#include "mvguimainwindow.h"

#include "guilookconstants.h"
#include "mvappmenubar.h"
#include "mvcamerahandler.h"
#include "mvdevicesetmanager.h"
#include "mvguiheaderwindow.h"
#include "mvguistatusbar.h"
#include "mvguitoolbar.h"
#include "mvkeyboardfocusframe.h"
#include "mvrkgsview.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkimagetools.h"
#include "rkphotodevicedriver.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDockWidget>
#include <QFrame>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QShortcut>
#include <QToolButton>

namespace {

// Docks that cannot be moved, closed or floated, without a title bar.
QDockWidget* fixedDock(QMainWindow* window, const char* title, const char* name, Qt::DockWidgetArea area)
{
    auto* dock = new QDockWidget(window);
    // saveState and restoreState identify a dock by this name, so changing it loses the dock's
    // saved place.
    dock->setObjectName(QString::fromLatin1(name));
    dock->setWindowTitle(MvGuiMainWindow::tr(title));
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(area);
    // An empty frame takes the place of Qt's own title bar, which would otherwise be drawn.
    dock->setTitleBarWidget(new QFrame(dock));
    window->addDockWidget(area, dock);
    return dock;
}

// A button's tip names the key that clicks it, as "Rec/Live (F2)".
void showKeyInTip(QWidget* button, const QKeySequence& key)
{
    button->setToolTip(button->toolTip() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
}

} // namespace

// Needs the image frame and the undo stack. It comes before setupUi, because createDocks passes
// the view to the header and setupUi puts it into the frame's layout.
void MvGuiMainWindow::createWorkspace()
{
    RkImageTools::getInstance()->setUndoStack(m_undoStack);
    m_scene = new QGraphicsScene(this);
    // Without an index the scene need not keep a search tree up to date when items move, at the
    // price of a linear search for items.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view = new MvRkGsView(m_scene, m_imageFrame);
    m_view->setObjectName(QStringLiteral("theGsView"));
    // With Ignored the view's size hint does not count in height, so it takes whatever the layout
    // can give.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    policy.setVerticalStretch(1);
    m_view->setSizePolicy(policy);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setUndoStack(m_undoStack);
    RkGsEditor* editor = RkGsEditor::getInstance();
    // The editor is one shared instance; slotGridMode fetches the same one for its grid object.
    m_scene->addItem(editor);
    editor->setUndoStack(m_undoStack);
}

// Builds from the outside in: menu bar and docks, then the central widget with the grid that holds
// the image frame above the status bar.
void MvGuiMainWindow::setupUi()
{
    m_menuBar = new MvAppMenuBar(this);
    setMenuBar(m_menuBar);
    createDocks();

    auto* central = new QWidget(this);
    central->setStyleSheet(QStringLiteral("background-color: rgb(98, 98, 98)"));
    m_mainLayout = new QHBoxLayout(central);
    m_mainLayout->setObjectName(QStringLiteral("mainLayout"));
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addLayout(m_gridLayout);

    m_imageFrame->setParent(central);
    m_imageFrame->setObjectName(QStringLiteral("theImgWindow"));
    m_imageFrame->setFrameShape(QFrame::NoFrame);
    QSizePolicy framePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    framePolicy.setHorizontalStretch(1);
    framePolicy.setVerticalStretch(1);
    m_imageFrame->setSizePolicy(framePolicy);
    m_imageFrame->setMinimumSize(0, 0);
    // 16777215 is Qt's own upper limit for a widget's size, so the frame has no maximum.
    m_imageFrame->setMaximumSize(16777215, 16777215);
    // The view fills its frame.
    auto* frameLayout = new QHBoxLayout(m_imageFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_view);
    // The frame sits in column 1 and leaves column 0 beside it free; the status bar below spans
    // both columns.
    m_gridLayout->addWidget(m_imageFrame, 0, 1, 1, 1);

    m_statusBar = new MvGuiStatusBar(this, m_undoStack);
    m_statusBar->setObjectName(QStringLiteral("theStatusBar"));
    m_gridLayout->addWidget(m_statusBar, 1, 0, 1, 2);
    setCentralWidget(central);

    // Separators without width or height let the docks touch the central widget with no gap.
    setStyleSheet(QStringLiteral("QMainWindow::separator {margin-left:0px; width: 0px; height: 0px}                   "
                                 "QMainWindow {border: 0px; background-color: rgb(69, 69, 69)}"));
    setMinimumSize(GuiLookConstants::getInstance()->getMainWindowMinimumSize());
    setAutoFillBackground(false);

    slotNewIndividualFileName(PrefStorageIndividualOptions::getInstance()->buildFileName());
    // slotGridMode toggles, and the flag is still false here, so this one call enters grid mode.
    if (RkAppSettings::value(QStringLiteral("ST_GridMode"), false).toBool())
        slotGridMode();
}

void MvGuiMainWindow::createDocks()
{
    // The setting is a percentage: 150 gives 1.5, and a header height of 85 then becomes 127, as
    // the fraction is cut off.
    const double factor = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
    m_topDock = fixedDock(this, "Header", "theTopDock", Qt::TopDockWidgetArea);
    m_topDock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_topDock->setFixedHeight(int(GuiLookConstants::getInstance()->getHeaderHeight() * factor));
    m_header = new MvGuiHeaderWindow(m_view, m_undoStack, m_topDock);
    m_topDock->setWidget(m_header);

    // Stays without a content widget here; getGalleryDock hands the dock out.
    m_galleryDock = fixedDock(this, "Gallerybox", "theGallerybarDock", Qt::LeftDockWidgetArea);
    m_galleryDock->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    m_galleryDock->setMouseTracking(true);
    m_galleryDock->setFocusPolicy(Qt::StrongFocus);

    m_toolbarDock = fixedDock(this, "Toolbox", "theToolbarDock", Qt::RightDockWidgetArea);
    m_toolbarDock->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    m_toolBar = new MvGuiToolBar(m_toolbarDock);
    m_toolbarDock->setWidget(m_toolBar);
    m_toolbarDock->setContentsMargins(0, 0, 0, 0);
}

// Reads the buttons from the header at once, so setupUi must have run. The camera handler and the
// tool bar are looked up only when their key is pressed.
void MvGuiMainWindow::createShortcuts()
{
    const auto shortcut = [this](const QKeySequence& key, auto action) {
        auto* item = new QShortcut(key, this);
        // The key works while this window is the active one, whichever of its widgets has the
        // focus.
        item->setContext(Qt::WindowShortcut);
        connect(item, &QShortcut::activated, this, action);
    };
    QToolButton* liveButton = m_header->form().m_recStopLiveButton;
    QToolButton* fitButton = m_header->form().m_fitToScreenButton;
    // Clicking the button instead of calling its action means that a disabled button also disables
    // the key.
    shortcut(QKeySequence(Qt::Key_F2), [liveButton] { liveButton->click(); });
    // The keypad modifier limits this to the Enter key of the number pad.
    shortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), [liveButton] { liveButton->click(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { m_cameraHandler->startLiveIfStopped(); });
    shortcut(QKeySequence(Qt::Key_F5), [this] { togglePausedLive(); });
    shortcut(QKeySequence(Qt::Key_Z), [fitButton] { fitButton->click(); });
    // Ctrl+O is the menu's own key of the storage page (MvAppMenuBar::addPreferencesActions).
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { m_toolBar->slotFold(); });
    // Does nothing outside presentation mode, so Escape cannot enter it.
    shortcut(QKeySequence(Qt::Key_Escape), [this] { leavePresentationMode(); });
    showKeyInTip(liveButton, QKeySequence(Qt::Key_F2));
    showKeyInTip(fitButton, QKeySequence(Qt::Key_Z));
    // The look of the program's widgets draws no focus: a frame shows where the keyboard is.
    qApp->installEventFilter(new MvKeyboardFocusFrame(this));
}

// Pauses running live video or resumes paused video, depending on the camera's paused bit. Without
// an active camera, or during a recording, the key has no effect.
void MvGuiMainWindow::togglePausedLive()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    if (!devices->getActiveCamera())
        return;
    const int state = devices->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
    if (state & RkPhotoDeviceDriver::StateCapture)
        return;
    devices->pauseLiveVideo(!(state & RkPhotoDeviceDriver::StatePaused));
}

void MvGuiMainWindow::connectMenuBar()
{
    connect(m_menuBar, &MvAppMenuBar::prefActionsTriggered, this, &MvGuiMainWindow::openPreferenceDlg);
    connect(m_menuBar, &MvAppMenuBar::printImgTriggered, this, &MvGuiMainWindow::slotPrintImg);
    // Quitting from the menu goes through close(), so the question about a running recording is
    // asked here too.
    connect(m_menuBar, &MvAppMenuBar::quitTriggered, this, &MvGuiMainWindow::close);
    connect(m_menuBar, &MvAppMenuBar::presentationModeTriggered, this, &MvGuiMainWindow::slotChangePresentationMode);
    connect(m_menuBar, &MvAppMenuBar::gridModeTriggered, this, &MvGuiMainWindow::slotGridMode);
}

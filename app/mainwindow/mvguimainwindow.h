/*
 * Declares the window class that joins the image view, the docks and the bars to camera control
 * and the plug-ins. Plug-ins receive the window itself from loadPlugins and can reach its layouts,
 * docks and side panel through the overridden getters. createWorkspace has to run before setupUi,
 * which places the view, and setupUi before createShortcuts and loadPlugins, which use the header
 * and the menu bar. The first show then runs startApplication, and an accepted close goes through
 * prepareShutdown.
 */
#pragma once

#include "imvacquisitionhost.h"
#include "mvguimainwindowbase.h"

#include <QPrinter>
#include <QString>

class iRkExclusiveDeviceControler;
class MvAppMenuBar;
class MvCameraHandler;
class MvGridMode;
class MvGuiHeaderWindow;
class MvGuiStatusBar;
class MvGuiTitleBarStrip;
class MvGuiToolBar;
class MvRkGsView;
class PreferencesDialog;
class QComboBox;
class QFrame;
class QGraphicsScene;
class QGridLayout;
class QHBoxLayout;
class QTranslator;
class QUndoStack;

// The program's one main window: workspace, header, docks, menu bar and status bar; it creates
// the camera handler, the preferences dialog and the plug-ins, runs the start and close
// routines, switches presentation and grid mode, prints and owns the shortcuts.
class MvGuiMainWindow : public MvGuiMainWindowBase, public iMvAcquisitionHost
{
    Q_OBJECT

public:
    MvGuiMainWindow(QWidget* startupWidget = nullptr, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~MvGuiMainWindow() override;

    // A null menu keeps QMainWindow from offering its own context menu for showing and hiding
    // docks.
    QMenu* createPopupMenu() override { return nullptr; }
    QBoxLayout* getMainLayout() override;
    QGridLayout* getGridLayout() override { return m_gridLayout; }
    QGraphicsView* getGraphicsView() override;
    QWidget* getReservedWidget() override { return nullptr; }
    QBoxLayout* getToolsLayout() override;
    QGridLayout* getToolButtonsLayout() override;
    QBoxLayout* getModeButtonsLayout() override;
    QLayout* getHeaderLayout() override;
    QLabel* getLiveFpsLabel() override;
    QWidget* getSidePanel() override { return m_sidePanel; }
    // Stores the pointer only; from then on the panel is hidden and shown together with the docks
    // in presentation mode.
    void setSidePanel(QWidget* panel) override { m_sidePanel = panel; }
    QToolButton* getCameraCtrlButton() override;
    QDockWidget* getGalleryDock() override { return m_galleryDock; }
    QDockWidget* getToolbarDock() override { return m_toolbarDock; }
    QWidget* getPreferencesDialog() override;
    QListWidget* getPreferencesPageList() override;
    QStackedLayout* getPreferencesPageStack() override;
    void displayHelpText(const QString& text, int seconds) override;
    virtual QComboBox* getCameraComboBox();
    virtual QDockWidget* getHeaderDock() { return m_topDock; }
    virtual QUndoStack* getUndoStack() { return m_undoStack; }

    void clearImageObjects() override;
    QString makeCopyFileName(const QFileInfo& file) override;

    // Without a hosting frame, presentation mode still hides the widgets but leaves the outer
    // window as it is.
    void setHostingFrame(MvGuiTitleBarStrip* frame) { m_hostingFrame = frame; }
    MvAppMenuBar* appMenuBar() const { return m_menuBar; }
    MvGuiHeaderWindow* header() const { return m_header; }
    MvGuiStatusBar* statusBarWidget() const { return m_statusBar; }
    MvCameraHandler* cameraHandler() const { return m_cameraHandler; }
    PreferencesDialog* preferencesDialog() const { return m_preferences; }
    // Null outside grid mode. The object is deleted when grid mode ends, so the pointer must not
    // be kept across a call of slotGridMode.
    MvGridMode* gridItem() const { return m_gridItem; }
    bool isPresentationMode() const { return m_presentationMode; }
    // Shuts devices and plug-ins down with progress; the close routine's second step.
    void prepareShutdown();
    // Closes as a session end needs: nobody is asked, a running recording is stopped and closed.
    void closeUnasked();

public slots:
    void openPreferenceDlg(int index);
    void slotPrintImg();
    // Saves tool states and custom colours, then arms slotSettingsProfileChanged for the next
    // profile change. prepareShutdown calls it too, to save them at the end of the session.
    void slotSettingsProfileAboutToChange();
    void slotSettingsProfileChanged();
    void slotNewIndividualFileName(const QString& name);
    void slotGridMode();
    void slotChangePresentationMode();
    void slotSelectObjects();
    void slotResizeDone();
    void slotFullCameraControlGranted(iRkExclusiveDeviceControler* aControler, bool aGranted);

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createWorkspace();
    void setupUi();
    void createDocks();
    void createShortcuts();
    void connectMenuBar();
    void loadPlugins();
    void startApplication();
    void createEmptyMedium();
    void togglePausedLive();
    void leavePresentationMode();
    void setPresentationWidgetsVisible(bool visible);
    // Returns false only when the user declines in the box; after true, a recording that was
    // running has been told to stop.
    bool confirmQuitDuringRecording();

    // Deleted by startApplication, which then sets it to null, so the caller must not delete it
    // after the first show.
    QWidget* m_startupWidget;
    PreferencesDialog* m_preferences = nullptr;
    QTranslator* m_translator = nullptr;
    MvAppMenuBar* m_menuBar = nullptr;
    MvGuiHeaderWindow* m_header = nullptr;
    QDockWidget* m_topDock = nullptr;
    QFrame* m_imageFrame = nullptr;
    QHBoxLayout* m_mainLayout = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QDockWidget* m_galleryDock = nullptr;
    MvGuiToolBar* m_toolBar = nullptr;
    QDockWidget* m_toolbarDock = nullptr;
    MvGuiStatusBar* m_statusBar = nullptr;
    QWidget* m_sidePanel = nullptr;
    MvRkGsView* m_view = nullptr;
    MvCameraHandler* m_cameraHandler = nullptr;
    QGraphicsScene* m_scene = nullptr;
    QUndoStack* m_undoStack = nullptr;
    // Kept as a member, so that what the print dialog sets in it is still there for the next
    // print.
    QPrinter m_printer;
    QString m_language;
    bool m_presentationMode = false;
    bool m_gridMode = false;
    // Set by closeUnasked and read by confirmQuitDuringRecording, which then stops a recording
    // without showing its box.
    bool m_closeUnasked = false;
    MvGridMode* m_gridItem = nullptr;
    MvGuiTitleBarStrip* m_hostingFrame = nullptr;
};

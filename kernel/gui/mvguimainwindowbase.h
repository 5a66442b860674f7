#pragma once

#include "nucleon_export.h"

#include <QMainWindow>

class QBoxLayout;
class QDockWidget;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QLayout;
class QListWidget;
class QStackedLayout;
class QToolButton;

// The main window as the kernel and the plug-ins see it. The order of the virtual operations is
// the binary contract with every plug-in: new operations go at the end, never in between.
class NUCLEON_EXPORT MvGuiMainWindowBase : public QMainWindow
{
    Q_OBJECT

public:
    explicit MvGuiMainWindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~MvGuiMainWindowBase() override;

    virtual QBoxLayout* getMainLayout() = 0;
    virtual QGridLayout* getGridLayout() = 0;
    virtual QGraphicsView* getGraphicsView() = 0;
    // Has no meaning; the main window answers null.
    virtual QWidget* getReservedWidget() = 0;
    // The tool panel column; panels go in at index 0.
    virtual QBoxLayout* getToolsLayout() = 0;
    virtual QGridLayout* getToolButtonsLayout() = 0;
    virtual QBoxLayout* getModeButtonsLayout() = 0;
    virtual QLayout* getHeaderLayout() = 0;
    virtual QLabel* getLiveFpsLabel() = 0;
    virtual QWidget* getSidePanel() = 0;
    virtual void setSidePanel(QWidget* panel) = 0;
    // Null unless the main window has such a button; callers test for null.
    virtual QToolButton* getCameraCtrlButton();
    virtual QDockWidget* getGalleryDock() = 0;
    virtual QDockWidget* getToolbarDock() = 0;
    virtual QWidget* getPreferencesDialog() = 0;
    virtual QListWidget* getPreferencesPageList() = 0;
    virtual QStackedLayout* getPreferencesPageStack() = 0;
    // Callable from any thread; a text with seconds > 0 stays at least that long.
    virtual void displayHelpText(const QString& text, int seconds) = 0;

signals:
    // False on entering presentation mode, true on leaving it.
    void signalPresentationModeChanged(bool);
    void signalGridModeChanged(bool);
};

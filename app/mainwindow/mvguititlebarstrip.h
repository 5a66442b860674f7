#pragma once

#include "mvguititlebarstripform.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QScreen;

// The frameless top-level window the main window runs in. It draws its own title bar with the
// main window's menu bar in it, moves the window by its title bar, resizes it at its edges and
// maximises by filling the available area of its screen (geometry only, never the platform's
// maximised state). Presentation mode hides the title bar and maximises for as long as it lasts.
class MvGuiTitleBarStrip : public QWidget
{
    Q_OBJECT

public:
    enum WindowMode { kPresentationMode = 3, kNormalMode = 6 };
    enum Region {
        kNoRegion = 0, kLeft, kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft
    };

    // A null geometry keeps the default one.
    MvGuiTitleBarStrip(const QRect& geometry, bool maximized, QWidget* parent = nullptr);
    ~MvGuiTitleBarStrip() override;

    // Hosts the window and takes its menu bar into the title bar. Called once.
    void setMainWindow(QMainWindow* w);
    void setWindowMode(int mode);
    int windowMode() const { return m_windowMode; }
    bool maximizedState() const { return m_maximized; }
    QMainWindow* mainWindow() const { return m_mainWindow; }
    const MvGuiTitleBarStripForm& form() const { return m_form; }
    // The title bar says for the whole session that captures leave service files behind.
    void showServiceMode();
    // The edge band under a position in the strip's coordinates; none while maximised.
    int hitTest(const QPoint& pos) const;

public slots:
    void moveWindow(QMouseEvent* anEvent);
    void maximizeButtonClicked();
    void minimizeButtonClicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // The main window's close routine is under way: the strip follows without asking again.
    void slotAppAboutToClose();
    void slotScreenAreaChanged(const QRect& area);

private:
    void fitMenuBar();
    void resizeFromEdge(const QPoint& globalPos);
    void setRegionCursor(int region);
    void setContentMargins();
    void fillArea(const QRect& area);
    // Follows the available area of the screen the strip is on.
    void watchScreen(QScreen* screen);
    bool insideTitleBar(const QPoint& pos) const;
    QIcon maximizeIcon(bool hover) const;

    MvGuiTitleBarStripForm m_form;
    QHBoxLayout* m_contentLayout = nullptr;
    QPointer<QMainWindow> m_mainWindow;
    QPointer<QMenuBar> m_menuBar;
    QPoint m_lastMousePosition;
    int m_windowMode = kNormalMode;
    bool m_dragging = false;
    int m_resizeRegion = kNoRegion;
    int m_menuWidth = 0;
    bool m_maximized = false;
    QPoint m_normalPosition;
    QSize m_normalSize;
    bool m_maximizedByPresentation = false;
    bool m_closingWithMainWindow = false;
    QPointer<QScreen> m_watchedScreen;
    QMetaObject::Connection m_screenConnection;
    QIcon m_closeNormal, m_closeHover;
    QIcon m_maximizeNormal, m_maximizeHover;
    QIcon m_restoreNormal, m_restoreHover;
    QIcon m_minimizeNormal, m_minimizeHover;
};

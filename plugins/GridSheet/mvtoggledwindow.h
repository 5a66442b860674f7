#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class MvToolBase;
class QAbstractButton;
class QWidget;

// A window of the report tool that a panel toggle button shows and hides while the tool is
// active. It remembers whether the user wants it open while the tool is inactive, and stores
// that wish and its geometry in its own settings group when the application closes.
class MvToggledWindow : public QObject
{
    Q_OBJECT

public:
    // The window's frame: a top-level window with a title and minimise and maximise buttons but
    // no close button. A child widget counts as having no flags of its own: Qt on X11 reports
    // its default hints there, which the toggle would turn into a close button without minimise
    // and maximise.
    static Qt::WindowFlags windowFlagsFor(const QWidget* widget);
    // Edges at most 10 from the available area's left or top move to 10 inside it; the result is
    // used only when it is not null and lies wholly inside the area (else a null rectangle).
    static QRect placedGeometry(QRect stored, const QRect& available);
    // Without a stored geometry: the window's frame at the owner area's top-left, 10 inside it,
    // the size cut to what fits with room for the frame, the whole moved into the available area.
    // The owner area is the main window below its menu bar, so the menus stay in sight.
    static QRect firstGeometry(const QSize& size, const QRect& available, const QRect& owner);
    // The available area of the primary screen.
    static QRect availableArea();
    // The dark style sheet of the tables ("QTableWidget") and the tree ("QTreeWidget"), with the
    // font size 8 x factor in points.
    static QString darkStyleSheet(const char* viewClass, double factor, bool withGrid);

    QWidget* window() const { return m_window; }
    bool isOpened() const { return m_opened; }

public slots:
    void slotToolActivated(bool anActivated);
    void slotStoreSettings();
    void slotRestoreSettings();

protected:
    MvToggledWindow(QObject* parent, MvToolBase* tool, QAbstractButton* button, const QString& group);

    // Takes the window: its flags, this object as its event filter.
    void attachWindow(QWidget* window);
    // The button's state decides.
    void toggleFromButton();
    // Unchecks the button and hides the window; the wish stays.
    void hideKeepingWish();
    // Shows or hides the window; the first showing without a stored geometry places it.
    void showWindow(bool visible);
    bool eventFilter(QObject* object, QEvent* event) override;

    MvToolBase* m_tool;
    QAbstractButton* m_button;
    QWidget* m_window = nullptr;
    bool m_opened = false;

private:
    // The main window's window below its menu bar, in screen coordinates; the available area
    // while it is not shown.
    QRect ownerArea() const;

    QString m_group;
    bool m_placed = false;
};

/*
 * Controls one tool window through a checkable button and keeps the user's wish for it, m_opened,
 * apart from what is visible at the moment. Activating the tool shows the window if the wish is
 * set; deactivating records the visibility as the wish and hides the window. A button click or
 * closing the window changes the wish too. A derived class has to call attachWindow before the
 * other methods, since they use m_window unchecked.
 */
#include "mvtoggledwindow.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// How far a window keeps from the edges of the area it is placed in.
constexpr int kEdgeInset = 10;
// Room for the title bar and borders the window manager adds, unknown before the first showing.
constexpr int kFrameAllowance = 40;
} // namespace

MvToggledWindow::MvToggledWindow(QObject* parent, MvToolBase* tool, QAbstractButton* button, const QString& group)
    : QObject(parent), m_tool(tool), m_button(button), m_group(group)
{
}

Qt::WindowFlags MvToggledWindow::windowFlagsFor(const QWidget* widget)
{
    const Qt::WindowFlags current = widget->isWindow() ? widget->windowFlags() : Qt::WindowFlags();
    return (current | Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) ^ Qt::WindowMinMaxButtonsHint;
}

QRect MvToggledWindow::placedGeometry(QRect stored, const QRect& available)
{
    // Moving keeps the size, so a null rectangle stays null and is rejected below. In an area of
    // 1920x1080 at 0, 0, a window stored at 3, 50 moves to 10, 50; one 400 wide at x 1600 reaches
    // past 1919 and gives a null rectangle.
    if (stored.left() <= available.left() + kEdgeInset)
        stored.moveLeft(available.left() + kEdgeInset);
    if (stored.top() <= available.top() + kEdgeInset)
        stored.moveTop(available.top() + kEdgeInset);
    if (stored.isNull() || stored.intersected(available) != stored)
        return QRect();
    return stored;
}

QRect MvToggledWindow::firstGeometry(const QSize& size, const QRect& available, const QRect& owner)
{
    // An owner lying wholly outside the available area is ignored.
    const QRect area = owner.intersected(available).isEmpty() ? available : owner.intersected(available);
    QRect placed(area.topLeft() + QPoint(kEdgeInset, kEdgeInset), size);
    placed.setWidth(std::min(placed.width(), available.width() - 2 * kEdgeInset));
    placed.setHeight(std::min(placed.height(), available.bottom() - placed.top() - kFrameAllowance));
    // With an available right edge of 1919, a window 500 wide at x 1610 would end at 2109; it is
    // moved to end at 1909 and so starts at 1410.
    if (placed.right() > available.right() - kEdgeInset)
        placed.moveRight(available.right() - kEdgeInset);
    return placed;
}

QRect MvToggledWindow::ownerArea() const
{
    const QWidget* parent = m_window->parentWidget();
    const QWidget* owner = parent ? parent->window() : nullptr;
    if (!owner || !owner->isVisible())
        return availableArea();
    QRect area = owner->frameGeometry();
    // The main window's menus, wherever in its window they sit: a hosting frame takes them into
    // its title strip.
    for (const QMenuBar* menus : owner->findChildren<QMenuBar*>()) {
        if (menus->isVisible()) {
            // The lower edge of the first visible menu bar becomes the top of the area.
            area.setTop(menus->mapToGlobal(QPoint(0, menus->height())).y());
            break;
        }
    }
    return area;
}

QRect MvToggledWindow::availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QString MvToggledWindow::darkStyleSheet(const char* viewClass, double factor, bool withGrid)
{
    QString sheet = QStringLiteral(
        "QWidget {    background-color: rgb(69, 69, 69);    color: rgb(200, 200, 200);}"
        "QHeaderView::section {    background-color: rgb(69, 69, 69);    padding: 4px;    "
        "border: 1px solid rgb(200, 200, 200);    font-size: %0pt;}");
    sheet += QStringLiteral("%1 {    color: rgb(200, 200, 200);    ").arg(QLatin1String(viewClass));
    if (withGrid)
        sheet += QStringLiteral("gridline-color: rgb(200, 200, 200);    ");
    sheet += QStringLiteral("font-size: %0pt;}");
    if (withGrid)
        sheet += QStringLiteral("QTableWidget QTableCornerButton::section {    background-color: rgb(90, 90, 90);    "
                                "border: 1px solid rgb(200, 200, 200);}");
    // Fills both font sizes in one go; a factor of 1.5 gives 12pt.
    return sheet.replace(QStringLiteral("%0"), QString::number(8 * factor, 'g', 6));
}

void MvToggledWindow::attachWindow(QWidget* window)
{
    m_window = window;
    // Turns the child widget into a window of its own while its parent stays, which ownerArea
    // relies on.
    window->setWindowFlags(windowFlagsFor(window));
    window->installEventFilter(this);
}

void MvToggledWindow::showWindow(bool visible)
{
    // Skipped once the window has been placed or its geometry restored, so later showings keep the
    // place the user chose.
    if (visible && !m_placed && !m_window->isVisible()) {
        m_placed = true;
        const QRect placed = firstGeometry(m_window->size(), availableArea(), ownerArea());
        m_window->resize(placed.size());
        // The frame's corner: the title bar too stays below the menus.
        m_window->move(placed.topLeft());
    }
    m_window->setVisible(visible);
}

void MvToggledWindow::slotToolActivated(bool anActivated)
{
    if (anActivated) {
        showWindow(m_opened);
        m_button->setChecked(m_opened);
        return;
    }
    m_button->setChecked(false);
    // Must be read before hide(), or the wish would be lost. hide() sends no close event, so
    // eventFilter does not clear it either.
    m_opened = m_window->isVisible();
    m_window->hide();
}

void MvToggledWindow::toggleFromButton()
{
    // Qt flips a checkable button before it emits clicked, so this is already the new state.
    showWindow(m_button->isChecked());
    m_opened = m_window->isVisible();
}

void MvToggledWindow::hideKeepingWish()
{
    m_button->setChecked(false);
    m_window->hide();
}

bool MvToggledWindow::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_window && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // close() sends a Close event that passes through this filter again and lands in the
        // branch below.
        m_window->close();
        return true;
    }
    if (object != m_window || event->type() != QEvent::Close)
        return false;
    // Consumed here but left accepted, so the window still hides.
    m_button->setChecked(false);
    m_opened = false;
    return true;
}

void MvToggledWindow::slotStoreSettings()
{
    RkAppSettings::beginGroupAbsolute(m_group);
    RkAppSettings::setValue(QStringLiteral("opened"), m_opened);
    // geometry() leaves the window frame out, as setGeometry does on restoring, so the two match.
    RkAppSettings::setValue(QStringLiteral("geometry"), m_window->geometry());
    RkAppSettings::endGroup();
}

void MvToggledWindow::slotRestoreSettings()
{
    RkAppSettings::beginGroupAbsolute(m_group);
    m_opened = RkAppSettings::value(QStringLiteral("opened"), false).toBool();
    const QRect placed = placedGeometry(RkAppSettings::value(QStringLiteral("geometry")).toRect(), availableArea());
    if (!placed.isNull())
        m_window->setGeometry(placed);
    // Stays false for a missing or unusable geometry, so that showWindow places the window.
    // Nothing is shown here; the restored wish takes effect when the tool is activated.
    m_placed = !placed.isNull();
    RkAppSettings::endGroup();
}

#include "mvtoggledwindow.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
    if (stored.left() <= available.left() + 10)
        stored.moveLeft(available.left() + 10);
    if (stored.top() <= available.top() + 10)
        stored.moveTop(available.top() + 10);
    if (stored.isNull() || stored.intersected(available) != stored)
        return QRect();
    return stored;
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
    return sheet.replace(QStringLiteral("%0"), QString::number(8 * factor, 'g', 6));
}

void MvToggledWindow::attachWindow(QWidget* window)
{
    m_window = window;
    window->setWindowFlags(windowFlagsFor(window));
    window->installEventFilter(this);
}

void MvToggledWindow::slotToolActivated(bool anActivated)
{
    if (anActivated) {
        m_window->setVisible(m_opened);
        m_button->setChecked(m_opened);
        return;
    }
    m_button->setChecked(false);
    m_opened = m_window->isVisible();
    m_window->hide();
}

void MvToggledWindow::toggleFromButton()
{
    m_window->setVisible(m_button->isChecked());
    m_opened = m_window->isVisible();
}

void MvToggledWindow::hideKeepingWish()
{
    m_button->setChecked(false);
    m_window->hide();
}

bool MvToggledWindow::eventFilter(QObject* object, QEvent* event)
{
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
    RkAppSettings::endGroup();
}

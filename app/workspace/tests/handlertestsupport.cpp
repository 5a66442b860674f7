#include "handlertestsupport.h"

#include <QPixmap>

namespace workspacetest {

namespace {

QIcon colourIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QColor colourOf(const QIcon& icon)
{
    if (icon.isNull())
        return QColor();
    return icon.pixmap(8, 8).toImage().pixelColor(0, 0);
}

} // namespace

TestHeader::TestHeader()
    : m_button(new QToolButton(this)),
      m_stack(new QStackedWidget(this)),
      m_live(new QWidget),
      m_rec(new QWidget),
      m_offLine(new QWidget),
      m_recLabel(new QLabel(m_rec)),
      m_offLineLabel(new QLabel(m_offLine)),
      m_recIcon(colourIcon(Qt::red)),
      m_stopIcon(colourIcon(Qt::blue)),
      m_liveIcon(colourIcon(Qt::green))
{
    m_stack->addWidget(m_live);
    m_stack->addWidget(m_rec);
    m_stack->addWidget(m_offLine);
}

QString TestHeader::buttonIconName() const
{
    const QColor colour = colourOf(m_button->icon());
    if (colour == QColor(Qt::red))
        return QStringLiteral("rec");
    if (colour == QColor(Qt::blue))
        return QStringLiteral("stop");
    if (colour == QColor(Qt::green))
        return QStringLiteral("live");
    return QString();
}

HostWindow::HostWindow() : m_fps(new QLabel(this))
{
}

} // namespace workspacetest

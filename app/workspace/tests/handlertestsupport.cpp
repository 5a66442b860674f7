/*
 * Names the picture on the header's button by comparing icon cache keys, which copies of one QIcon
 * share, and gives the test host window its fps label as a child.
 */
#include "handlertestsupport.h"

#include "mvguiheaderwindow.h"

#include <QToolButton>

namespace workspacetest {

QString buttonIconName(const MvGuiHeaderWindow& header)
{
    const qint64 shown = header.recStopLiveButton()->icon().cacheKey();
    if (shown == header.recIcon().cacheKey())
        return QStringLiteral("rec");
    if (shown == header.stopIcon().cacheKey())
        return QStringLiteral("stop");
    if (shown == header.liveIcon().cacheKey())
        return QStringLiteral("live");
    return QString();
}

HostWindow::HostWindow() : m_fps(new QLabel(this))
{
}

} // namespace workspacetest

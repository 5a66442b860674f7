/*
 * Supplies a proxy style that overrides three pixel metrics, and builds two-state menu icons from
 * SVG parts.
 */
#include "mvmystyle.h"

#include "mvsvgtoolicon.h"

#include <QWidget>

myStyle::myStyle(double factor)
    : QProxyStyle()
    , m_factor(factor)
{
}

int myStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    case PM_SmallIconSize:
        // The product is truncated, so a factor of 1.3 gives 31.2 and thus 31 pixels.
        return int(m_factor * 24);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void applyMyStyle(QWidget* widget, double factor)
{
    auto* style = new myStyle(factor);
    // QWidget::setStyle takes no ownership, hence the explicit parent.
    style->setParent(widget);
    widget->setStyle(style);
}

QIcon buildMenuIcon(const QString& id, double factor, int width)
{
    static const QList<MvSvgIconPart> parts = {
        {"active", QIcon::Active, QIcon::Off},
        {"hover", QIcon::Normal, QIcon::Off},
    };
    return buildSvgIcon(factor, id, width, parts);
}

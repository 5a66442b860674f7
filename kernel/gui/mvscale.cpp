/*
 * Turns the percentage setting into a factor, and a factor into picture suffixes and widget size
 * limits. The widget functions multiply the limits a widget has at the moment, so repeated calls
 * compound: a minimum of 100 at 1.5 becomes 150, then 225.
 */
#include "mvscale.h"

#include "rkappsettings.h"

#include <QList>
#include <QWidget>

namespace {

int scaledMaximum(int value, double factor)
{
    // QWIDGETSIZE_MAX is Qt's mark for no limit; scaling it would turn it into a real one.
    return value == QWIDGETSIZE_MAX ? value : int(value * factor);
}

int scaledMinimum(int value, double factor)
{
    return qRound(value * factor);
}

} // namespace

double readScalingFactor()
{
    return RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
}

QSize scaleSize(const QSize& size, double factor)
{
    return QSize(qRound(size.width() * factor), qRound(size.height() * factor));
}

QString buildScaleSuffix(double factor)
{
    if (factor < 1.25)
        return QString();
    return QLatin1Char('-') + QString::number(factor * 100.0, 'g', 6);
}

void scaleWidgetSize(QWidget* widget, double factor)
{
    if (!widget)
        return;
    const QSize maximum = widget->maximumSize();
    const QSize minimum = widget->minimumSize();
    widget->setMaximumSize(scaledMaximum(maximum.width(), factor), scaledMaximum(maximum.height(), factor));
    widget->setMinimumSize(scaledMinimum(minimum.width(), factor), scaledMinimum(minimum.height(), factor));
}

void scaleWidgetTree(QWidget* root, double factor, bool includeRoot, bool recursive)
{
    if (!root)
        return;
    if (includeRoot)
        scaleWidgetSize(root, factor);
    // Direct children only, because a recursive search here would also return grandchildren, which
    // the next level finds again and would scale twice.
    QList<QWidget*> level = root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    while (!level.isEmpty()) {
        QList<QWidget*> next;
        for (QWidget* widget : qAsConst(level)) {
            scaleWidgetSize(widget, factor);
            if (recursive)
                next += widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        }
        level = next;
    }
}

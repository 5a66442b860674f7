/*
 * Paints in two passes, the offset text first and the normal check box over it.
 */
#include "qshadowcheckbox.h"

#include <QPainter>

void QShadowCheckBox::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class paints.
        QPainter painter(this);
        painter.setFont(QFont(QStringLiteral("Segoe UI"), 9));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(25, 25, 25, 255));
        painter.drawText(rect().translated(1, 1), Qt::AlignRight | Qt::AlignVCenter, text());
    }
    QCheckBox::paintEvent(event);
}

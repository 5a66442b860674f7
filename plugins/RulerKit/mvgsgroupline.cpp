/*
 * Adds an active button left of the line's end, mirroring the trash offset, and lays both out
 * after each rescale.
 */
#include "mvgsgroupline.h"

void MvGsGroupLine::adjustScale(double scale)
{
    if (isScaleAdjustAllowed())
        m_activeOffset = QPointF(-10.0 / scale, 10.0 / scale);
    MvGsLineItem::adjustScale(scale);
    layoutButtons();
}

void MvGsGroupLine::layoutButtons()
{
    MvGsLineItem::layoutButtons();
    setActivePos(buttonPosition(m_activeOffset));
}

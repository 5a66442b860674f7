#include "mvcommonframe.h"

#include <QMouseEvent>

MvCommonFrame::MvCommonFrame(QWidget* parent) : QFrame(parent)
{
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    setSizePolicy(policy);
    setMinimumSize(16, 40);
    setMaximumSize(16, 40);
}

void MvCommonFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit fold();
    QFrame::mouseReleaseEvent(event);
}

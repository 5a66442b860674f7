#include "mvpopupcombo.h"

#include <QFrame>

MvPopUpCombo::MvPopUpCombo(QWidget* parent) : QComboBox(parent) {}

void MvPopUpCombo::showPopup()
{
    QComboBox::showPopup();
    placePopupAbove(this);
}

void MvPopUpCombo::placePopupAbove(QComboBox* box)
{
    QFrame* popup = box->findChild<QFrame*>();
    if (!popup)
        return;
    // Styles open the list below the box or over it (its top at the box's top); either way it
    // goes directly above the box.
    const int boxTop = box->mapToGlobal(QPoint(0, 0)).y();
    if (popup->geometry().top() >= boxTop)
        popup->move(popup->x(), boxTop - popup->height());
}

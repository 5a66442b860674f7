/*
 * Selects the whole text on focus and again after the first press, because the base class's press
 * handling places the cursor and clears the selection.
 */
#include "mvlineedit.h"

MvLineEdit::MvLineEdit(QWidget* parent) : QLineEdit(parent)
{
}

void MvLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    m_selectOnNextClick = true;
}

void MvLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnNextClick) {
        selectAll();
        m_selectOnNextClick = false;
    }
}

#include "mvcustomspinbox.h"

#include "mvlineedit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// Claims a shortcut override so the key is delivered to the focused spin box. A spin box has no
// use for the function keys: they stay the window's (F2 takes a picture, F5 pauses live view).
bool claimShortcut(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return false;
    event->accept();
    return true;
}

} // namespace

MvCustomSpinBox::MvCustomSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setLineEdit(new MvLineEdit(this));
}

MvCustomSpinBox::~MvCustomSpinBox() = default;

bool MvCustomSpinBox::event(QEvent* event)
{
    return claimShortcut(event) || QSpinBox::event(event);
}

void MvCustomSpinBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

MvCustomDoubleSpinBox::MvCustomDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setLineEdit(new MvLineEdit(this));
}

MvCustomDoubleSpinBox::~MvCustomDoubleSpinBox() = default;

bool MvCustomDoubleSpinBox::event(QEvent* event)
{
    return claimShortcut(event) || QDoubleSpinBox::event(event);
}

void MvCustomDoubleSpinBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

#include "mvcustomspinbox.h"

#include "mvlineedit.h"

#include <QEvent>
#include <QWheelEvent>

namespace {

// Claims a shortcut override so the key is delivered to the focused spin box.
bool claimShortcut(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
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

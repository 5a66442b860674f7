#pragma once

#include <QList>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

// The "caption ... value" rows of the mode panels' info frames.
namespace mvinforows {

// One row: the caption on the left, the value right-aligned; both may shrink to any width, so
// that fitRows alone decides how they stand.
QHBoxLayout* buildRow(QWidget* parent, QLabel*& caption, QLabel*& value, const QString& valueText);

// Puts a row's value under its caption where both do not fit side by side in the frame (laid
// out by frameLayout), so that the panel never needs more width than the tool column gives it.
void fitRows(const QFrame* frame, const QBoxLayout* frameLayout, const QList<QHBoxLayout*>& rows);

} // namespace mvinforows

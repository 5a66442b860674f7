#pragma once

#include <QWidget>

class QFrame;

// Building blocks of the pages' forms, which are built in code with their Designer object names.
namespace prefpage {

template <class T>
T* named(QWidget* parent, const char* objectName)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// A horizontal sunken line, the pages' section separator.
QFrame* sunkenLine(QWidget* parent, const char* objectName);
// A raised styled panel that groups exclusive buttons.
QFrame* raisedPanel(QWidget* parent, const char* objectName);

} // namespace prefpage

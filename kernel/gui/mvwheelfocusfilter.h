#pragma once

#include "nucleon_export.h"

#include <QObject>

// Installed on the application object: combo boxes, sliders and spin boxes take the mouse wheel
// only while they have the keyboard focus. A wheel turned over a page scrolls the page and never
// changes a setting in passing; such widgets take focus by click or tab, not by the wheel. Every
// other widget, scroll bars included, takes the wheel as Qt gives it.
class NUCLEON_EXPORT MvWheelFocusFilter : public QObject
{
    Q_OBJECT

public:
    explicit MvWheelFocusFilter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

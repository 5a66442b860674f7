#pragma once

#include "nucleon_export.h"

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QWidget;

// Installed on the application object: shows where the keyboard focus is. Once the user moves
// the focus by keyboard (Tab, Backtab, a mnemonic), a frame rings the focused widget in whichever
// window of the program it is, and follows the focus from there; a press of a mouse button hides
// it until the keyboard moves the focus again. The program's look draws no focus of its own.
class NUCLEON_EXPORT MvKeyboardFocusFrame : public QObject
{
    Q_OBJECT

public:
    explicit MvKeyboardFocusFrame(QObject* parent = nullptr);
    ~MvKeyboardFocusFrame() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void follow(QWidget* widget);

    bool m_byKeyboard = false;
    // The frame lives in the window of the widget it rings and goes with that window.
    QPointer<QFocusFrame> m_frame;
};

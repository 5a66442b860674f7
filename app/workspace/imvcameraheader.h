#pragma once

#include <QIcon>

class QLabel;
class QStackedWidget;
class QToolButton;
class QWidget;

// What the camera handler needs of the header strip: the live/record button, the state pages with
// their labels and the button's three pictures. The header window implements it.
class iMvCameraHeader
{
public:
    virtual ~iMvCameraHeader() = default;

    virtual QToolButton* recStopLiveButton() const = 0;
    virtual QStackedWidget* stateStack() const = 0;
    virtual QWidget* liveWidget() const = 0;
    virtual QWidget* recWidget() const = 0;
    virtual QWidget* offLineWidget() const = 0;
    virtual QLabel* recLabel() const = 0;
    virtual QLabel* offLineLabel() const = 0;
    virtual QIcon recIcon() const = 0;
    virtual QIcon stopIcon() const = 0;
    virtual QIcon liveIcon() const = 0;
};

#pragma once

#include <QWidget>

// The service tool's window.
class MyMainWidget : public QWidget
{
    Q_OBJECT

signals:
    // Emitted from the SDK's event thread when the camera went away.
    void showQuittingMessageBoxAndQuit();
};

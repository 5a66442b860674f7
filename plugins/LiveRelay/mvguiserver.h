#pragma once

#include "mvguiserverdata.h"

#include <QWidget>

// The camera server's panel: network choice, host name and address, statuses and ports.
class MvGuiServer : public QWidget
{
    Q_OBJECT
public:
    explicit MvGuiServer(QWidget* parent = nullptr);

    Ui::MvGuiServerData& form() { return myForm; }
    void setServerStatus(const QString& text);

public slots:
    // The server's log lines leave the panel as it is.
    void slotWriteLog(QString aInfo);

private:
    Ui::MvGuiServerData myForm;
};

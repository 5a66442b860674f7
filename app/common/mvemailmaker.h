#pragma once

#include <QString>
#include <QThread>

// Relays a sender's status texts unchanged.
class MvEmailMaker : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

signals:
    void signalProcessState(QString stateString, int duration);

public slots:
    void slotSendingProcessState(QString aStatus, int aDuration);
};

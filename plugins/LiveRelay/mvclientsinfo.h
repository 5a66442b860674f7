#pragma once

#include <QList>
#include <QString>

class QTcpSocket;

// The clients of the camera server; the first entry gets every reply. The server serves one at a
// time, so the list holds at most one record.
class MvClientsInfo
{
public:
    struct ClientRecord
    {
        QTcpSocket* socket = nullptr; // owned by the control server
        QString peerName;
        bool controller = false;
    };

    void add(QTcpSocket* socket, const QString& peerName, bool controller);
    int indexOf(const QTcpSocket* socket) const;
    bool remove(const QTcpSocket* socket);
    QTcpSocket* first() const;
    const ClientRecord* record(const QTcpSocket* socket) const;
    int count() const { return myRecords.size(); }
    bool isEmpty() const { return myRecords.isEmpty(); }
    void clear() { myRecords.clear(); }

private:
    QList<ClientRecord> myRecords;
};

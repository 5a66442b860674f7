#include "mvclientsinfo.h"

void MvClientsInfo::add(QTcpSocket* socket, const QString& peerName, bool controller)
{
    myRecords.append({socket, peerName, controller});
}

int MvClientsInfo::indexOf(const QTcpSocket* socket) const
{
    for (int i = 0; i < myRecords.size(); ++i) {
        if (myRecords.at(i).socket == socket)
            return i;
    }
    return -1;
}

bool MvClientsInfo::remove(const QTcpSocket* socket)
{
    const int index = indexOf(socket);
    if (index < 0)
        return false;
    myRecords.removeAt(index);
    return true;
}

QTcpSocket* MvClientsInfo::first() const
{
    return myRecords.isEmpty() ? nullptr : myRecords.first().socket;
}

const MvClientsInfo::ClientRecord* MvClientsInfo::record(const QTcpSocket* socket) const
{
    const int index = indexOf(socket);
    return index < 0 ? nullptr : &myRecords.at(index);
}

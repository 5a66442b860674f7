#pragma once

// The toolkit's sockets: TCP or UDP over IPv4, connect after an ICMP echo, listen and accept,
// send and receive, every received message handed to a callback from a receive thread.
#include "workerthread.h"
#include "winsock.h"

#include <vector>

class CMySock
{
public:
    using Callback = void (*)(char* data, int length, void* user, CMySock* connection);

    CMySock();
    CMySock(int family, int type, int protocol);
    ~CMySock();
    CMySock(const CMySock&) = delete;
    CMySock& operator=(const CMySock&) = delete;

    bool connect(const char* host, int port);
    bool ConnectWithReceiver(const char* host, int port, Callback callback, void* user);
    bool Listen(int port, Callback callback, void* user);
    void Close();
    bool SendText(const char* text);
    bool SendBytes(const void* data, int length, SOCKET socket = 0);
    bool SendTo(const void* data, int length);
    bool Broadcast(const void* data, int length);
    char* ReceiveBlock(int n);
    int ReceiveInto(void* buffer, int n);
    void CloseConnections();
    static int PingTime(const char* host);
    static const char* ResolveAddress(const char* host, int index, bool* notTen);

    SOCKET GetSocket() const { return m_socket; }
    CMySock* GetThis() { return this; }
    void SetSocket(SOCKET socket) { m_socket = socket; }
    void GetStatistics(DWORD* sent, DWORD* received, bool clear);
    int GetConnectionCount() const { return static_cast<int>(m_connections.size()); }
    CMySock* GetConnection(int index) const;
    bool HasConnections() const { return !m_connections.empty(); }
    int GetLocalPort() const { return ntohs(m_local.sin_port); }
    sockaddr_in GetLocalAddress() const { return m_local; }
    const char* GetLocalAddressText() const;
    void SetLocalAddress(const sockaddr_in& address, bool accepted);
    bool IsSamePeer(const sockaddr_in& address) const;
    bool SetupAccepted(SOCKET socket, Callback callback, void* user);

private:
    static DWORD AcceptLoop(LPVOID thread);
    static DWORD ReceiveLoop(LPVOID thread);
    static DWORD DatagramLoop(LPVOID thread);
    void dropConnection(size_t index);
    static char* receiveBuffer(int size);
    void deliver(char* buffer, int length, CMySock* connection);

    bool m_accepted = false;
    std::vector<CMySock*> m_connections;
    SOCKET m_socket = 0;
    CWorkerThread m_receiveThread;
    CWorkerThread m_acceptThread;
    char* m_buffer = nullptr;
    int m_bufferSize = 0;
    void* m_user = nullptr;
    DWORD m_sent = 0;
    DWORD m_received = 0;
    sockaddr_in m_remote{};
    int m_protocol = IPPROTO_TCP;
    int m_type = SOCK_STREAM;
    int m_family = AF_INET;
    Callback m_callback = nullptr;
    sockaddr_in m_local{};
};

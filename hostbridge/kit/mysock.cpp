#include "mysock.h"

#include "win32.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const SIZE_T kStackSize = 1000000;
const int kReceiveTimeoutMs = 200;

__attribute__((format(printf, 1, 2))) void box(const char* format, ...)
{
    char message[512];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    MessageBoxA(nullptr, message, "", MB_OK);
}

// RFC 1071: 16-bit words as loaded, an odd last byte as a low byte, carries folded twice.
uint16_t internetChecksum(const uint8_t* data, int length)
{
    uint32_t sum = 0;
    int i = 0;
    for (; i + 1 < length; i += 2) {
        uint16_t word;
        memcpy(&word, data + i, 2);
        sum += word;
    }
    if (i < length)
        sum += data[i];
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<uint16_t>(~sum);
}

// Stream sockets read by a receive thread time out now and then, so each pass ends and a stop
// request is seen without waiting for the peer.
void setReceiveTimeout(SOCKET socket)
{
    timeval timeout{0, kReceiveTimeoutMs * 1000};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

int receiveBufferSize(SOCKET socket)
{
    int size = 0;
    socklen_t length = sizeof size;
    if (getsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0)
        return 0;
    return size;
}

} // namespace

CMySock::CMySock()
{
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
}

CMySock::CMySock(int family, int type, int protocol) : CMySock()
{
    m_family = family;
    m_type = type;
    m_protocol = protocol;
}

CMySock::~CMySock()
{
    Close();
    WSACleanup();
}

int CMySock::PingTime(const char* host)
{
    const SOCKET raw = winsockSocket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (raw == INVALID_SOCKET)
        return -1;
    hostent* entry = win32gethostbyname(host);
    if (!entry) {
        closesocket(raw);
        return -1;
    }
    uint8_t request[45] = {};
    request[0] = 8;
    const uint16_t one = 1;
    memcpy(request + 4, &one, 2);
    memcpy(request + 6, &one, 2);
    const DWORD sentTick = GetTickCount();
    memcpy(request + 9, &sentTick, 4);
    for (int i = 13; i < 45; ++i)
        request[i] = static_cast<uint8_t>(32 + i - 13);
    const uint16_t checksum = internetChecksum(request, sizeof request);
    memcpy(request + 2, &checksum, 2);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    memcpy(&to.sin_addr, entry->h_addr_list[0], 4);
    int result = -1;
    if (sendto(raw, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == sizeof request) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(raw, &readable);
        timeval wait{3, 0};
        uint8_t reply[321];
        if (select(raw + 1, &readable, nullptr, nullptr, &wait) > 0) {
            const ssize_t n = recv(raw, reply, sizeof reply, 0);
            if (n >= 33) {
                DWORD echoed;
                memcpy(&echoed, reply + 29, 4);
                result = static_cast<int>(GetTickCount() - echoed);
            }
        }
    }
    if (closesocket(raw) != 0)
        return -1;
    return result;
}

const char* CMySock::ResolveAddress(const char* host, int index, bool* notTen)
{
    static char s_text[32];
    static int s_firstByte = -1;
    hostent* entry = win32gethostbyname(host);
    int count = 0;
    while (entry && entry->h_addr_list[count])
        ++count;
    if (entry && count > 0 && s_firstByte < 0)
        s_firstByte = static_cast<uint8_t>(entry->h_addr_list[0][0]);
    if (notTen)
        *notTen = s_firstByte >= 0 && s_firstByte != 10;
    if (!entry || index < 0 || index >= count)
        return nullptr;
    inet_ntop(AF_INET, entry->h_addr_list[index], s_text, sizeof s_text);
    return s_text;
}

bool CMySock::connect(const char* host, int port)
{
    if (PingTime(host) < 0) {
        box("CMySock::%s don't answer via Ping", host);
        return false;
    }
    hostent* entry = win32gethostbyname(host);
    if (!entry) {
        box("CMySock::%s HOST unknow", host);
        return false;
    }
    if (!m_socket) {
        const SOCKET s = winsockSocket(m_family, m_type, m_protocol);
        if (s == INVALID_SOCKET) {
            box("CMySock::Socket invalid or uncreateable");
            return false;
        }
        m_socket = s;
    }
    m_remote = sockaddr_in{};
    m_remote.sin_family = static_cast<sa_family_t>(m_family);
    m_remote.sin_port = htons(static_cast<uint16_t>(port));
    memcpy(&m_remote.sin_addr, entry->h_addr_list[0], 4);
    if (m_type == SOCK_DGRAM)
        return true;
    if (winsockResult(::connect(m_socket, reinterpret_cast<sockaddr*>(&m_remote), sizeof m_remote)) != 0) {
        box("CMySock::connect failed %s:%d", host, port);
        return false;
    }
    return true;
}

bool CMySock::ConnectWithReceiver(const char* host, int port, Callback callback, void* user)
{
    if (!connect(host, port))
        return false;
    m_callback = callback;
    m_user = user;
    if (callback && user) {
        m_connections.push_back(this);
        setReceiveTimeout(m_socket);
        m_receiveThread.Start(ReceiveLoop, this, THREAD_PRIORITY_NORMAL, 0, kStackSize, false);
    }
    return true;
}

bool CMySock::Listen(int port, Callback callback, void* user)
{
    Close();
    m_callback = callback;
    m_user = user;
    const SOCKET s = winsockSocket(m_family, m_type, m_protocol);
    if (s == INVALID_SOCKET) {
        box("CMySock::Socket invalid or uncreateable");
        return false;
    }
    m_socket = s;
    if (port) {
        m_local = sockaddr_in{};
        m_local.sin_family = static_cast<sa_family_t>(m_family);
        m_local.sin_port = htons(static_cast<uint16_t>(port));
        m_local.sin_addr.s_addr = htonl(INADDR_ANY);
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&m_local), sizeof m_local) != 0) {
            box("CMySock::cant bind port(%d)", port);
            Close();
            return false;
        }
        if (m_type == SOCK_STREAM) {
            if (listen(m_socket, 2) != 0) {
                box("CMySock::cant listen");
                Close();
                return false;
            }
            m_acceptThread.Start(AcceptLoop, this, -2, 0, kStackSize, false);
        } else {
            const int on = 1;
            setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        }
    }
    if (callback && user) {
        if (!port)
            m_connections.push_back(this);
        m_receiveThread.Start(m_type == SOCK_STREAM ? ReceiveLoop : DatagramLoop, this, THREAD_PRIORITY_NORMAL, 0,
                              kStackSize, false);
    }
    return true;
}

void CMySock::Close()
{
    // Wakes a blocked accept or datagram receive, so both threads end on their own.
    if (m_socket)
        shutdown(m_socket, SHUT_RDWR);
    m_receiveThread.Stop(false);
    m_acceptThread.Stop(false);
    if (m_socket)
        closesocket(m_socket);
    m_socket = 0;
    CloseConnections();
    delete[] m_buffer;
    m_buffer = nullptr;
    m_bufferSize = 0;
}

bool CMySock::SendText(const char* text) { return SendBytes(text, static_cast<int>(strlen(text))); }

bool CMySock::SendBytes(const void* data, int length, SOCKET socket)
{
    m_sent += static_cast<DWORD>(length);
    return winsockResult(static_cast<int>(send(socket ? socket : m_socket, data, static_cast<size_t>(length),
                                               MSG_NOSIGNAL))) != SOCKET_ERROR;
}

bool CMySock::SendTo(const void* data, int length)
{
    return winsockResult(static_cast<int>(sendto(m_socket, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                                                 reinterpret_cast<sockaddr*>(&m_remote), sizeof m_remote)))
        != SOCKET_ERROR;
}

bool CMySock::Broadcast(const void* data, int length)
{
    bool any = false;
    for (CMySock* connection : m_connections) {
        if (connection == this || !connection->m_socket)
            continue;
        m_sent += static_cast<DWORD>(length);
        if (winsockResult(static_cast<int>(send(connection->m_socket, data, static_cast<size_t>(length), MSG_NOSIGNAL)))
            == SOCKET_ERROR)
            return any;
        any = true;
    }
    return any;
}

char* CMySock::ReceiveBlock(int n)
{
    if (n <= 0)
        return nullptr;
    if (!m_buffer || m_bufferSize < n) {
        delete[] m_buffer;
        m_buffer = new (std::nothrow) char[static_cast<size_t>(n)];
        m_bufferSize = m_buffer ? n : 0;
        if (!m_buffer)
            return nullptr;
    }
    const int piece = std::max(1, receiveBufferSize(m_socket));
    int total = 0;
    while (total < n) {
        const int got = winsockRecv(m_socket, m_buffer + total, std::min(piece, n - total), 0);
        if (got <= 0)
            break;
        total += got;
    }
    m_received += static_cast<DWORD>(total);
    return m_buffer;
}

int CMySock::ReceiveInto(void* buffer, int n)
{
    int total = 0;
    while (total < n) {
        const int got = winsockRecv(m_socket, static_cast<char*>(buffer) + total, n - total, 0);
        if (got <= 0)
            break;
        total += got;
    }
    m_received += static_cast<DWORD>(total);
    return total;
}

void CMySock::CloseConnections()
{
    for (CMySock* connection : m_connections) {
        if (connection == this)
            continue;
        connection->Close();
        if (connection->m_accepted)
            delete connection;
    }
    m_connections.clear();
}

void CMySock::GetStatistics(DWORD* sent, DWORD* received, bool clear)
{
    if (sent)
        *sent = m_sent;
    if (received)
        *received = m_received;
    if (clear)
        m_sent = m_received = 0;
}

CMySock* CMySock::GetConnection(int index) const
{
    return index >= 0 && index < GetConnectionCount() ? m_connections[static_cast<size_t>(index)] : nullptr;
}

const char* CMySock::GetLocalAddressText() const
{
    static char s_text[32];
    inet_ntop(AF_INET, &m_local.sin_addr, s_text, sizeof s_text);
    return s_text;
}

void CMySock::SetLocalAddress(const sockaddr_in& address, bool accepted)
{
    m_local = address;
    m_accepted = accepted;
}

bool CMySock::IsSamePeer(const sockaddr_in& address) const
{
    return m_local.sin_addr.s_addr == address.sin_addr.s_addr && m_local.sin_port == address.sin_port;
}

bool CMySock::SetupAccepted(SOCKET socket, Callback callback, void* user)
{
    m_socket = socket;
    m_callback = callback;
    m_user = user;
    return true;
}

void CMySock::dropConnection(size_t index)
{
    CMySock* connection = m_connections[index];
    m_connections.erase(m_connections.begin() + static_cast<long>(index));
    if (connection == this) {
        closesocket(m_socket);
        m_socket = 0;
        return;
    }
    connection->Close();
    if (connection->m_accepted)
        delete connection;
}

DWORD CMySock::AcceptLoop(LPVOID parameter)
{
    auto* thread = static_cast<CWorkerThread*>(parameter);
    auto* self = static_cast<CMySock*>(thread->GetOwner());
    while (!thread->IsStopRequested()) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const SOCKET s = winsockResult(accept(self->m_socket, reinterpret_cast<sockaddr*>(&peer), &length));
        if (s == INVALID_SOCKET) {
            Sleep(10); // a lasting failure is not retried in a tight loop
            continue;
        }
        CMySock* same = nullptr;
        for (CMySock* connection : self->m_connections)
            same = !same && connection != self && connection->IsSamePeer(peer) ? connection : same;
        if (same) {
            // The newer socket replaces the older one, which nobody would close otherwise.
            self->m_receiveThread.Pause();
            const SOCKET old = same->m_socket;
            same->m_socket = s;
            self->m_receiveThread.Pause();
            if (old)
                closesocket(old);
            continue;
        }
        setReceiveTimeout(s);
        auto* connection = new CMySock(self->m_family, self->m_type, self->m_protocol);
        connection->SetupAccepted(s, self->m_callback, self->m_user);
        connection->SetLocalAddress(peer, true);
        self->m_receiveThread.Pause();
        self->m_connections.push_back(connection);
        self->m_receiveThread.Pause();
    }
    thread->SetEnded();
    return 0;
}

char* CMySock::receiveBuffer(int size)
{
    return size > 0 ? new (std::nothrow) char[static_cast<size_t>(size) + 1] : nullptr; // + terminator
}

void CMySock::deliver(char* buffer, int length, CMySock* connection)
{
    m_received += static_cast<DWORD>(length);
    if (m_callback) {
        buffer[length] = '\0';
        m_callback(buffer, length, m_user, connection);
    }
}

DWORD CMySock::ReceiveLoop(LPVOID parameter)
{
    auto* thread = static_cast<CWorkerThread*>(parameter);
    auto* self = static_cast<CMySock*>(thread->GetOwner());
    const int size = receiveBufferSize(self->m_socket);
    char* buffer = self->receiveBuffer(size);
    if (!buffer) {
        thread->SetEnded();
        return 0;
    }
    while (!thread->IsStopRequested()) {
        thread->CheckPause();
        if (self->m_connections.empty())
            Sleep(1); // nothing to read yet: no busy loop
        for (size_t i = 0; i < self->m_connections.size(); ++i) {
            CMySock* connection = self->m_connections[i];
            const int got = winsockRecv(connection->m_socket, buffer, size, 0);
            if (got >= 2) {
                self->deliver(buffer, got, connection);
            } else if (got == 1) {
                continue;
            } else if (got < 0 && WSAGetLastError() == WSAETIMEDOUT) {
                break;
            } else {
                self->dropConnection(i);
                break;
            }
        }
    }
    delete[] buffer;
    thread->SetEnded();
    return 0;
}

DWORD CMySock::DatagramLoop(LPVOID parameter)
{
    auto* thread = static_cast<CWorkerThread*>(parameter);
    auto* self = static_cast<CMySock*>(thread->GetOwner());
    const int size = receiveBufferSize(self->m_socket);
    char* buffer = self->receiveBuffer(size);
    while (buffer && !thread->IsStopRequested()) {
        const int got = winsockRecv(self->m_socket, buffer, size, 0);
        if (got >= 2) {
            self->deliver(buffer, got, self);
        } else if (got == 1) {
            continue;
        } else {
            // Time-out, the peer's end or an error: the receiver ends; the owner's Close
            // (or destructor) releases the socket.
            break;
        }
    }
    delete[] buffer;
    thread->SetEnded();
    return 0;
}

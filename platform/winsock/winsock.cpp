#include "winsock.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

std::atomic<int> g_startups{0};
std::atomic<bool> g_refuseRaw{false};
thread_local int t_lastError = 0;
thread_local bool t_record = false;
thread_local std::vector<int> t_lengths;

int mapError(int error)
{
    switch (error) {
    case EAGAIN: return WSAETIMEDOUT; // a receive time-out (SO_RCVTIMEO); see winsockRecv
    case ETIMEDOUT: return WSAETIMEDOUT;
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case ECONNRESET: return WSAECONNRESET;
    case EBADF:
    case ENOTSOCK: return WSAENOTSOCK;
    default: return 10000 + error;
    }
}

} // namespace

int WSAStartup(WORD version, WSADATA* data)
{
    if (data)
        *data = WSADATA{version, MAKEWORD(2, 2)};
    ++g_startups;
    return 0;
}

int WSACleanup()
{
    if (g_startups.fetch_sub(1) <= 0) {
        ++g_startups;
        t_lastError = WSANOTINITIALISED;
        return SOCKET_ERROR;
    }
    return 0;
}

int WSAGetLastError() { return t_lastError; }

int winsockResult(int result)
{
    if (result < 0)
        t_lastError = mapError(errno);
    return result;
}

int closesocket(SOCKET socket) { return winsockResult(close(socket)); }

hostent* win32gethostbyname(const char* name)
{
    thread_local hostent record;
    thread_local std::string recordName;
    thread_local std::vector<in_addr> addresses;
    thread_local std::vector<char*> list;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (!name || getaddrinfo(name, nullptr, &hints, &found) != 0)
        return nullptr;
    addresses.clear();
    for (addrinfo* a = found; a; a = a->ai_next) {
        const in_addr address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        bool seen = false;
        for (const in_addr& known : addresses)
            seen = seen || known.s_addr == address.s_addr;
        if (!seen)
            addresses.push_back(address);
    }
    freeaddrinfo(found);
    list.clear();
    for (in_addr& address : addresses)
        list.push_back(reinterpret_cast<char*>(&address));
    list.push_back(nullptr);
    recordName = name;
    record = hostent{};
    record.h_name = recordName.data();
    record.h_addrtype = AF_INET;
    record.h_length = 4;
    record.h_addr_list = list.data();
    return addresses.empty() ? nullptr : &record;
}

int winsockStartups() { return g_startups; }
void winsockRefuseRawSockets(bool refuse) { g_refuseRaw = refuse; }

SOCKET winsockSocket(int family, int type, int protocol)
{
    if (type == SOCK_RAW && g_refuseRaw) {
        errno = EPERM;
        return winsockResult(INVALID_SOCKET);
    }
    return winsockResult(socket(family, type, protocol));
}

int winsockRecv(SOCKET socket, void* buffer, int length, int flags)
{
    if (t_record)
        t_lengths.push_back(length);
    const int result = winsockResult(static_cast<int>(recv(socket, buffer, static_cast<size_t>(length), flags)));
    // The same errno means "would block" on a non-blocking call and "timed out" on a blocking one.
    if (result < 0 && errno == EAGAIN && ((flags & MSG_DONTWAIT) || (fcntl(socket, F_GETFL) & O_NONBLOCK)))
        t_lastError = WSAEWOULDBLOCK;
    return result;
}

void winsockRecordReceives(bool on)
{
    t_record = on;
    t_lengths.clear();
}

std::vector<int> winsockReceiveLengths() { return t_lengths; }

#pragma once

// Windows Sockets over POSIX sockets: the rest of the API is the POSIX one.
#include "win32types.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <vector>

using SOCKET = int;
#define INVALID_SOCKET (-1)
#define SOCKET_ERROR (-1)
#define WSAEWOULDBLOCK 10035
#define WSAECONNRESET 10054
#define WSAETIMEDOUT 10060
#define WSAENOTSOCK 10038
#define WSANOTINITIALISED 10093

struct WSADATA
{
    WORD wVersion;
    WORD wHighVersion;
};
#define MAKEWORD(low, high) static_cast<WORD>((static_cast<BYTE>(low)) | (static_cast<WORD>(static_cast<BYTE>(high)) << 8))

int WSAStartup(WORD version, WSADATA* data);
int WSACleanup();
// The calling thread's last socket error as a Windows Sockets code (10035, 10060, ...).
int WSAGetLastError();
int closesocket(SOCKET socket);
// A per-thread record of the host's IPv4 addresses (valid until the thread's next call).
hostent* win32gethostbyname(const char* name);

// A socket call's result: sets the last socket error from errno when it failed.
int winsockResult(int result);

// Test seams: how many start-ups are open; raw sockets refused; the lengths the calling thread
// asked of recv (recorded while on).
int winsockStartups();
void winsockRefuseRawSockets(bool refuse);
SOCKET winsockSocket(int family, int type, int protocol);
int winsockRecv(SOCKET socket, void* buffer, int length, int flags);
void winsockRecordReceives(bool on);
std::vector<int> winsockReceiveLengths();

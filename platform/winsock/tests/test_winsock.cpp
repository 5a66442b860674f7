#include "winsock.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

TEST(Winsock, StartupsAreCountedAndBalanced)
{
    const int before = winsockStartups();
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(data.wVersion, 0x0101);
    EXPECT_EQ(winsockStartups(), before + 1);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(winsockStartups(), before);
    if (before == 0) {
        EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    }
}

TEST(Winsock, ErrorsMapToWindowsCodes)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    timeval timeout{0, 10000};
    setsockopt(pair[0], SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char byte;
    EXPECT_EQ(winsockRecv(pair[0], &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_EQ(winsockRecv(pair[0], &byte, 1, MSG_DONTWAIT), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(closesocket(pair[0]), 0);
    EXPECT_EQ(closesocket(pair[0]), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    closesocket(pair[1]);
}

TEST(Winsock, HostLookUpAndRawSocketSeam)
{
    hostent* host = win32gethostbyname("127.0.0.1");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->h_length, 4);
    EXPECT_EQ(static_cast<uint8_t>(host->h_addr_list[0][0]), 127);
    EXPECT_EQ(host->h_addr_list[1], nullptr);
    EXPECT_EQ(win32gethostbyname("no-such-host.invalid"), nullptr);
    winsockRefuseRawSockets(true);
    EXPECT_EQ(winsockSocket(AF_INET, SOCK_RAW, IPPROTO_ICMP), INVALID_SOCKET);
    winsockRefuseRawSockets(false);
}

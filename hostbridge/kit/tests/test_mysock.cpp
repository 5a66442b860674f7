/*
 * Exercises a socket class over loopback and local socket pairs, with plain system sockets playing
 * the peer. A listening CMySock hands received data to a callback, which files it in an Inbox
 * guarded by a mutex while the test polls for the result. Connecting and accepting finish at
 * different times on the two sides, so tests wait for a connection count or a message count before
 * they go on. An Inbox is declared before the sockets that deliver into it, so it is destroyed
 * after them.
 */
#include "mysock.h"

#include "win32.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// Both vectors grow together under the mutex, so entry i of one belongs to entry i of the other.
// Tests poll through count(), and touch the vectors directly once the expected message has
// arrived.
struct Inbox
{
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<CMySock*> from;
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages.size();
    }
};

// The data is taken by its length, not up to a terminating zero. The user pointer is the Inbox
// that was passed when listening or connecting.
void deliver(char* data, int length, void* user, CMySock* connection)
{
    auto* inbox = static_cast<Inbox*>(user);
    std::lock_guard<std::mutex> lock(inbox->mutex);
    inbox->messages.emplace_back(data, static_cast<size_t>(length));
    inbox->from.push_back(connection);
}

// Binding with the port left at 0 lets the system choose one, which is then read back. The type
// has to match the later use, because TCP and UDP ports are numbered separately.
int freePort(int type)
{
    const int s = socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A client socket from a fixed local port, so two connections share peer address and port.
int connectFrom(int localPort, int serverPort)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local = loopback(localPort);
    // gtest's ASSERT macros return without a value, so a function that returns the socket has to
    // use EXPECT. A local port of 0 lets the system choose.
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    sockaddr_in server = loopback(serverPort);
    EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
    return s;
}

void resetAndClose(int s)
{
    linger hard{1, 0}; // reset: no lingering state keeps the port
    setsockopt(s, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(s);
}

} // namespace

TEST(MySock, ReceiveIntoAsksForWhatIsStillMissing)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0); // each piece arrives on its own
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(send(pair[1], "abcd", 4, 0), 4);
    CMySock sock;
    // The socket now belongs to the CMySock object; the test closes just the other end.
    sock.SetSocket(pair[0]);
    char buffer[10];
    winsockRecordReceives(true);
    EXPECT_EQ(sock.ReceiveInto(buffer, 10), 10);
    // The full 10 bytes are asked for first. After 4 arrive 6 are missing, after 8 it is 2, so the
    // last request must not run past the buffer.
    EXPECT_EQ(winsockReceiveLengths(), (std::vector<int>{10, 6, 2}));
    winsockRecordReceives(false);
    // The third piece held 4 bytes but 2 were asked for, so it contributes "ab".
    EXPECT_EQ(std::string(buffer, 10), "abcdabcdab");
    // Starting from 1 shows that the zero is really written.
    DWORD sent = 1, received = 0;
    sock.GetStatistics(&sent, &received, true);
    EXPECT_EQ(sent, 0u);
    EXPECT_EQ(received, 10u);
    close(pair[1]);
}

TEST(MySock, DatagramsOfOneByteAreNeverDelivered)
{
    Inbox inbox;
    CMySock server(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    const int port = freePort(SOCK_DGRAM);
    ASSERT_TRUE(server.Listen(port, deliver, &inbox));
    const int client = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in to = loopback(port);
    // The single byte goes out first. Once "hello" has been delivered, the shorter datagram has
    // had its turn and would be in the list.
    sendto(client, "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    sendto(client, "hello", 5, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    while (inbox.count() < 1)
        Sleep(1);
    // Closing comes before the vectors are read without the lock.
    server.Close();
    EXPECT_EQ(inbox.messages, std::vector<std::string>{"hello"});
    // Datagrams have no connection of their own, so the callback gets the listening object itself.
    EXPECT_EQ(inbox.from[0], &server);
    close(client);
}

TEST(MySock, StreamPeersDeliverAndAClosingPeerDropsOnlyItsConnection)
{
    Inbox inbox;
    CMySock server;
    const int port = freePort(SOCK_STREAM);
    ASSERT_TRUE(server.Listen(port, deliver, &inbox));
    const int first = connectFrom(0, port);
    const int second = connectFrom(0, port);
    // A finished connect on the client side does not mean that the server has entered the peer in
    // its list yet.
    while (server.GetConnectionCount() < 2)
        Sleep(1);
    close(first);
    while (server.GetConnectionCount() > 1)
        Sleep(1);
    // Sent after the first peer is gone, to show that the remaining connection still receives and
    // has moved to index 0.
    ASSERT_EQ(send(second, "still here", 10, 0), 10);
    while (inbox.count() < 1)
        Sleep(1);
    EXPECT_EQ(inbox.messages[0], "still here");
    // For streams the callback gets the object of the single connection, not the listening server.
    EXPECT_EQ(inbox.from[0], server.GetConnection(0));
    EXPECT_TRUE(server.Broadcast("to all", 6));
    char reply[16] = {};
    EXPECT_EQ(recv(second, reply, sizeof reply, 0), 6);
    server.Close();
    EXPECT_FALSE(server.HasConnections());
    close(second);
}

TEST(MySock, ASecondAcceptFromTheSamePeerReplacesTheSocket)
{
    CMySock server;
    const int port = freePort(SOCK_STREAM);
    const int clientPort = freePort(SOCK_STREAM);
    ASSERT_TRUE(server.Listen(port, nullptr, nullptr));
    // The reset frees the client port at once, so that the next connection can come from the same
    // address and port.
    resetAndClose(connectFrom(clientPort, port));
    while (server.GetConnectionCount() < 1)
        Sleep(1);
    const SOCKET older = server.GetConnection(0)->GetSocket();
    const int client = connectFrom(clientPort, port);
    // The count is 1 both before and after the replacement, so the wait has to watch the socket
    // handle instead.
    while (server.GetConnection(0)->GetSocket() == older)
        Sleep(1);
    EXPECT_EQ(server.GetConnectionCount(), 1);
    // For an accepted connection this returns the port of the peer, not the one the server listens
    // on.
    EXPECT_EQ(server.GetConnection(0)->GetLocalPort(), clientPort);
    server.Close();
    close(client);
}

TEST(MySock, BroadcastWithOnlyItselfSendsNothing)
{
    Inbox inbox;
    CMySock sock;
    // After listening on port 0 the list holds just the socket itself, which Broadcast skips; with
    // nobody else to reach it returns false.
    ASSERT_TRUE(sock.Listen(0, deliver, &inbox));
    EXPECT_EQ(sock.GetConnectionCount(), 1);
    EXPECT_EQ(sock.GetConnection(0), &sock);
    EXPECT_FALSE(sock.Broadcast("x", 1));
    DWORD sent = 1;
    // A caller that wants one counter may pass null for the other.
    sock.GetStatistics(&sent, nullptr, false);
    EXPECT_EQ(sent, 0u);
}

TEST(MySock, ConnectNeedsAnAnsweredPing)
{
    win32ClearMessageBoxes();
    // Without raw sockets no ping can be sent, so connect has to give up and tell the user with a
    // single message box.
    winsockRefuseRawSockets(true);
    CMySock sock;
    EXPECT_FALSE(sock.connect("127.0.0.1", 1));
    winsockRefuseRawSockets(false);
    const auto boxes = win32MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "CMySock::127.0.0.1 don't answer via Ping");
    bool notTen = false;
    EXPECT_STREQ(CMySock::ResolveAddress("127.0.0.1", 0, &notTen), "127.0.0.1");
    EXPECT_TRUE(notTen);
    // With 1 as the second argument the same address gives null, and here no flag pointer is
    // passed.
    EXPECT_EQ(CMySock::ResolveAddress("127.0.0.1", 1, nullptr), nullptr);
}

TEST(MySock, ConnectWithReceiverReachesAListener)
{
    // A negative time means that no ping came back. connect insists on an answer, so the rest
    // could not work in such an environment.
    if (CMySock::PingTime("127.0.0.1") < 0)
        GTEST_SKIP() << "raw sockets are not allowed here";
    Inbox serverInbox, clientInbox;
    CMySock server, client;
    const int port = freePort(SOCK_STREAM);
    ASSERT_TRUE(server.Listen(port, deliver, &serverInbox));
    ASSERT_TRUE(client.ConnectWithReceiver("127.0.0.1", port, deliver, &clientInbox));
    while (server.GetConnectionCount() < 1)
        Sleep(1);
    EXPECT_TRUE(client.SendText("ping text"));
    while (serverInbox.count() < 1)
        Sleep(1);
    // The message equals the text exactly, so no terminating zero is delivered with it.
    EXPECT_EQ(serverInbox.messages[0], "ping text");
    EXPECT_TRUE(server.Broadcast("answer", 6));
    while (clientInbox.count() < 1)
        Sleep(1);
    EXPECT_EQ(clientInbox.messages[0], "answer");
}

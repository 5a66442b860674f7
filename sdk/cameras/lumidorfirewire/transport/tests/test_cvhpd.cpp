#include "cvhpd.h"
#include "cvhpddataslave.h"
#include "setupapiloader.h"
#include "simfixture.h"

#include <atomic>

class CVhpdTest : public SimBusFixture
{
protected:
    void SetUp() override
    {
        SimBusFixture::SetUp();
        camera = bus->addCamera(vendorANode(1), kTestClass);
        list = SetupApiLoader::instance().getClassDevs(&kTestClass);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        SetupApiLoader::instance().destroyList(list);
        SimBusFixture::TearDown();
    }
    std::shared_ptr<SimFireWireCamera> camera;
    HDEVINFO list = nullptr;
};

TEST_F(CVhpdTest, OpeningAnOpenChannelKeepsTheFirstHandle)
{
    CVhpd channel;
    ASSERT_EQ(channel.OpenInterface(0, list, &kTestClass), 0u);
    const std::string path = channel.getDevicePath();
    EXPECT_EQ(path, bus->pathOf(*camera));
    EXPECT_EQ(channel.OpenInterface(0, list, &kTestClass), VHPD_ALREADY_OPEN);
    uint8_t info[56];
    EXPECT_EQ(channel.GetDeviceInfo(info), 0u);
    EXPECT_TRUE(channel.mCap3 && channel.mCap4 && channel.mCap5);
    EXPECT_EQ(channel.OpenInterface(1, list, &kTestClass), VHPD_ALREADY_OPEN);
    channel.Close();
    channel.Close();
    EXPECT_EQ(channel.GetDeviceInfo(info), VHPD_NOT_OPEN);
    EXPECT_EQ(channel.OpenInterface(1, list, &kTestClass), VHPD_NO_MORE_DEVICES);
    EXPECT_EQ(channel.OpenInterface(0, nullptr, &kTestClass), VHPD_NO_LIST);
}

TEST_F(CVhpdTest, InterfaceVersionsOutsideTheFirstMajorAreRefused)
{
    struct Case { uint16_t version; bool busDevice; DWORD result; };
    for (const Case& c : {Case{0x00FF, false, VHPD_BAD_VERSION}, Case{0x0200, false, VHPD_BAD_VERSION},
                          Case{0x0100, false, 0}, Case{0x0149, true, VHPD_BAD_VERSION}, Case{0x0150, true, 0}}) {
        bus->setInterfaceVersion(c.version);
        bus->setBusDeviceInterfaceVersion(c.version);
        CVhpd channel;
        EXPECT_EQ(c.busDevice ? channel.OpenBusDevice(0) : channel.OpenInterface(0, list, &kTestClass), c.result)
            << std::hex << c.version;
        EXPECT_EQ(channel.isOpen(), c.result == 0);
    }
    CVhpd channel;
    EXPECT_EQ(channel.OpenBusDevice(1), VHPD_OPEN_FAILED);
}

TEST_F(CVhpdTest, SetupApiMissingEntryPointFailsTheOpen)
{
    win32HideExport("setupapi.dll", "SetupDiGetDeviceInterfaceDetailA", true);
    SetupApiLoader::instance().~SetupApiLoader(); // forget the bound table
    SetupApiLoader::instance().mModule = nullptr;
    CVhpd channel;
    EXPECT_EQ(channel.OpenInterface(0, list, &kTestClass), VHPD_SETUPAPI_FAILED);
    win32HideExport("setupapi.dll", "SetupDiGetDeviceInterfaceDetailA", false);
    EXPECT_EQ(channel.OpenInterface(0, list, &kTestClass), 0u);
}

TEST(CVhpdBufferPool, OnePageStridePerBufferWithTheAskedCapacity)
{
    CVhpdBufferPool pool;
    EXPECT_EQ(pool.allocate(0, 132, true), 0);
    ASSERT_EQ(pool.allocate(10, 132, true), 1);
    EXPECT_EQ(pool.allocate(10, 132, true), 0);
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(pool.at(1)->mData - pool.at(0)->mData, ptrdiff_t(info.dwPageSize));
    EXPECT_EQ(pool.at(9)->mCapacity, 132u);
    EXPECT_EQ(pool.get(), pool.at(9)); // the last one is taken first
    EXPECT_EQ(pool.freeCount(), 9u);
}

namespace {
class CountingSlave : public CVhpdDataSlave
{
public:
    ~CountingSlave() override
    {
        stop();
        CloseHandle(exited);
    }
    void onExit() override { SetEvent(exited); }
    HANDLE exited = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    int processBuffer(CVhpdBuffer* b) override
    {
        received.push_back(std::string(reinterpret_cast<char*>(b->mData), b->mBytesTransferred));
        return received.size() < 2 ? 1 : 0;
    }
    std::vector<std::string> received;
};
} // namespace

TEST_F(CVhpdTest, DataSlaveEndsWhenProcessingRefusesWithEveryBufferBack)
{
    CountingSlave slave;
    ASSERT_EQ(slave.OpenInterface(0, list, &kTestClass), 0u);
    const uint64_t start = 0x0000A00000001000ull;
    constexpr DWORD kBuffers = 10;
    ASSERT_EQ(slave.Setup(start, 8, start + 7, 2, 32, kBuffers, 8), 0u);
    EXPECT_EQ(bus->count("range 1 8"), 1);
    ASSERT_EQ(slave.start(), 1);
    EXPECT_EQ(slave.start(), 0);
    const uint8_t a[8] = {'a', 'b', 'c', 'd', 0, 0, 0, 0}, b[4] = {'x', 'y', 'z', 'w'};
    // The thread keeps every pool buffer submitted: once all are, both writes land at once.
    while (bus->slaveBuffersWaiting(start) < kBuffers)
        Sleep(1);
    EXPECT_TRUE(bus->peerWrite(start, a, 8));
    EXPECT_TRUE(bus->peerWrite(start, b, 4));
    // The loop ends by itself after the second buffer.
    EXPECT_EQ(WaitForSingleObject(slave.exited, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(slave.stop(), 1);
    ASSERT_EQ(slave.received.size(), 2u);
    EXPECT_EQ(slave.received[0].substr(0, 4), "abcd");
    EXPECT_EQ(slave.received[1], "xyzw");
    EXPECT_EQ(slave.mPool.freeCount(), kBuffers);
}

namespace {
class IdleThread : public CVhpdThread
{
public:
    void run() override {}
    void wake() override { ++wakes; }
    std::atomic<int> wakes{0};
};
} // namespace

TEST(CVhpdThread, StopWithoutAThreadReturnsAtOnce)
{
    IdleThread thread;
    EXPECT_EQ(thread.stop(), 1);
    EXPECT_EQ(thread.wakes.load(), 0);
    EXPECT_EQ(thread.startWithPriority(THREAD_PRIORITY_ABOVE_NORMAL), 1);
    EXPECT_EQ(thread.stop(), 1);
}

#include "cvhpd.h"
#include "setupapiloader.h"
#include "simfixture.h"

#include <chrono>

// Waits on the transport's real time-outs: run serially, lower bounds only.
TEST_F(SimBusFixture, AsyncReadAgainstASilentNodeTimesOutAfterTheCancelledRequestCompleted)
{
    auto camera = bus->addCamera(vendorANode(1), kTestClass);
    HDEVINFO list = SetupApiLoader::instance().getClassDevs(&kTestClass);
    CVhpd channel;
    ASSERT_EQ(channel.OpenInterface(0, list, &kTestClass), 0u);
    camera->setSilent(true);
    uint8_t data[8];
    DWORD bytes = 99;
    const auto before = std::chrono::steady_clock::now();
    const vhpd::TransferRecord record{vhpd::kCameraRegisterBase, 8, 16};
    EXPECT_EQ(channel.AsyncReadSync(record, data, 8, &bytes, 1000), VHPD_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    EXPECT_EQ(bytes, 0u);
    camera->setSilent(false);
    EXPECT_EQ(channel.AsyncReadSync(record, data, 8, &bytes, 1000), 0u);
    EXPECT_EQ(bytes, 8u);
    SetupApiLoader::instance().destroyList(list);
}

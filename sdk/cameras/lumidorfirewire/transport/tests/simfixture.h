#pragma once

// A simulated bus installed into the bus-driver stand-in for one test.
#include "../../firewirecompanyids.h"
#include "simbus.h"
#include "simfirewirecamera.h"

#include <gtest/gtest.h>

inline const GUID kTestClass{0xF0854930, 0x6A18, 0x4B85, {0xBA, 0x96, 0xED, 0xF1, 0xAE, 0x4D, 0x92, 0x59}};

inline uint64_t vendorANode(uint32_t serial) { return (kFireWireCompanyA << 40) | serial; }

class SimBusFixture : public ::testing::Test
{
protected:
    void SetUp() override { bus = SimBus::install(); }
    void TearDown() override
    {
        SimBus::uninstall();
        bus.reset();
    }
    std::shared_ptr<SimBus> bus;
};

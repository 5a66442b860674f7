#pragma once

#include "simcameraplug.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Simulated USB 3.0 cameras on the fake bus under the real SDK, beside its synthetic camera. The
// bus is installed before the process's first Vexcam_Init.
class SimCameraTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FakeLibUsb::install(); }
    static void TearDownTestSuite() { FakeLibUsb::uninstall(); }
    void SetUp() override { FakeLibUsb::instance().reset(); }
    void TearDown() override
    {
        FakeLibUsb::instance().reset();
        m_sims.clear();
    }

    // A camera as plugSimCamera puts it on the bus.
    std::shared_ptr<SimFx3Camera> plug(const std::string& serial = "0300123", int channels = 1,
                                       int* deviceId = nullptr)
    {
        auto sim = std::make_shared<SimFx3Camera>();
        const int id = plugSimCamera(sim, serial, channels, uint8_t(1 + m_sims.size()));
        m_sims.push_back(sim);
        if (deviceId)
            *deviceId = id;
        return sim;
    }

    static bool waitFor(const std::function<bool()>& done, int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::vector<std::shared_ptr<SimFx3Camera>> m_sims;
};

#pragma once

// A FireWire camera on the base class alone, opened on a simulated T27 camera: the base's own
// paths run against the simulator. The plug-handler registry starts and ends the transport.
#include "firewireplugevents.h"
#include "firmwareimages.h"
#include "lumidorfirewire.h"
#include "simt27camera.h"
#include "t27images.h"
#include "withoutmodelparts.h"

#include "firec.h"
#include "firewirecompanyids.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

// The smallest complete camera on the FireWire base: the embedded images and nothing else of a
// model.
class BaseCamera : public WithoutModelParts<LumidorFirewire>
{
public:
    BaseCamera(uint64_t guid, bool loaderMode)
        : WithoutModelParts<LumidorFirewire>(0, guid, loaderMode, "Lumidor::T27plus::1207-20-0345")
    {}
    int32_t getCameraFileInfo(uint32_t, const void*, int32_t, void*, int32_t*) override { return -2008; }
    int32_t getEmbeddedVersionInfo(int32_t, uint8_t*, int32_t) override { return -1001; }
    int32_t loadComponent(int32_t, const void*, size_t) override { return -1001; }
    int32_t getEmbeddedFirmware(EmbeddedFirmware& firmware) override
    {
        firmware = {kT27Firmware, sizeof kT27Firmware - 1};
        return 0;
    }
    int32_t getEmbeddedFpga(EmbeddedFpga& fpga) override
    {
        fpga = {reinterpret_cast<const uint8_t*>(kT27FpgaBitstream), sizeof kT27FpgaBitstream - 1, kT27IdRom,
                sizeof kT27IdRom - 1};
        return 0;
    }
    int32_t restoreCameraFeatures() override { return 0; }
};

inline SimT27Camera::Version embeddedFpgaVersion()
{
    uint8_t record[kFireWireVersionRecordSize];
    parseIdRomVersion(kT27IdRom, record);
    return {record[4], record[5], record[8], record[9], uint16_t(record[10] | record[11] << 8)};
}

class FireWireBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus = SimBus::install();
        sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
        ASSERT_EQ(registerPlugHandler(&FireWireBase::recordEvent), 0);
        ASSERT_EQ(FireC_ConnectCamera(sim->nodeId(), nullptr, nullptr), 0);
        camera = std::make_unique<BaseCamera>(sim->nodeId(), false);
    }
    void TearDown() override
    {
        camera.reset();
        unregisterPlugHandler(&FireWireBase::recordEvent);
        std::lock_guard<std::mutex> lock(eventMutex);
        events.clear();
        sim.reset();
        SimBus::uninstall();
    }
    std::vector<uint8_t> commandsSent() { return sim->camera().commandLog(); }
    // Plug events that reached the registry, in order.
    static int32_t recordEvent(int32_t event, uint64_t guid, char*, int32_t*, ClassDeviceEventCallback*, void**)
    {
        std::lock_guard<std::mutex> lock(eventMutex);
        events.push_back({event, guid});
        return 0;
    }
    static std::vector<std::pair<int32_t, uint64_t>> plugEvents()
    {
        std::lock_guard<std::mutex> lock(eventMutex);
        return events;
    }
    static inline std::mutex eventMutex;
    static inline std::vector<std::pair<int32_t, uint64_t>> events;

    std::shared_ptr<SimBus> bus;
    std::unique_ptr<SimT27Camera> sim;
    std::unique_ptr<BaseCamera> camera;
};


#pragma once

// A FireWire administration of its own over a simulated bus with cameras of the first interface
// class; the process clock runs fast so the connection's fixed waits pass quickly.
#include "interfaceclasses.h"
#include "secndadmin.h"
#include "simfixture.h"

#include <cstring>

class AdminFixture : public SimBusFixture
{
protected:
    void SetUp() override
    {
        SimBusFixture::SetUp();
        win32SetClockFactor(50.0);
        admin = std::make_unique<SecndAdmin>();
    }
    void TearDown() override
    {
        admin->FinalizeDevices();
        admin.reset();
        win32SetClockFactor(1.0);
        SimBusFixture::TearDown();
    }
    std::shared_ptr<SimFireWireCamera> addCamera(uint32_t serial)
    {
        auto camera = bus->addCamera(vendorANode(serial), kInterfaceClasses[0]);
        camera->setSequence({{1, 1, 4, false}}, 1024);
        return camera;
    }
    int connect(uint64_t id, bool loader = false)
    {
        GUID cls{};
        return admin->ConnectCamera(id, nullptr, nullptr, loader, &cls);
    }
    int command(uint64_t id, uint8_t code, uint8_t* answer, int timeoutMs = 1000)
    {
        CommandRecord r{};
        r.command[0] = code;
        r.answer = answer;
        r.timeoutMs = timeoutMs;
        return admin->OperateCommand(id, &r);
    }
    std::unique_ptr<SecndAdmin> admin;
};

// One connected camera of the first interface class.
class ConnectedFixture : public AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        camera = addCamera(1);
        id = camera->nodeId();
        ASSERT_EQ(connect(id), 0);
    }
    std::shared_ptr<SimFireWireCamera> camera;
    uint64_t id = 0;
};

/*
 * Each test gets a T27 model built on the simulated camera's node id; the model is left
 * uninitialised and is destroyed before the base fixture tears its camera down.
 */
#pragma once

// A T27-family model on a simulated camera.
#include "firewirebasefixture.h"
#include "r27.h"
#include "t27.h"

#include <memory>

class T27ModelFixture : public FireWireBase
{
protected:
    void SetUp() override
    {
        FireWireBase::SetUp();
        record = {"Lumidor", "T27plus", sim->nodeId(), 0x14, 0x43, 1, 0, 1};
        model = std::make_unique<CamClassT27>(0, "Lumidor::T27plus::1207-20-0345", record);
    }
    void TearDown() override
    {
        model.reset();
        FireWireBase::TearDown();
    }
    T27base::ClassRecord record{};
    std::unique_ptr<T27base> model;
};

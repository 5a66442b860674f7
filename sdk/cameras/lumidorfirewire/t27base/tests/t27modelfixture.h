#pragma once

// A T27-family model opened on a simulated camera: everything but the frame list and the
// acquisition runs against the simulator.
#include "firewirebasefixture.h"
#include "r27.h"
#include "t27.h"

#include <memory>

template <class Model>
class WithoutAcquisition : public Model
{
public:
    using Model::Model;
    int32_t startAcquisitionInCamera() override { return -1001; }
    int32_t abortAcquisitionInCamera(int32_t) override { return -1001; }
};

class T27ModelFixture : public FireWireBase
{
protected:
    void SetUp() override
    {
        FireWireBase::SetUp();
        record = {"Lumidor", "T27plus", sim->nodeId(), 0x14, 0x43, 1, 0, 1};
        model = std::make_unique<WithoutAcquisition<CamClassT27>>(0, "Lumidor::T27plus::1207-20-0345", record);
    }
    void TearDown() override
    {
        model.reset();
        FireWireBase::TearDown();
    }
    T27base::ClassRecord record{};
    std::unique_ptr<T27base> model;
};

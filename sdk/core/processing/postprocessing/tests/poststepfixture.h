#pragma once

// A development adapter for the steps over a real facade, and one job entry with its raw frame,
// result image and buffers.
#include "common/utils/internimage.h"
#include "core/prozessprmliste2.h"
#include "developmentfacade/bildentwicklunginterface1.h"
#include "processing/imageprocessingjob.h"
#include "processing/postprocessing/postprocessing.h"
#include "processing/processingbuffer.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

class FacadeAdapter : public PostProcessingAdapter
{
public:
    FacadeAdapter() { facade.SetzeProzessPrmListe(&list); }

    BildEntwicklungInterface& developmentFacade() override { return facade; }
    bool hasProcessingFunction(int32_t n) override
    {
        int state = 0;
        return facade.FrageFunktionAb(n, &state) == 0;
    }
    // The adapter's map is its own concern: failures come back as -5702 here.
    int32_t checkLibraryResult(int32_t result) override
    {
        lastLibraryAnswer = result;
        return result == 0 ? 0 : -5702;
    }

    // Block 6000's maximum sample value.
    void setLibraryMaximum(int32_t maximum)
    {
        int ints[64] = {};
        double doubles[64] = {};
        facade.HoleParameter(6000, ints, doubles);
        ints[2] = maximum;
        facade.SetzeParameter(6000, ints, doubles);
    }

    ProzessPrmListe2 list;
    BildEntwicklungInterface1 facade;
    int32_t lastLibraryAnswer = -1;
};

class PostStepFixture : public testing::Test
{
protected:
    PostStepFixture() : result(nullptr)
    {
        job.entries.resize(1);
        job.entries[0].rawImage = &raw;
        job.entries[0].resultImage = &result;
    }

    ProcessingEntry& entry() { return job.entries[0]; }

    // An external buffer over bytes of its own.
    ProcessingBuffer& buffer(std::vector<uint8_t>& bytes)
    {
        buffers.emplace_back();
        buffers.back().setExternal(bytes.data(), bytes.size());
        return buffers.back();
    }

    FacadeAdapter adapter;
    InternImage raw;
    ResultImage result;
    ImageProcessingJob job;
    std::deque<ProcessingBuffer> buffers;
};

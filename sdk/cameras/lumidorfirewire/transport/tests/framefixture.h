#pragma once

// A connected camera with a frame sequence, frame memory and a recording frame handler.
#include "adminfixture.h"
#include "firec.h"
#include "recvframes.h"

#include <atomic>
#include <mutex>

// The record a handler gets is valid during the call: its data pointer is kept.
struct HandlerCall
{
    int status;
    void* buffer; // the frame memory, or null
};

class FrameFixture : public AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        camera = addCamera(1);
        id = camera->nodeId();
        camera->setSequence({{1, 1, 4, false}, {2, 2, 2, false}}, 1024);
        ASSERT_EQ(connect(id), 0);
        called = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    }
    void TearDown() override
    {
        admin->AbortAcquisition(id);
        AdminFixture::TearDown();
        CloseHandle(called);
        for (auto* b : buffers)
            delete b;
        free(acq);
    }

    int open(std::vector<uint32_t> ids)
    {
        FRAME_SEQUENCE* seq = FireC_Alloc_FRAME_SEQUENCE(uint32_t(ids.size()));
        seq->count = uint32_t(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            seq->entries[i].id = ids[i];
        const int r = admin->OpenFrameTransfer(id, seq);
        sequence.assign(seq->entries, seq->entries + (r == 0 ? seq->count : 0));
        free(seq);
        return r;
    }

    // n buffers of size bytes each, selecting the given ids.
    ACQPARA* acquisition(uint32_t n, uint32_t size, int32_t framesPerBuffer, std::vector<uint32_t> values)
    {
        memory.assign(n, std::vector<uint8_t>(size, 0));
        for (uint32_t i = 0; i < n; ++i)
            buffers.push_back(new FRAME_BUFFER{memory[i].data(), size});
        bufferList.assign(buffers.end() - n, buffers.end());
        free(acq);
        acq = FireC_Alloc_ACQPARA(uint32_t(values.size()));
        acq->nBuffers = n;
        acq->buffers = bufferList.data();
        acq->framesPerBuffer = framesPerBuffer;
        acq->nValues = uint32_t(values.size());
        acq->handler = &FrameFixture::handler;
        acq->context = this;
        for (size_t i = 0; i < values.size(); ++i)
            acq->values[i] = values[i];
        return acq;
    }

    static void handler(int status, void* context, void* buffer)
    {
        auto* self = static_cast<FrameFixture*>(context);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->calls.push_back({status, buffer ? static_cast<FRAME_BUFFER*>(buffer)->data : nullptr});
        }
        SetEvent(self->called);
    }

    std::vector<HandlerCall> waitCalls(size_t n, DWORD ms = 5000)
    {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (calls.size() >= n)
                    return calls;
            }
            if (WaitForSingleObject(called, ms) != WAIT_OBJECT_0) {
                std::lock_guard<std::mutex> lock(mutex);
                return calls;
            }
        }
    }

    std::shared_ptr<SimFireWireCamera> camera;
    uint64_t id = 0;
    std::vector<FRAME_SEQUENCE_ENTRY> sequence;
    std::vector<std::vector<uint8_t>> memory;
    std::vector<FRAME_BUFFER*> buffers;
    std::vector<FRAME_BUFFER*> bufferList;
    ACQPARA* acq = nullptr;
    std::mutex mutex;
    std::vector<HandlerCall> calls;
    HANDLE called = nullptr;
};

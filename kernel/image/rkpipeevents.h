#pragma once

#include "framedata.h"
#include "rkevent.h"
#include "rkimage.h"

// The events the pipe's threads post to the pipe. Each frees what it carries unless the pipe took
// it, so events still queued when the pipe or the application ends leak nothing.

// A worker's state (0 idle, 1 processing): a kernel event of type 2001 whose pointer is a heap int.
class ThreadStateEvent : public RkEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(2001);

    explicit ThreadStateEvent(int state) : RkEvent(kType), m_state(new int(state)) {}
    ~ThreadStateEvent() override { delete m_state; }
    ThreadStateEvent(const ThreadStateEvent&) = delete;
    ThreadStateEvent& operator=(const ThreadStateEvent&) = delete;

    void* data() const override { return m_state; }
    // The value, now the caller's to delete.
    int* take()
    {
        int* state = m_state;
        m_state = nullptr;
        return state;
    }

private:
    int* m_state;
};

// A processed frame on its way to the GUI thread; its image is freed unless the pipe handed it on.
class ProcessedFrameEvent : public FrameTransferEvent
{
public:
    explicit ProcessedFrameEvent(const FrameData& frame) : FrameTransferEvent(new FrameData(frame)) {}
    ~ProcessedFrameEvent() override
    {
        if (!m_handedOn)
            delete static_cast<FrameData*>(data())->image;
    }
    ProcessedFrameEvent(const ProcessedFrameEvent&) = delete;
    ProcessedFrameEvent& operator=(const ProcessedFrameEvent&) = delete;

    void setHandedOn() { m_handedOn = true; }

private:
    bool m_handedOn = false;
};

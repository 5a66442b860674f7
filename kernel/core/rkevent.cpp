/*
 * Events whose overridden data() returns their own member; the pointer kept by the base class
 * stays null for them.
 */
#include "rkevent.h"

namespace {
const int registeredFrameData = qRegisterMetaType<FrameData>("FrameData");
} // namespace

RkEvent::RkEvent(QEvent::Type type, void* data) : QEvent(type), m_data(data) {}

RkEvent::~RkEvent() = default;

FrameTransferEvent::FrameTransferEvent(FrameData* frame) : RkEvent(FrameTransfer), m_frame(frame) {}

FrameTransferEvent::~FrameTransferEvent()
{
    // The pointer from data() dies here, so receivers copy the record first.
    delete m_frame;
}

ProgressValueEvent::ProgressValueEvent(int value) : RkEvent(ProgressValue), m_value(value) {}

ProgressSetRangeEvent::ProgressSetRangeEvent(int* range) : RkEvent(ProgressSetRange), m_range(range) {}

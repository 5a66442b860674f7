#pragma once

#include "framedata.h"
#include "nucleon_export.h"

#include <QEvent>

// A kernel event with one untyped pointer; poster and receiver agree on what it points to and
// who frees it.
class NUCLEON_EXPORT RkEvent : public QEvent
{
public:
    static constexpr QEvent::Type FrameTransfer = QEvent::Type(2000);
    static constexpr QEvent::Type ProgressValue = QEvent::Type(2001);
    static constexpr QEvent::Type ProgressSetRange = QEvent::Type(2002);

    explicit RkEvent(QEvent::Type type, void* data = nullptr);
    ~RkEvent() override;

    virtual void* data() const { return m_data; }

private:
    void* m_data;
};

// Carries a processed frame to the GUI thread; the event owns the record, not its image.
class NUCLEON_EXPORT FrameTransferEvent : public RkEvent
{
public:
    explicit FrameTransferEvent(FrameData* frame);
    ~FrameTransferEvent() override;
    FrameTransferEvent(const FrameTransferEvent&) = delete;
    FrameTransferEvent& operator=(const FrameTransferEvent&) = delete;

    void* data() const override { return m_frame; }

private:
    FrameData* m_frame;
};

class NUCLEON_EXPORT ProgressValueEvent : public RkEvent
{
public:
    explicit ProgressValueEvent(int value);

    // The address of the value the event carries.
    void* data() const override { return const_cast<int*>(&m_value); }

private:
    int m_value;
};

// The range is not owned by the event.
class NUCLEON_EXPORT ProgressSetRangeEvent : public RkEvent
{
public:
    explicit ProgressSetRangeEvent(int* range);

    void* data() const override { return m_range; }

private:
    int* m_range;
};

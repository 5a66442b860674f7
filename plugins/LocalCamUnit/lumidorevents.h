#pragma once

#include "rkappstatus.h"
#include "rkevent.h"

// Events posted to the camera driver and handled in the GUI thread.
enum LumidorEventType : int {
    EventTransferComplete = 1101,
    EventJobFinished = 1102,
    EventShadingStatus = 1103,
    EventCameraArrived = 1107,
    EventCameraRemoved = 1108,
    EventExposureChanged = 1109,
    EventRecordingCut = 1110
};

// An RkEvent whose payload lives in the event, so a dropped event leaks nothing.
template <typename T>
class LumidorValueEvent : public RkEvent
{
public:
    LumidorValueEvent(int type, const T& value) : RkEvent(QEvent::Type(type)), m_value(value) {}
    void* data() const override { return const_cast<T*>(&m_value); }
    const T& value() const { return m_value; }

private:
    T m_value;
};

// Payload of the end of a shading or setup job.
struct JobResult
{
    int kind;
    bool success;
};

class ShadingStatusEvent : public QEvent
{
public:
    ShadingStatusEvent(int progress, int remainingSeconds, const RkAppStatus& status)
        : QEvent(QEvent::Type(EventShadingStatus)), theProgress(progress), theRemainingSeconds(remainingSeconds),
          theStatus(status)
    {
    }

    int theProgress;
    int theRemainingSeconds;
    RkAppStatus theStatus;
};

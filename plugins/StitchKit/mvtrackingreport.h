#pragma once

#include <devhubevents.h>

#include <QRectF>

class RkImage;

// One frame's tracking result, positions in pixels of the reduced frame. The reader owns the frame.
struct MvTrackingReport
{
    // 4 lost, 2 moving, 1 still; bit 3 is reserved and masked off by the reader.
    qint32 state = 4;
    QRectF previous;
    QRectF current;
    QRectF reference;
    RkImage* frame = nullptr;

    ~MvTrackingReport();
};

// The tracking thread's report event (1105): the report rides in theUserData, the queue holding the
// camera record in theQueue. A report nobody took is freed with its frame, so events that Qt
// drops unhandled leak nothing.
class MvTrackingEvent : public PreviewReadyEvent
{
public:
    explicit MvTrackingEvent(MvTrackingReport* report);
    ~MvTrackingEvent() override;

    // Hands the report over; the event no longer frees it.
    MvTrackingReport* takeReport();
};

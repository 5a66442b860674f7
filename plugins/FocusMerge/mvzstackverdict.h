#pragma once

#include <devhubevents.h>

#include <QRectF>

class RkImage;

// The frame thread's verdict on one frame: state 1 (a focus window exists) or 4 (none), plus
// bit 8 when the focus contrast changed; positions in reduced-frame pixels.
struct MvZStackVerdict
{
    static constexpr int kWindow = 1;
    static constexpr int kNoWindow = 4;
    static constexpr int kChanged = 8;

    int state = kNoWindow;
    QRectF window;
    RkImage* reduced = nullptr;
};

// The frame thread's event (1105): the camera record, owned, plus the verdict in theUserData.
// Whatever the handler did not take (taking nulls the pointer) is freed here, so events that Qt
// deletes unhandled leak nothing.
class MvZStackFrameEvent : public PreviewReadyEvent
{
public:
    MvZStackFrameEvent(TransferData* record, MvZStackVerdict* verdict);
    ~MvZStackFrameEvent() override;

    MvZStackVerdict* verdict() const { return static_cast<MvZStackVerdict*>(theUserData); }
    // The record's image when the record owns it, else null.
    RkImage* ownedImage() const;
    // Hands the reduced frame and the record's owned image over; the event frees neither.
    RkImage* takeReduced();
    RkImage* takeImage();
};

#pragma once

#include "rkevent.h"
#include "rkimage.h"

#include <memory>

// A frame on its way from a player thread to its reader (type 2000). The event owns the record
// and, until the reader takes it, the image: an event never delivered frees both.
class RkMovieFrameEvent : public FrameTransferEvent
{
public:
    RkMovieFrameEvent(RkImage* image, qint64 timeUs, int flag)
        : FrameTransferEvent(new FrameData(image, timeUs, flag, 1.0, QRect(), 0)), m_image(image)
    {
    }
    ~RkMovieFrameEvent() override { delete m_image; }
    RkImage* takeImage()
    {
        RkImage* image = m_image;
        m_image = nullptr;
        return image;
    }
    const FrameData& frame() const { return *static_cast<FrameData*>(data()); }

private:
    RkImage* m_image;
};

// A positioned frame (flag 0) becomes the reader's current image, by adoption or by swapping its
// pixels in; the result is what the frame signal carries (null for a positioned frame).
inline RkImage* keepPositionedFrame(RkImage*& current, RkImage* image, int flag)
{
    if (flag != 0 || !image)
        return image;
    if (!current) {
        current = image;
    } else {
        current->swapData(image);
        delete image;
    }
    return nullptr;
}

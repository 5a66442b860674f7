#pragma once

#include <QMetaType>
#include <QRect>

class RkImage;

// One frame on its way through the filter pipe. The flag bits, the scale and the request id get
// their meaning from the pipe and the kernel image.
struct FrameData
{
    explicit FrameData(RkImage* image_ = nullptr, qint64 frame_ = -1, int flags_ = 0, double scale_ = 1.0,
                       const QRect& area_ = QRect(), quint32 requestId_ = 0)
        : image(image_), frame(frame_), flags(flags_), scale(scale_), area(area_), requestId(requestId_)
    {
    }

    bool operator==(const FrameData& other) const
    {
        return image == other.image && frame == other.frame && flags == other.flags && scale == other.scale
            && area == other.area && requestId == other.requestId;
    }

    RkImage* image;
    qint64 frame;
    int flags;
    double scale;
    QRect area;
    // Identifies an asynchronous image-fragment request.
    quint32 requestId;
};

Q_DECLARE_METATYPE(FrameData)

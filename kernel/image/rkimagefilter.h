#pragma once

#include "nucleon_export.h"

#include <QRect>
#include <QtGlobal>

class RkImage;

// A filter of the kernel's filter pipe. Filters run in the pipe's worker threads, several at a
// time on different frames, so process must be safe to call concurrently.
class NUCLEON_EXPORT RkImageFilter
{
public:
    // The index of the kernel object of the filter's type that holds its parameters.
    explicit RkImageFilter(int filterIndex);
    virtual ~RkImageFilter();
    RkImageFilter(const RkImageFilter&) = delete;
    RkImageFilter& operator=(const RkImageFilter&) = delete;

    // The type under which the filter's manipulator is registered.
    virtual int getFilterType() const = 0;
    // The processed image: the same one changed in place, or another one, or null to drop the
    // frame. A filter that returns null or another image is responsible for the one it was given.
    // `area` is the frame's area, `scale` the ratio of frame pixels to image pixels.
    virtual RkImage* process(RkImage* image, qint64 frame, int flags, double scale, QRect* area) = 0;

    int getFilterIndex() const { return m_filterIndex; }

private:
    int m_filterIndex;
};

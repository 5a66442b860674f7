#pragma once

#include "nucleon_export.h"
#include "rkimagefilter.h"

// Tints the frame where the kernel's mask objects lie: the outlines of all objects of the mask
// type, in the first object's colour, inverted when the kernel's mask is inverted.
class NUCLEON_EXPORT RkImageFilterMask : public RkImageFilter
{
public:
    static constexpr int kFilterType = 2008;
    // The kernel object type whose objects form the mask.
    static constexpr int kMaskObjectType = 66737;

    explicit RkImageFilterMask(int filterIndex);

    int getFilterType() const override { return kFilterType; }
    RkImage* process(RkImage* image, qint64 frame, int flags, double scale, QRect* area) override;
};

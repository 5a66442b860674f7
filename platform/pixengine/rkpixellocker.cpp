#include "rkpixellocker.h"

#include "cvview.h"
#include "rkimage.h"

#include <opencv2/core/types_c.h>

// Pixels never move while an image lives unchanged, so the locker only has to hand them out.
RkPixelLocker::RkPixelLocker(RkImage* image)
    : m_image(image)
{
}

RkPixelLocker::~RkPixelLocker() = default;

unsigned char* RkPixelLocker::getData() const
{
    return m_image ? m_image->m_data : nullptr;
}

_IplImage* RkPixelLocker::getIplImage()
{
    if (!m_image || m_image->isNull())
        return nullptr;
    if (!m_ipl)
        m_ipl = std::make_unique<_IplImage>(cvIplImage(getMat()));
    return m_ipl.get();
}

cv::Mat RkPixelLocker::getMat() const
{
    if (!m_image || m_image->isNull())
        return cv::Mat();
    return cv::Mat(m_image->getHeight(), m_image->getWidth(), pixengine::cvType(*m_image), m_image->m_data,
                   std::size_t(m_image->getStep()));
}

#pragma once

#include "pixengine_export.h"

#include <memory>

class RkImage;
struct _IplImage;
namespace cv {
class Mat;
}

// Keeps an image's pixels in place while it lives and gives access to them: the first byte of
// row 0, rows getStep() apart. getIplImage and getMat view the same pixels (include OpenCV to use them).
class PIXENGINE_EXPORT RkPixelLocker
{
public:
    explicit RkPixelLocker(RkImage* image);
    ~RkPixelLocker();
    RkPixelLocker(const RkPixelLocker&) = delete;
    RkPixelLocker& operator=(const RkPixelLocker&) = delete;

    unsigned char* getData() const;
    unsigned char* getHostData() const { return getData(); }
    // Kept in the locker; valid while it lives. Null for a null image.
    _IplImage* getIplImage();
    cv::Mat getMat() const;

private:
    RkImage* m_image;
    std::unique_ptr<_IplImage> m_ipl;
};

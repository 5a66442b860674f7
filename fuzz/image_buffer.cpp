// An image file held in memory, through FreeImage and its conversion to 8-bit RGB; the image is
// then painted into a QImage.
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"

#include <QImage>

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RkAppStatus status;
    const std::unique_ptr<RkImage> image(RkImageTools::loadImageBuffer(data, size, status));
    if (image) {
        const QImage painted = image->getQImage();
        (void)painted;
    }
    return 0;
}

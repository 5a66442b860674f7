#include "processing/blackreference/jobimage.h"

#include "main/camera.h"
#include "main/cameraimagefifo.h"

int32_t JobImage::fetch()
{
    release();
    return m_camera->imageFifo().getNextImage(&m_image, 0);
}

void JobImage::release()
{
    if (m_image)
        m_camera->imageFifo().releaseUserImage(m_image);
    m_image = nullptr;
}

/*
 * Lends a job one FIFO image at a time and judges from an image's exposure status whether to go on
 * waiting.
 */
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
    // Cleared so that a second release, such as the destructor's, gives nothing back twice.
    m_image = nullptr;
}

int32_t judgeExposureStatus(int32_t status, int32_t& holds, const SettleCodes& codes)
{
    constexpr int32_t kHoldLimit = 10;
    switch (status) {
    case 2:
        return 1;
    case 3:
        return codes.tooBright;
    case 4:
        return codes.tooDark;
    case 5:
        return ++holds >= kHoldLimit ? codes.failed : 0;
    case 6:
        return codes.failed;
    default:
        holds = 0;
        return 0;
    }
}

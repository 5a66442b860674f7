#include "main/internimagecore.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "main/camera.h"

namespace InternImageCore {

int32_t destroy(InternImage* image)
{
    if (!image || !image->userData())
        return E_OK;
    {
        ReadWriteLockGuard guard(ReadWriteLock::Shared);
        if (Camera* camera = getCameraAndLock(image->userData(), guard))
            return camera->releaseRawImage(image);
    }
    const bool heldPixels = image->getPixelData() != nullptr;
    delete image;
    if (heldPixels) {
        VEXCAM_CHECK(E_INTERN_IMAGE_DESTROY_ERROR);
        return E_INTERN_IMAGE_DESTROY_ERROR;
    }
    return E_OK;
}

} // namespace InternImageCore

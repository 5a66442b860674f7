#include "main/internimagecore.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

namespace InternImageCore {

int32_t destroy(InternImage* image)
{
    if (!image || !image->userData())
        return E_OK;
    // An open camera takes its image back through its image thread; that road opens with the
    // camera object. Until then every owner counts as gone.
    const bool heldPixels = image->getPixelData() != nullptr;
    delete image;
    if (heldPixels) {
        VEXCAM_CHECK(E_INTERN_IMAGE_DESTROY_ERROR);
        return E_INTERN_IMAGE_DESTROY_ERROR;
    }
    return E_OK;
}

} // namespace InternImageCore

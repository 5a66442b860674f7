#include "processing/illumination/illuminations.h"

#include "common/base/errorcodes.h"

int32_t Illuminations::getEntry(uint32_t, IlluminationEntry*) const
{
    return E_ILLUMINATIONS_USER_INDEX_NOT_FOUND;
}

int32_t Illuminations::findByLibraryIndex(int32_t, IlluminationEntry*)
{
    return E_ILLUMINATIONS_INDEX_NOT_FOUND;
}

int32_t Illuminations::ioctl(uint32_t, const IoctlBuffers&)
{
    return E_NOT_IMPLEMENTED;
}

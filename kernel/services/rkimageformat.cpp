// Telling an image file's format from its content: FreeImage's probes read the open file
// directly, each only the few bytes its format's signature takes.
#include "rkfreeimagehelpers.h"

#include <QFile>

#include <cstring>

namespace {

// FreeImage has no probe for Photo CD: an image pack names itself in its second sector.
constexpr qint64 kPhotoCdSignatureOffset = 2048;
constexpr char kPhotoCdSignature[] = "PCD_IPI";
constexpr qint64 kPhotoCdSignatureSize = sizeof kPhotoCdSignature - 1;

QFile* fileOf(fi_handle handle)
{
    return static_cast<QFile*>(handle);
}

unsigned DLL_CALLCONV readFile(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    if (size == 0)
        return 0;
    const qint64 read = fileOf(handle)->read(static_cast<char*>(buffer), qint64(size) * count);
    return read > 0 ? unsigned(read / size) : 0;
}

unsigned DLL_CALLCONV writeNothing(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}

int DLL_CALLCONV seekFile(fi_handle handle, long offset, int origin)
{
    QFile* file = fileOf(handle);
    const qint64 base = origin == SEEK_CUR ? file->pos() : origin == SEEK_END ? file->size() : 0;
    return base + offset >= 0 && file->seek(base + offset) ? 0 : -1;
}

long DLL_CALLCONV tellFile(fi_handle handle)
{
    return long(fileOf(handle)->pos());
}

bool isPhotoCd(QFile& file)
{
    char signature[kPhotoCdSignatureSize];
    return file.seek(kPhotoCdSignatureOffset) && file.read(signature, kPhotoCdSignatureSize) == kPhotoCdSignatureSize
           && std::memcmp(signature, kPhotoCdSignature, kPhotoCdSignatureSize) == 0;
}

} // namespace

namespace rkfreeimage {

FREE_IMAGE_FORMAT formatOfContent(QFile& file)
{
    FreeImageIO io{readFile, writeNothing, seekFile, tellFile};
    if (!file.seek(0))
        return FIF_UNKNOWN;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromHandle(&io, &file, 0);
    if (format != FIF_UNKNOWN)
        return format;
    return isPhotoCd(file) ? FIF_PCD : FIF_UNKNOWN;
}

} // namespace rkfreeimage

#pragma once
// Owners and the failure report shared by the FreeImage readers of the image tools.

#include "rkappstatus.h"

#include <QString>

#include <FreeImage.h>

#include <cstddef>
#include <memory>

class QFile;
class RkImage;

namespace rkfreeimage {

constexpr int kMinimumWidth = 4;

struct BitmapDeleter
{
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, BitmapDeleter>;

struct MemoryDeleter
{
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};

// Decodes an encoded image held in memory. A header may claim any size in a few bytes, so what it
// claims beyond what the bytes can hold is refused before the pixels are allocated; then the result
// is null and `refusal` names the failure. A positive `minimumWidth` lets a JPEG decode at the
// smallest of its reduced sizes (1/2, 1/4, 1/8) that is still at least that wide. The decoder gets
// only as much as the header says the image can take; `decoded` receives that length, and what
// lies beyond it is trailing data.
FIBITMAP* loadScreened(FREE_IMAGE_FORMAT format, const BYTE* data, std::size_t length, int flags,
                       const char*& refusal, int minimumWidth = 0, std::size_t* decoded = nullptr);

// The format of an open file's content, FIF_UNKNOWN when no reader knows it. Only the bytes the
// formats' signatures take are read; the file's name plays no part.
FREE_IMAGE_FORMAT formatOfContent(QFile& file);

inline RkImage* failure(RkAppStatus& status, const char* message, const QString& source)
{
    status.setAndLogStatus(RkAppStatus::Error, -1, QString::fromLatin1(message), source);
    return nullptr;
}

} // namespace rkfreeimage

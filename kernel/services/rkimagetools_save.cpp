// The writers of the image tools: RkImage into a FreeImage bitmap with its packet, and the one
// place where bitmaps are written to files.
#include "rkimagetools.h"

#include "rkimage.h"
#include "rkframebufferpool.h"
#include "rkkerneldata.h"
#include "rkmetadata.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"

#include "qtsavefile.h"

#include <QDir>

#include <FreeImage.h>

#include <cstdint>
#include <cstring>

namespace {

int jpegQualityFlag(RkMediaInfo::MediaFormatQuality quality)
{
    switch (quality) {
    case RkMediaInfo::QualityLow:
        return JPEG_QUALITYNORMAL;
    case RkMediaInfo::QualityMedium:
        return JPEG_QUALITYGOOD;
    case RkMediaInfo::QualityHigh:
        return JPEG_QUALITYSUPERB;
    default:
        return 0; // FreeImage's own default quality
    }
}

// The pixels as a bitmap that borrows a pooled buffer: the rows are copied once, bottom-up as
// FreeImage keeps them, into a buffer that a stable frame size reuses, so a save allocates and
// page-faults no frame-sized memory of its own.
class SaveBitmap
{
public:
    SaveBitmap(RkImage* image, int bitsPerChannel)
    {
        const int width = image->getWidth();
        const int height = image->getHeight();
        const int channels = image->getChannelNum();
        RkPixelLocker locker(image);
        const unsigned char* pixels = locker.getData();
        if (!pixels || (bitsPerChannel != 8 && bitsPerChannel != 16))
            return;
        const std::size_t step = std::size_t(image->getStep());
        m_bytes = image->getByteSize();
        m_rows = static_cast<BYTE*>(RkFrameBufferPool::instance().take(m_bytes));
        for (int y = 0; y < height; ++y)
            std::memcpy(m_rows + std::size_t(y) * step, pixels + std::size_t(height - 1 - y) * step, step);

        if (bitsPerChannel == 8) {
            const bool grey = channels == 1;
            m_bitmap = FreeImage_ConvertFromRawBitsEx(FALSE, m_rows, FIT_BITMAP, width, height, int(step),
                                                      unsigned(channels * 8), grey ? 0 : FI_RGBA_RED_MASK,
                                                      grey ? 0 : FI_RGBA_GREEN_MASK, grey ? 0 : FI_RGBA_BLUE_MASK, FALSE);
            return;
        }
        // Four channels need the RGBA layout; RGB16 would take them as garbled RGB.
        const FREE_IMAGE_TYPE type = channels == 1 ? FIT_UINT16 : channels == 4 ? FIT_RGBA16 : FIT_RGB16;
        m_bitmap = FreeImage_ConvertFromRawBitsEx(FALSE, m_rows, type, width, height, int(step),
                                                  unsigned(channels * 16), 0, 0, 0, FALSE);
    }
    ~SaveBitmap()
    {
        if (m_bitmap)
            FreeImage_Unload(m_bitmap);
        RkFrameBufferPool::instance().give(m_rows, m_bytes);
    }
    SaveBitmap(const SaveBitmap&) = delete;
    SaveBitmap& operator=(const SaveBitmap&) = delete;

    FIBITMAP* get() const { return m_bitmap; }

private:
    BYTE* m_rows = nullptr;
    std::size_t m_bytes = 0;
    FIBITMAP* m_bitmap = nullptr;
};

// FreeImage writes through these into a save file: the target stays untouched until the whole
// file is written and synced, and the first failed write or seek, even one inside a codec's seek,
// fails the save with its reason.
unsigned DLL_CALLCONV readNothing(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}

unsigned DLL_CALLCONV writeToSaveFile(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    return static_cast<SaveFile*>(handle)->write(buffer, std::size_t(size) * count) ? count : 0;
}

int DLL_CALLCONV seekInSaveFile(fi_handle handle, long offset, int origin)
{
    auto* file = static_cast<SaveFile*>(handle);
    const std::int64_t base = origin == SEEK_CUR ? file->pos() : origin == SEEK_END ? file->size() : 0;
    return file->seek(base + offset) ? 0 : -1;
}

long DLL_CALLCONV tellInSaveFile(fi_handle handle)
{
    return long(static_cast<SaveFile*>(handle)->pos());
}

void setResolution(FIBITMAP* bitmap, const QSizeF& umPerPixel)
{
    // A size that is not positive leaves FreeImage's own resolution.
    if (umPerPixel.width() > 0)
        FreeImage_SetDotsPerMeterX(bitmap, unsigned(1e6 / umPerPixel.width() + 0.5));
    if (umPerPixel.height() > 0)
        FreeImage_SetDotsPerMeterY(bitmap, unsigned(1e6 / umPerPixel.height() + 0.5));
}

} // namespace

bool RkImageTools::genericSaver(const QString& path, FIBITMAP* bitmap, int flags, int format, QString* reason)
{
    if (format == -1)
        format = RkImage::findImageFormat(path);
    if (format == -1 || !bitmap) {
        if (reason)
            *reason = QStringLiteral("Image format not supported");
        return false;
    }

    RkExclusiveLocker saveLocker(&m_saveLock);
    setFileBeingSaved(QDir::toNativeSeparators(path));
    RkExclusiveLocker fileLocker(&m_fileLock);
    SaveFile file(saveFileName(path));
    bool saved = file.open();
    if (saved) {
        FreeImageIO io{readNothing, writeToSaveFile, seekInSaveFile, tellInSaveFile};
        // An uncommitted file is discarded with its temporary; the target stays as it was.
        saved = FreeImage_SaveToHandle(FREE_IMAGE_FORMAT(format), bitmap, &io, &file, flags) != FALSE && file.commit();
        if (!saved)
            file.discard();
    }
    // The system's reason of the first failure, whatever the codec made of it.
    if (!saved && reason)
        *reason = file.failed() ? saveFileReason(file) : QStringLiteral("The image could not be encoded");
    setFileBeingSaved(QString());
    return saved;
}

bool RkImageTools::saveMetadata(FIBITMAP* bitmap, const QString& packet)
{
    if (!bitmap)
        return false;
    QString text = packet;
    // Qt writes the document type line before the packet.
    const int begin = text.indexOf(QStringLiteral("<?xpacket begin"));
    if (begin > 0)
        text.remove(0, begin);
    const QByteArray bytes = RkMetadata::encodePacket(text);

    FITAG* tag = FreeImage_CreateTag();
    if (!tag)
        return false;
    // The terminating zero is part of the value.
    const DWORD size = DWORD(bytes.size()) + 1;
    bool attached = FreeImage_SetTagKey(tag, "XMLPacket") && FreeImage_SetTagType(tag, FIDT_ASCII)
                 && FreeImage_SetTagLength(tag, size) && FreeImage_SetTagCount(tag, size)
                 && FreeImage_SetTagValue(tag, bytes.constData());
    attached = attached && FreeImage_SetMetadata(FIMD_XMP, bitmap, "XMLPacket", tag);
    FreeImage_DeleteTag(tag);
    return attached;
}

bool RkImageTools::packetText(const RkMediaInfo* info, QString& text)
{
    text = info ? info->exportToXMP().toString(1) : codeMetadata(false);
    return true;
}

bool RkImageTools::saveImageFile(RkImage* image, const QString& path, RkMediaInfo::MediaFormatQuality quality,
                                 const RkMediaInfo* info, QString* reason)
{
    const int format = RkImage::findImageFormat(path);
    QString packet;
    if (!image || image->isNull() || format == -1 || !packetText(info, packet))
        return false;

    const int channels = image->getChannelNum();
    int bits = m_kernelData->getMediaInfo().getParameter(RkMediaInfo::ParamBitsPerSample).toInt();
    if (bits <= 0)
        bits = channels * int(image->getBitDepth());
    int bitsPerChannel = bits / channels;
    if (bitsPerChannel == 16 && format != FIF_TIFF && format != FIF_PNG) {
        bits = channels * 8;
        bitsPerChannel = 8;
    }

    const int sampleBits = bits == 8 || bits == 16 ? bits : bitsPerChannel;
    RkPixEngine* engine = RkPixEngine::getInstance();
    engine->convertBitDepth(image, sampleBits);
    if (sampleBits > 0)
        engine->convertChannels(image, bits / sampleBits);
    if (!(sampleBits == 16 && bits >= 16))
        image->swapRB();

    const SaveBitmap saveBitmap(image, sampleBits);
    FIBITMAP* bitmap = saveBitmap.get();
    if (!bitmap)
        return false;

    int flags = 0;
    if (format == FIF_JPEG)
        flags = JPEG_SUBSAMPLING_444 | jpegQualityFlag(quality);

    if (!saveMetadata(bitmap, packet) || format == FIF_BMP)
        setResolution(bitmap, (info ? *info : m_kernelData->getMediaInfo())
                                  .getParameter(RkMediaInfo::ParamUmPerPix)
                                  .toSizeF());

    return genericSaver(path, bitmap, flags, -1, reason);
}

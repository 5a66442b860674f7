// The image tools object and its readers: files and memory buffers through FreeImage into RkImage,
// with the description and the XMP packet a file carries.
#include "rkimagetools.h"

#include "rkfreeimagehelpers.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkmetadata.h"
#include "rkpixengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <FreeImage.h>

#include <cstring>
#include <limits>
#include <memory>

RkImageTools* RkImageTools::theInstance = nullptr;

using namespace rkfreeimage;

namespace {

const QString kBitmapSource = QStringLiteral("RkImageTools::getRkImageFromFiBitmap");
// JPEG_ACCURATE for JPEG, RAW_DISPLAY for camera raw, PCD_BASEDIV4 for Photo CD.
constexpr int kLoadFlags = 2;
// Resolutions that only say "unknown": none, 72 and 96 dpi.
constexpr unsigned kMeaninglessDotsPerMeter[] = {0, 2835, 3779};

double umPerPixel(unsigned dotsPerMeter)
{
    for (unsigned meaningless : kMeaninglessDotsPerMeter) {
        if (dotsPerMeter == meaningless)
            return 0.0;
    }
    return 1e6 / dotsPerMeter;
}

// libjpeg fills a scan cut short with grey and reports success: a JPEG is complete only when the
// end-of-image marker follows the first scan. Scan data escapes 0xFF bytes, so the marker cannot
// appear inside it; one in an embedded thumbnail lies before the scan.
bool jpegEndsAfterItsScan(const uchar* data, std::size_t length)
{
    std::size_t at = 2;
    while (at + 4 <= length && data[at] == 0xFF) {
        const uchar marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xDA)
            break;
        at += 2 + ((std::size_t(data[at + 2]) << 8) | data[at + 3]);
    }
    for (std::size_t end = length; end >= at + 2; --end) {
        if (data[end - 2] == 0xFF && data[end - 1] == 0xD9)
            return true;
    }
    return false;
}

} // namespace

RkImageTools* RkImageTools::getInstance()
{
    if (!theInstance)
        theInstance = new RkImageTools(nullptr, nullptr);
    return theInstance;
}

RkImageTools::RkImageTools(QObject* parent, const char* name)
    : QObject(parent),
      m_kernelData(RkKernelData::getInstance()),
      m_loadExtensions{QStringLiteral("jpg"), QStringLiteral("jp2"),  QStringLiteral("tif"),  QStringLiteral("tga"),
                       QStringLiteral("png"), QStringLiteral("bmp"),  QStringLiteral("exr"),  QStringLiteral("hdr"),
                       QStringLiteral("jpf"), QStringLiteral("mng"),  QStringLiteral("pbm"),  QStringLiteral("pcd"),
                       QStringLiteral("pcx"), QStringLiteral("pct"),  QStringLiteral("pic"),  QStringLiteral("ppm"),
                       QStringLiteral("psd"), QStringLiteral("ras"),  QStringLiteral("raw"),  QStringLiteral("cr2"),
                       QStringLiteral("sgi"), QStringLiteral("rgb"),  QStringLiteral("jpeg"), QStringLiteral("pict"),
                       QStringLiteral("tiff"), QStringLiteral("targa")}
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    connectMediaRequests();
}

QString RkImageTools::fileBeingSaved() const
{
    QMutexLocker locker(&m_fileNameLock);
    return m_fileBeingSaved;
}

void RkImageTools::setFileBeingSaved(const QString& path)
{
    QMutexLocker locker(&m_fileNameLock);
    m_fileBeingSaved = path;
}

FIBITMAP* RkImageTools::genericLoader(const QString& path, int flags, const char*& refusal, bool* incomplete,
                                      int minimumWidth)
{
    refusal = "File read error";
    // Decided before the file is touched, so a file being written is not even probed until the
    // write has finished.
    const bool beingSaved = QDir::toNativeSeparators(path) == fileBeingSaved();
    RkSharedLocker fileLocker(beingSaved ? &m_fileLock : nullptr);

    // Only regular files: opening a FIFO would wait for a writer, a device may never end.
    if (!QFileInfo(path).isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() <= 0)
        return nullptr;
    // The content alone names the format, from the few bytes its signature takes: whatever the
    // name says, a file that is no image is refused before it is mapped.
    const FREE_IMAGE_FORMAT format = formatOfContent(file);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return nullptr;
    // Decoded from a mapping of the file, so that the same screening as for buffers applies
    // without a copy of its bytes.
    const uchar* data = file.map(0, file.size());
    if (!data)
        return nullptr;
    std::size_t decoded = 0;
    FIBITMAP* bitmap = loadScreened(format, data, std::size_t(file.size()), flags, refusal, minimumWidth, &decoded);
    // Only a file whose header passed the screening is searched for its end, and only as far as
    // the decoder read.
    if (bitmap && incomplete)
        *incomplete = format == FIF_JPEG && !jpegEndsAfterItsScan(data, decoded);
    return bitmap;
}

RkImage* RkImageTools::getRkImageFromFiBitmap(FIBITMAP* bitmap, RkAppStatus& status)
{
    if (!bitmap)
        return failure(status, "File read error", kBitmapSource);
    if (FreeImage_GetWidth(bitmap) < unsigned(kMinimumWidth))
        return failure(status, "Image too narrow (less than 4 pixels)", kBitmapSource);

    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    RkPixEngine* engine = RkPixEngine::getInstance();

    if (type == FIT_RGB16 || type == FIT_RGBA16) {
        // R, G, B(, A) in memory order already.
        auto* image = new RkImage(width, height, int(FreeImage_GetBPP(bitmap)) / 16, RkImage::Depth16,
                                  FreeImage_GetBits(bitmap), 4);
        engine->flipImage(1, image);
        return image;
    }
    if (type != FIT_BITMAP && type != FIT_UINT16)
        return failure(status, "Unsupported image format", kBitmapSource);

    // Colour palettes and packed 16-bit colour become 24-bit BGR; a MINISWHITE grey palette is
    // mapped to grey values first.
    BitmapPtr converted;
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if (type == FIT_BITMAP && bpp == 8) {
        const FREE_IMAGE_COLOR_TYPE colours = FreeImage_GetColorType(bitmap);
        if (colours == FIC_PALETTE)
            converted.reset(FreeImage_ConvertTo24Bits(bitmap));
        else if (colours == FIC_MINISWHITE)
            converted.reset(FreeImage_ConvertToGreyscale(bitmap));
    } else if (type == FIT_BITMAP && bpp == 16) {
        converted.reset(FreeImage_ConvertTo24Bits(bitmap));
    }
    FIBITMAP* source = converted ? converted.get() : bitmap;

    int channels = 0;
    RkImage::BitDepth depth = RkImage::Depth8;
    switch (FreeImage_GetBPP(source)) {
    case 8: channels = 1; break;
    case 16: channels = 1; depth = RkImage::Depth16; break;
    case 24: channels = 3; break;
    case 32: channels = 4; break;
    default: return failure(status, "Unsupported image format", kBitmapSource);
    }
    auto* image = new RkImage(width, height, channels, depth, FreeImage_GetBits(source), 4);
    // FreeImage keeps rows bottom-up in B, G, R order.
    engine->convertChannels(image, 3);
    image->swapRB();
    engine->flipImage(1, image);
    return image;
}

RkImage* RkImageTools::loadImageFile(const QString& path, RkAppStatus& status, int minimumWidth)
{
    const char* refusal = nullptr;
    bool incomplete = false;
    BitmapPtr bitmap(genericLoader(path, kLoadFlags, refusal, &incomplete, minimumWidth));
    if (!bitmap)
        return failure(status, refusal, kBitmapSource);
    RkImage* image = getRkImageFromFiBitmap(bitmap.get(), status);
    if (image && incomplete)
        status = incompleteWarning(path, RkAppStatus());
    return image;
}

RkAppStatus RkImageTools::incompleteWarning(const QString& path, const RkAppStatus& cause)
{
    // The decoder fills what is missing; a later save would replace the original with that.
    const QString message = QStringLiteral("Image data incomplete: %1").arg(path);
    const QString source = QStringLiteral("RkImageTools::loadImageFile");
    RkAppStatus warning = cause.getCategory() == RkAppStatus::Message
                              ? RkAppStatus(RkAppStatus::Warning, -1, message, source)
                              : RkAppStatus(RkAppStatus::Warning, -1, message, source, cause);
    warning.setPreferredDestination(RkAppStatus::DestLogFile | RkAppStatus::DestHelpPanel);
    return warning;
}

RkImage* RkImageTools::loadImageFile(const QString& path, RkMediaInfo& info, QDomDocument& packet,
                                     RkAppStatus& status)
{
    const char* refusal = nullptr;
    bool incomplete = false;
    BitmapPtr bitmap(genericLoader(path, kLoadFlags, refusal, &incomplete));
    if (!bitmap)
        return failure(status, refusal, kBitmapSource);
    RkImage* image = getRkImageFromFiBitmap(bitmap.get(), status);
    if (!image)
        return nullptr;

    info = RkMediaInfo::createImageInfo(image->getQSize(), 2.2, path);
    QDomDocument document;
    QDomElement custom;
    const RkAppStatus parsed = RkMetadata::getXMPDocumentFromString(getXMPString(bitmap.get()), document, custom);
    if (!parsed.isOk())
        parsed.logStatus();
    // Without a packet text the import fails quietly on the null document.
    if (!parsed.isOk() || !info.importFromXMP(document).isOk()) {
        info.setParameter(RkMediaInfo::ParamExifGamma, 0.45);
        info.setParameter(RkMediaInfo::ParamGamma, 2.2);
    }

    const unsigned dotsX = FreeImage_GetDotsPerMeterX(bitmap.get());
    const unsigned dotsY = FreeImage_GetDotsPerMeterY(bitmap.get());
    if (!info.isCalibrated())
        info.setUmPerPixel(umPerPixel(dotsX), umPerPixel(dotsY));

    info.setParameter(RkMediaInfo::ParamSize, image->getQSize());
    info.setParameter(RkMediaInfo::ParamDotsPerMeter, QSizeF(dotsX, dotsY));
    int bits = int(FreeImage_GetBPP(bitmap.get()));
    if (bits < 8 || bits > 48)
        bits = image->getChannelNum() * int(image->getBitDepth());
    info.setParameter(RkMediaInfo::ParamBitsPerSample, bits);
    info.setParameter(RkMediaInfo::ParamFilePath, path);

    if (parsed.isError())
        status = RkAppStatus(RkAppStatus::Warning, -1, QStringLiteral("Error reading XMP"),
                             QStringLiteral("RkImageTools::loadImageFile"), parsed);
    if (incomplete) {
        status = incompleteWarning(path, parsed.isError() ? status : RkAppStatus());
        status.logStatus();
    }
    packet = document;
    return image;
}

QString RkImageTools::getXMPString(FIBITMAP* bitmap)
{
    if (!bitmap || FreeImage_GetMetadataCount(FIMD_XMP, bitmap) == 0)
        return QString();

    QString text;
    FITAG* tag = nullptr;
    FIMETADATA* search = FreeImage_FindFirstMetadata(FIMD_XMP, bitmap, &tag);
    if (!search)
        return QString();
    do {
        const char* key = FreeImage_GetTagKey(tag);
        if (key && std::strcmp(key, "XMLPacket") == 0 && FreeImage_GetTagType(tag) == FIDT_ASCII
            && FreeImage_GetTagCount(tag) != 0) {
            // Within the tag's own count: up to its first zero byte, never beyond.
            const auto* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
            const std::size_t count = std::min<std::size_t>(FreeImage_GetTagCount(tag), FreeImage_GetTagLength(tag));
            if (value) {
                const void* zero = std::memchr(value, 0, count);
                const std::size_t length = zero ? std::size_t(static_cast<const char*>(zero) - value) : count;
                text = RkMetadata::decodePacket(
                    QByteArray(value, int(std::min<std::size_t>(length, std::numeric_limits<int>::max()))));
            }
            break;
        }
    } while (FreeImage_FindNextMetadata(search, &tag));
    FreeImage_FindCloseMetadata(search);

    for (const QString& marker : {QStringLiteral("<?xpacket end='w'?>"), QStringLiteral("<?xpacket end=\"w\"?>")}) {
        const int at = text.indexOf(marker);
        if (at > 0) {
            text.truncate(at + marker.size());
            break;
        }
    }
    return text;
}

// The XMP packet an image file carries, as the image loader hands it on: the tag's bytes up to the
// first zero, decoded, parsed and imported into a media description, which is then written back.
#include "fuzzsettings.h"

#include "rkmediainfo.h"
#include "rkmetadata.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::ensureSettings();

    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero ? std::size_t(static_cast<const std::uint8_t*>(zero) - data) : size;
    const QString text = RkMetadata::decodePacket(QByteArray(reinterpret_cast<const char*>(data), int(length)));

    QDomDocument document;
    QDomElement custom;
    if (!RkMetadata::getXMPDocumentFromString(text, document, custom).isOk())
        return 0;
    RkMediaInfo info;
    if (!info.importFromXMP(document).isOk())
        return 0;
    // What was read must survive being written again.
    const QByteArray written = RkMetadata::encodePacket(info.exportToXMP().toString());
    QDomDocument reread;
    QDomElement rereadCustom;
    RkMetadata::getXMPDocumentFromString(RkMetadata::decodePacket(written), reread, rereadCustom);
    RkMetadata::getCustomDataElement(document, true);
    return 0;
}

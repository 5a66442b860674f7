/*
 * Reads a side file into a DOM document and finds the video it names. Whatever goes wrong, read
 * hands back a usable document, empty but of the right type, and its two flags tell an unreadable
 * file from one whose content was refused.
 */
#include "mvsidefile.h"

#include "rkappsettings.h"
#include "rkxmldepth.h"

#include <QDomDocumentType>
#include <QDomEntity>
#include <QDomNamedNodeMap>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace mvsidefile {

namespace
{

// Entities are known only once the document type is parsed, so this runs after setContent. An
// entity with its text inline has neither identifier and passes.
bool declaresExternalEntity(const QDomDocument& document)
{
    const QDomNamedNodeMap entities = document.doctype().entities();
    for (int i = 0; i < entities.count(); ++i) {
        const QDomEntity entity = entities.item(i).toEntity();
        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
            return true;
    }
    return false;
}

} // namespace

QString docTypeName()
{
    return RkAppSettings::getProgramNameNoSpace() + QStringLiteral("_doc");
}

QString rootName()
{
    return RkAppSettings::getProgramNameNoSpace() + QStringLiteral("_data");
}

Content read(const QString& path)
{
    Content content;
    content.document = QDomDocument(docTypeName());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    content.opened = true;
    // Tested before reading, so a larger file is not loaded; exactly 67108864 bytes still pass.
    if (file.size() > kMaxBytes) {
        content.hasText = true;
        return content;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(true);
    const QString text = stream.readAll();
    content.hasText = !text.isEmpty();
    // The depth test sees the plain text before the parser builds a tree from it. A refusal leaves
    // hasText true.
    if (!RkXmlDepth::isWithin(text) || !content.document.setContent(text) || declaresExternalEntity(content.document))
        content.document = QDomDocument(docTypeName());
    return content;
}

QString moviePath(const QDomDocument& document, const QString& sideFile)
{
    // With "/old/clip.mp4" gone and the side file at "/films/clip.ccmt", the result is
    // "/films/clip.mp4", which is not checked to exist.
    const QString media = document.documentElement().firstChildElement(QStringLiteral("Common")).attribute(QStringLiteral("Media"));
    if (QFileInfo(media).isFile())
        return media;
    return QFileInfo(sideFile).absolutePath() + QLatin1Char('/') + QFileInfo(media).fileName();
}

} // namespace mvsidefile

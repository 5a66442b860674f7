/*
 * Turns packet text into a DOM tree and back into file bytes, and locates or creates the
 * application's own element inside that tree. Parsing runs through a depth test, the XML parser
 * and a layout check before the custom element is looked up, and each failure comes back as an
 * error status. Elements are found by their literal prefixed names, so parsing must leave
 * namespace processing off. The functions keep no packet of their own: they work on the document
 * passed in, and the program and vendor names come from the application settings.
 */
#include "rkmetadata.h"

#include "rkappsettings.h"
#include "rkmediainfo.h"
#include "rkxmldepth.h"

#include <QRegularExpression>
#include <QTextCodec>

const QString RkMetadata::theCustomDataNSPrefix = QStringLiteral("rKMD:");

namespace {

const QString kCheckSource = QStringLiteral("RkMetadata::checkXMPDocument");
const QString kParseSource = QStringLiteral("RkMetadata::getXMPDocumentFromString");
// Declares the custom prefix; readers never compare it.
const QString kCustomDataNamespace = QStringLiteral("http://ns.veltrona.com/rKMD/1.0/");

} // namespace

QString RkMetadata::customDataElementName()
{
    return QStringLiteral("Custom:") + RkAppSettings::getProgramNameNoSpace();
}

QString RkMetadata::customNamespaceUri()
{
    return QStringLiteral("http://") + RkAppSettings::getVendor() + QStringLiteral(".com/xmp/custom/1.0/");
}

QString RkMetadata::documentTypeName()
{
    return RkAppSettings::getProgramNameNoSpace() + QStringLiteral("_METADATA");
}

QDomElement RkMetadata::findRdfElement(const QDomDocument& document)
{
    // Looks only at direct children of the root. A document without a root gives a null element,
    // since the call on a null root is harmless.
    return document.documentElement().firstChildElement(QStringLiteral("rdf:RDF"));
}

QDomElement RkMetadata::createCustomDataElement(QDomDocument& document)
{
    QDomElement custom = document.createElement(customDataElementName());
    // Drops the trailing colon, so "rKMD:" becomes the attribute name "xmlns:rKMD".
    custom.setAttribute(QStringLiteral("xmlns:") + theCustomDataNSPrefix.chopped(1), kCustomDataNamespace);
    return custom;
}

RkAppStatus RkMetadata::checkXMPDocument(const QDomDocument& document)
{
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("root element is invalid"), kCheckSource);
    const QDomElement rdf = root.firstChildElement(QStringLiteral("rdf:RDF"));
    if (rdf.isNull())
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("rdf node is NULL"), kCheckSource);
    // One description is enough to pass; its prefixes and contents are not examined.
    if (rdf.firstChildElement(QStringLiteral("rdf:Description")).isNull())
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("rdf description node is NULL"), kCheckSource);
    return RkAppStatus();
}

RkAppStatus RkMetadata::getXMPDocumentFromString(const QString& text, QDomDocument& document,
                                                 QDomElement& customElement)
{
    if (text.isEmpty())
        return RkAppStatus();

    // Assigning a new document lets go of the tree the caller's variable referred to, so other
    // holders of that tree are not affected by the parse.
    document = QDomDocument(documentTypeName());
    // Works on the raw text, before any node is built.
    if (!RkXmlDepth::isWithin(text)) {
        document.clear();
        return RkAppStatus(RkAppStatus::Error, -1,
                           QStringLiteral("XML read error:elements nested deeper than %1 levels").arg(RkXmlDepth::theLimit),
                           kParseSource);
    }
    QString error;
    int line = 0;
    int column = 0;
    // The false argument turns namespace processing off. Names such as "rdf:RDF" then stay whole
    // tag names, and the xmlns declarations stay ordinary attributes that hasAttribute can find.
    if (!document.setContent(text, false, &error, &line, &column)) {
        document.clear();
        return RkAppStatus(RkAppStatus::Error, -1,
                           QStringLiteral("XML read error:%1 and line:%2 and column:%3").arg(error).arg(line).arg(column),
                           kParseSource);
    }
    const RkAppStatus check = checkXMPDocument(document);
    // Here the parsed document is kept, unlike after a syntax error, and the specific finding is
    // nested in the returned status.
    if (check.isError())
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Invalid XMP"), kParseSource, check);
    // Nothing is created, so a packet without the custom element still succeeds and hands back a
    // null element.
    customElement = getCustomDataElement(document, false);
    return RkAppStatus();
}

QDomElement RkMetadata::getCustomDataElement(QDomDocument& document, bool create)
{
    QDomElement rdf = findRdfElement(document);
    // Covers a missing rdf:RDF as well, because a null element has no children.
    if (!rdf.hasChildNodes())
        return QDomElement();

    const QString declaration = QStringLiteral("xmlns:") + RkMediaInfo::theMCategories[RkMediaInfo::CategoryCustom].prefix;
    const QString name = customDataElementName();
    QDomElement description;
    for (QDomElement d = rdf.firstChildElement(QStringLiteral("rdf:Description")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("rdf:Description"))) {
        if (!d.hasAttribute(declaration))
            continue;
        // Remembers the last description that declares the prefix; a new custom element goes there
        // if none of them has one.
        description = d;
        const QDomElement custom = d.firstChildElement(name);
        if (!custom.isNull())
            return custom;
    }
    if (!create)
        return QDomElement();

    if (description.isNull())
        description = RkMediaInfo::createDescrElement(RkMediaInfo::CategoryCustom, document);
    // Appending a child that is already there moves it to the end.
    rdf.appendChild(description);
    QDomElement custom = createCustomDataElement(document);
    description.appendChild(custom);
    return custom;
}

QByteArray RkMetadata::encodePacket(const QString& text)
{
    // A declaration naming another encoding would make readers misread the UTF-8 bytes.
    static const QRegularExpression declaredEncoding(
        QStringLiteral("^\\s*<\\?xml\\s[^?>]*\\bencoding\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    // The pattern is anchored at the start of the text, so an "encoding" further inside the packet
    // is not touched.
    const QRegularExpressionMatch match = declaredEncoding.match(text);
    if (!match.hasMatch())
        return text.toUtf8();
    // Group 1 includes the quotes. For "ISO-8859-1" it is 12 characters long, so the 10 between
    // the quotes are replaced and the quote style stays.
    QString declared = text;
    // Inside the quotes.
    declared.replace(match.capturedStart(1) + 1, match.capturedLength(1) - 2, QStringLiteral("UTF-8"));
    return declared.toUtf8();
}

QString RkMetadata::decodePacket(const QByteArray& bytes)
{
    // Latin-1 text with any character above 127 is almost never valid UTF-8, so packets of
    // earlier versions still read back exactly. A leading byte-order mark is dropped.
    QTextCodec::ConverterState state;
    // 106 is the registered MIB number of UTF-8. Passing a state makes the codec count bad input,
    // which the test below needs.
    const QString text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars catches a multi-byte sequence cut off at the end, which is not counted as
    // invalid.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    // Latin-1 maps each byte to one character, so this fallback cannot fail.
    return QString::fromLatin1(bytes);
}

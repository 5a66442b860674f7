// Parsing and checking packet texts and finding the custom data element.
#include "rkmediainfo.h"
#include "rkmetadata.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

const QString kSource = QStringLiteral("RkMetadata::getXMPDocumentFromString");

// Wraps the given descriptions in a minimal packet. It has no doctype, unlike an exported packet,
// so the tests also show that parsing does not need one.
QString packetText(const QString& descriptions)
{
    return QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                          "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">%1</rdf:RDF></x:xmpmeta>"
                          "<?xpacket end=\"w\"?>")
        .arg(descriptions);
}

// Counts at every depth of the document, so a duplicate nested in the wrong place is counted too.
int countElements(const QDomDocument& document, const QString& name)
{
    return document.elementsByTagName(name).size();
}

TEST(RkMetadata, EmptyTextIsNoPacket)
{
    QDomDocument document;
    QDomElement custom;
    const RkAppStatus status = RkMetadata::getXMPDocumentFromString(QString(), document, custom);
    // Empty text is success with a null document. Callers that need a packet have to test the
    // document as well as the status.
    EXPECT_TRUE(status.isOk());
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(custom.isNull());
}

TEST(RkMetadata, ParseFailures)
{
    struct Case
    {
        const char* name;
        QString text;
        QString message;
        // Empty for text that is not well-formed XML; the loop uses this to choose which set of
        // checks applies.
        QString cause;
    };
    const Case cases[] = {
        {"malformed", QStringLiteral("<x:xmpmeta><rdf:RDF></x:xmpmeta>"), QStringLiteral("XML read error:"), QString()},
        {"no rdf", QStringLiteral("<x:xmpmeta><other/></x:xmpmeta>"), QStringLiteral("Invalid XMP"),
         QStringLiteral("rdf node is NULL")},
        {"no description", packetText(QStringLiteral("<!-- c -->")), QStringLiteral("Invalid XMP"),
         QStringLiteral("rdf description node is NULL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        QDomElement custom;
        const RkAppStatus status = RkMetadata::getXMPDocumentFromString(c.text, document, custom);
        EXPECT_TRUE(status.isError());
        EXPECT_EQ(status.getCode(), -1);
        EXPECT_EQ(status.getSource(), kSource);
        EXPECT_TRUE(status.getMessage().startsWith(c.message)) << status.getMessage().toStdString();
        EXPECT_TRUE(custom.isNull());
        if (c.cause.isEmpty()) {
            // The line is 1 because the text has no line breaks. Only the presence of a column is
            // checked, not its number.
            EXPECT_TRUE(status.getMessage().contains(QLatin1String(" and line:1 and column:")));
            EXPECT_TRUE(document.documentElement().isNull());
        } else {
            // A well-formed text that is no valid packet gives two levels: an outer status with
            // code -1 from the parsing function, and inside it the reason from checkXMPDocument
            // with code 0.
            const RkAppStatus cause = status.getFirstCause();
            EXPECT_EQ(cause.getMessage(), c.cause);
            EXPECT_EQ(cause.getCode(), 0);
            EXPECT_EQ(cause.getSource(), "RkMetadata::checkXMPDocument");
        }
    }
}

TEST(RkMetadata, CheckOfAnEmptyDocument)
{
    // Called directly, the check treats a document without a root as an error, whereas the parsing
    // function accepts empty text.
    const RkAppStatus status = RkMetadata::checkXMPDocument(QDomDocument());
    EXPECT_EQ(status.getMessage(), "root element is invalid");
    EXPECT_TRUE(status.isError());
}

TEST(RkMetadata, KernelPacketKeepsItsCustomElement)
{
    RkMediaInfo info;
    QDomDocument packet = info.exportToXMP();
    // This snapshot is compared after the lookup: asking for creation when the element already
    // exists must leave the packet unchanged to the character.
    const QString text = packet.toString(1);

    QDomElement found = RkMetadata::getCustomDataElement(packet, true);
    EXPECT_EQ(found.tagName(), "Custom:KESTRIX");
    EXPECT_EQ(countElements(packet, QStringLiteral("Custom:KESTRIX")), 1);
    EXPECT_EQ(countElements(packet, QStringLiteral("rdf:Description")), 10);
    EXPECT_EQ(packet.toString(1), text);

    // The parsed text finds the same element.
    QDomDocument parsed;
    QDomElement custom;
    EXPECT_TRUE(RkMetadata::getXMPDocumentFromString(text, parsed, custom).isOk());
    EXPECT_EQ(custom.tagName(), "Custom:KESTRIX");
    EXPECT_EQ(parsed.doctype().name(), "KESTRIX_METADATA");
}

TEST(RkMetadata, CustomElementIsCreatedOnRequest)
{
    QDomDocument document;
    QDomElement custom;
    // The Custom description comes first and another follows, so that its move to the end can be
    // seen. "Custom:Other" marks it, which later tells the moved description from a newly made
    // one.
    ASSERT_TRUE(RkMetadata::getXMPDocumentFromString(
                    packetText(QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:Custom=\"http://a/\">"
                                              "<Custom:Other/></rdf:Description>"
                                              "<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://b/\"/>")),
                    document, custom)
                    .isOk());
    EXPECT_TRUE(custom.isNull());
    // With false the call only searches. It returns a null element and adds nothing, just as
    // parsing did above.
    EXPECT_TRUE(RkMetadata::getCustomDataElement(document, false).isNull());

    const QDomElement created = RkMetadata::getCustomDataElement(document, true);
    EXPECT_EQ(created.tagName(), "Custom:KESTRIX");
    EXPECT_EQ(created.attribute(QStringLiteral("xmlns:rKMD")).isEmpty(), false);
    // The existing Custom description took it and moved to the end.
    const QDomElement rdf = document.documentElement().firstChildElement(QStringLiteral("rdf:RDF"));
    EXPECT_EQ(rdf.lastChildElement(), created.parentNode().toElement());
    EXPECT_FALSE(created.parentNode().firstChildElement(QStringLiteral("Custom:Other")).isNull());
    EXPECT_EQ(countElements(document, QStringLiteral("rdf:Description")), 2);
    // A second request returns the same node, so repeated calls do not pile up elements.
    EXPECT_EQ(RkMetadata::getCustomDataElement(document, true), created);

    // Without any Custom description one is made.
    QDomDocument plain;
    ASSERT_TRUE(RkMetadata::getXMPDocumentFromString(
                    packetText(QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://b/\"/>")), plain,
                    custom)
                    .isOk());
    const QDomElement made = RkMetadata::getCustomDataElement(plain, true);
    EXPECT_TRUE(made.parentNode().toElement().hasAttribute(QStringLiteral("xmlns:Custom")));
    // One description was in the text and one was made for the custom element.
    EXPECT_EQ(countElements(plain, QStringLiteral("rdf:Description")), 2);

    // An empty "rdf:RDF" gets nothing, even when asked.
    QDomDocument empty;
    // Parsed with setContent directly, since the packet parser reports an error for a packet
    // without a description.
    ASSERT_TRUE(empty.setContent(QStringLiteral("<x:xmpmeta><rdf:RDF/></x:xmpmeta>")));
    EXPECT_TRUE(RkMetadata::getCustomDataElement(empty, true).isNull());
}

TEST(RkMetadata, PacketBytesAreReadAsUtf8ElseLatin1)
{
    // The choice of encoding holds for the whole buffer. One invalid sequence makes every byte a
    // Latin-1 character: the cut "\xE7\xBB" becomes two characters, the surrogate form
    // "\xED\xA0\x80" three. A leading byte-order mark is dropped.
    const struct
    {
        const char* name;
        // A hex escape in a C++ literal takes in all hex digits that follow it. When adding a row,
        // split the literal if a digit or a letter from a to f comes next.
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ascii", QByteArray("<a>x</a>"), QStringLiteral("<a>x</a>")},
        {"utf-8", QByteArray("<a>5 \xC2\xB5m \xE7\xBB\x86\xE8\x83\x9E</a>"),
         QStringLiteral("<a>5 \u00b5m \u7ec6\u80de</a>")},
        {"utf-8 after a byte-order mark", QByteArray("\xEF\xBB\xBF<a>\xC3\xA4</a>"), QStringLiteral("<a>\u00e4</a>")},
        {"latin-1 of an earlier version", QByteArray("<a>5 \xB5m \xE4</a>"), QStringLiteral("<a>5 \u00b5m \u00e4</a>")},
        {"latin-1 that starts like utf-8", QByteArray("<a>\xC3</a>"), QStringLiteral("<a>\u00c3</a>")},
        {"sequence cut at the end", QByteArray("<a>\xE7\xBB"), QStringLiteral("<a>\u00e7\u00bb")},
        {"overlong form", QByteArray("\xC0\xAF"), QStringLiteral("\u00c0\u00af")},
        {"surrogate", QByteArray("\xED\xA0\x80"), QStringLiteral("\u00ed\u00a0\u0080")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RkMetadata::decodePacket(c.bytes), c.text);
    }
}

TEST(RkMetadata, PacketIsWrittenInUtf8)
{
    // The bytes are always UTF-8, so an encoding named in the XML declaration has to be changed to
    // match, or a parser would misread them. Just the name is replaced; quotes and spacing stay.
    // Without a declaration, a similar "encoding=" in element text is left alone. Nothing is
    // escaped either: "<&>" passes through as it is.
    const struct
    {
        const char* name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"packet", QStringLiteral("<?xpacket begin=\"\"?><a>\u00b5m \u7ec6 <&></a>"),
         QByteArray("<?xpacket begin=\"\"?><a>\xC2\xB5m \xE7\xBB\x86 <&></a>")},
        {"declared latin-1", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\u00e4</a>"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xC3\xA4</a>")},
        {"single quotes", QStringLiteral("<?xml version='1.0' encoding = 'windows-1252'?><a/>"),
         QByteArray("<?xml version='1.0' encoding = 'UTF-8'?><a/>")},
        {"declaration without encoding", QStringLiteral("<?xml version=\"1.0\"?><a/>"),
         QByteArray("<?xml version=\"1.0\"?><a/>")},
        {"no declaration", QStringLiteral("<a>encoding=\"latin1\"</a>"), QByteArray("<a>encoding=\"latin1\"</a>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RkMetadata::encodePacket(c.text), c.bytes);
    }
}

TEST(RkMetadata, PrefixConstant)
{
    // The colon belongs to the constant, so it can be put straight before a local name. The
    // namespace attribute "xmlns:rKMD" is spelled without it.
    EXPECT_EQ(RkMetadata::theCustomDataNSPrefix, "rKMD:");
}

} // namespace

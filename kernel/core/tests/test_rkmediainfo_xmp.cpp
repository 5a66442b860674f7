// The packet of a media description: how it is built, kept in step and read back.
#include "rkmediainfo.h"
#include "rkmetadata.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDomDocument>
#include <QTransform>

namespace {

using P = RkMediaInfo::MetadataParamType;

// Yields a null element when the root or "rdf:RDF" is absent. Calls on a null QDomElement are
// harmless, so the helpers can be chained without checks.
QDomElement rdfOf(const QDomDocument& document)
{
    return document.documentElement().firstChildElement(QStringLiteral("rdf:RDF"));
}

// The description that declares the prefix's namespace.
QDomElement descriptionOf(const QDomDocument& document, const QString& prefix)
{
    // A QDomElement is a handle to a shared node, so a change made through the returned element
    // changes the document that was passed in.
    for (QDomElement d = rdfOf(document).firstChildElement(QStringLiteral("rdf:Description")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("rdf:Description"))) {
        if (d.hasAttribute(QStringLiteral("xmlns:") + prefix))
            return d;
    }
    return QDomElement();
}

// Lists the element children in document order. Text and comment nodes are skipped, and a null
// parent gives an empty list.
QStringList childNames(const QDomElement& parent)
{
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names.append(e.tagName());
    return names;
}

// An absent element and an empty one both give an empty string. Tests that must tell them apart
// look at childNames as well.
QString textOf(const QDomElement& parent, const QString& name)
{
    return parent.firstChildElement(name).text();
}

// The packet as a file carries it, parsed back into a new description.
RkMediaInfo throughText(const RkMediaInfo& info)
{
    // Going through text, instead of handing over the DOM tree, also covers what serializing and
    // parsing do to the values.
    const QString text = info.exportToXMP().toString(1);
    QDomDocument document;
    QDomElement custom;
    const RkAppStatus parsed = RkMetadata::getXMPDocumentFromString(text, document, custom);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    EXPECT_TRUE(parsed.isOk()) << parsed.fullStatusMsg().toStdString() << "\n" << text.toStdString();
    RkMediaInfo read;
    EXPECT_TRUE(read.importFromXMP(document).isOk());
    return read;
}

// A minimal packet with one description of the given namespace and content.
QDomDocument packetWith(const QString& prefix, const QString& uri, const QString& content,
                        const QString& attributes = QString())
{
    QDomDocument document;
    // The four strings are put in by one arg call, so a percent sign inside the content is not
    // taken for another placeholder.
    const QString text = QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                                        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                                        "<rdf:Description rdf:about=\"\" xmlns:%1=\"%2\" %3>%4</rdf:Description>"
                                        "</rdf:RDF></x:xmpmeta>")
                             .arg(prefix, uri, attributes, content);
    // Parsing is done without namespace processing. Tag names therefore keep their prefix as plain
    // text, and the content may use a prefix that the packet never declares.
    EXPECT_TRUE(document.setContent(text));
    return document;
}

TEST(RkMediaInfoXmp, FreshDescriptionPacket)
{
    const RkMediaInfo info;
    const QDomDocument packet = info.exportToXMP();
    ASSERT_FALSE(packet.isNull());
    EXPECT_EQ(packet.doctype().name(), "KESTRIX_METADATA");

    const QDomNodeList top = packet.childNodes();
    QStringList instructions;
    // The packet's processing instructions are siblings of the root element, so they are looked
    // for among the document's direct children.
    for (int i = 0; i < top.size(); ++i) {
        if (top.at(i).isProcessingInstruction())
            instructions.append(top.at(i).toProcessingInstruction().data());
    }
    EXPECT_EQ(instructions,
              QStringList({QStringLiteral("begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\""), QStringLiteral("end=\"w\"")}));
    // The closing instruction has to be the very last node; the list compared above would not
    // notice an element placed after it.
    EXPECT_TRUE(top.at(top.size() - 1).isProcessingInstruction());

    const QDomElement meta = packet.documentElement();
    EXPECT_EQ(meta.tagName(), "x:xmpmeta");
    EXPECT_EQ(meta.attribute(QStringLiteral("x:xmptk")),
              "Adobe XMP Core 5.5-c021 79.154911, 2013/10/29-11:47:16        ");

    QStringList order;
    const QDomElement rdf = rdfOf(packet);
    EXPECT_EQ(rdf.attribute(QStringLiteral("xmlns:rdf")), "http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    for (QDomElement d = rdf.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
        EXPECT_EQ(d.tagName(), "rdf:Description");
        EXPECT_TRUE(d.hasAttribute(QStringLiteral("rdf:about")));
        // QDom does not keep attributes in a defined order. Both of the first two are looked at,
        // and the one that starts with "xmlns:" supplies the prefix once its six leading
        // characters are cut off.
        for (const QDomNode& a : {d.attributes().item(0), d.attributes().item(1)}) {
            const QString name = a.nodeName();
            if (name.startsWith(QLatin1String("xmlns:")))
                order.append(name.mid(6));
        }
    }
    // Comparing whole lists fixes the order of the descriptions as well as their number.
    EXPECT_EQ(order, QStringList({"aux", "xmp", "photoshop", "xmpMM", "xmpDM", "dc", "tiff", "exif",
                                  "MicrosoftPhoto", "Custom"}));

    const QDomElement tiff = descriptionOf(packet, QStringLiteral("tiff"));
    // The two dimension elements are written even when no size was set. Their -1 equals the width
    // and height of a default-constructed QSize.
    EXPECT_EQ(childNames(tiff), QStringList({"tiff:ImageWidth", "tiff:ImageLength"}));
    EXPECT_EQ(textOf(tiff, QStringLiteral("tiff:ImageWidth")), "-1");
    EXPECT_EQ(textOf(tiff, QStringLiteral("tiff:ImageLength")), "-1");

    const QDomElement exif = descriptionOf(packet, QStringLiteral("exif"));
    EXPECT_EQ(childNames(exif), QStringList({"exif:ExifVersion"}));
    EXPECT_EQ(textOf(exif, QStringLiteral("exif:ExifVersion")), "0221");

    const QDomElement photo = descriptionOf(packet, QStringLiteral("MicrosoftPhoto"));
    // The names are compared first because the empty texts checked next would also result if the
    // two elements were absent.
    EXPECT_EQ(childNames(photo), QStringList({"MicrosoftPhoto:LensModel", "MicrosoftPhoto:CameraSerialNumber"}));
    EXPECT_TRUE(textOf(photo, QStringLiteral("MicrosoftPhoto:LensModel")).isEmpty());
    EXPECT_TRUE(textOf(photo, QStringLiteral("MicrosoftPhoto:CameraSerialNumber")).isEmpty());

    const QDomElement custom = descriptionOf(packet, QStringLiteral("Custom"));
    EXPECT_EQ(childNames(custom), QStringList({"Custom:KESTRIX"}));
    EXPECT_TRUE(custom.attribute(QStringLiteral("xmlns:Custom")).startsWith(QLatin1String("http://Veltrona.com/")));
    // The second namespace is declared on the custom data element itself, not on the description
    // around it.
    EXPECT_FALSE(custom.firstChildElement().attribute(QStringLiteral("xmlns:rKMD")).isEmpty());
    for (const char* empty : {"aux", "xmp", "photoshop", "xmpMM", "xmpDM", "dc"})
        EXPECT_TRUE(childNames(descriptionOf(packet, QString::fromLatin1(empty))).isEmpty()) << empty;

    // One blank of indentation per level.
    EXPECT_TRUE(packet.toString(1).contains(QLatin1String("\n <rdf:RDF")));
}

TEST(RkMediaInfoXmp, PacketIsBuiltOnceAndShared)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona"));
    QDomDocument first = info.exportToXMP();
    // QDomDocument copies share their nodes, so this adds the element to the packet that the
    // description itself holds. Finding it in the second export shows that the packet was not
    // built anew.
    descriptionOf(first, QStringLiteral("dc")).appendChild(first.createElement(QStringLiteral("dc:extra")));
    const QDomDocument second = info.exportToXMP();
    EXPECT_EQ(childNames(descriptionOf(second, QStringLiteral("dc"))), QStringList({"dc:extra"}));

    // Copies share the packet, and a change through one reaches it.
    RkMediaInfo copy = info;
    // The model is set through the copy but read through the original. Copying a description
    // therefore does not detach its packet: whoever needs an independent one has to copy the
    // document deeply.
    copy.setParameter(RkMediaInfo::ParamModel, QStringLiteral("K-1"));
    EXPECT_EQ(textOf(descriptionOf(info.exportToXMP(), QStringLiteral("tiff")), QStringLiteral("tiff:Model")), "K-1");
}

TEST(RkMediaInfoXmp, ResolutionFromDotsPerMeter)
{
    struct Case
    {
        QSizeF dotsPerMeter;
        QStringList elements;
        QString x;
        QString y;
    };
    // Dots per meter become dots per inch, rounded and written as a rational: 11811 * 0.0254 is
    // 299.9994, giving "300/1", and 3937 * 0.0254 is 99.9998, giving "100/1". A side of 0 or -1
    // gets no element, independently of the other side.
    const Case cases[] = {
        {QSizeF(11811, 3937), {"tiff:XResolution", "tiff:YResolution"}, "300/1", "100/1"},
        {QSizeF(11811, 0), {"tiff:XResolution"}, "300/1", QString()},
        {QSizeF(-1, -1), {}, QString(), QString()},
    };
    for (const Case& c : cases) {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamDotsPerMeter, c.dotsPerMeter);
        const QDomElement tiff = descriptionOf(info.exportToXMP(), QStringLiteral("tiff"));
        // Filtering by name leaves out the width and length elements, which are in the tiff
        // description too, and shows a missing resolution as a shorter list.
        QStringList resolution = childNames(tiff).filter(QStringLiteral("Resolution"));
        EXPECT_EQ(resolution, c.elements) << c.dotsPerMeter.width();
        EXPECT_EQ(textOf(tiff, QStringLiteral("tiff:XResolution")), c.x);
        EXPECT_EQ(textOf(tiff, QStringLiteral("tiff:YResolution")), c.y);
    }
}

TEST(RkMediaInfoXmp, MicrometresPerPixel)
{
    RkMediaInfo info;
    // The two sides differ so that swapped axes would be noticed.
    info.setParameter(RkMediaInfo::ParamUmPerPix, QSizeF(0.5, 0.25));
    const QDomElement custom = descriptionOf(info.exportToXMP(), QStringLiteral("Custom"));
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:UmPerPixX")), "0.5");
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:UmPerPixY")), "0.25");
    const QVariant read = throughText(info).getParameter(RkMediaInfo::ParamUmPerPix);
    // The type is checked by itself because toSizeF would also convert an integer QSize.
    EXPECT_EQ(read.userType(), int(QMetaType::QSizeF));
    EXPECT_EQ(read.toSizeF(), QSizeF(0.5, 0.25));
}

TEST(RkMediaInfoXmp, TransformWithThreeDecimals)
{
    RkMediaInfo info;
    // The scale is applied to points before the translation, so the offsets stay 10 and -3.5 and
    // are not doubled. The assertion below pins this down before the elements are compared.
    const QTransform transform = QTransform::fromTranslate(10, -3.5).scale(2, 2);
    ASSERT_EQ(transform, QTransform(2, 0, 0, 2, 10, -3.5));
    info.setParameter(RkMediaInfo::ParamTransformation, transform);
    const QDomElement custom = descriptionOf(info.exportToXMP(), QStringLiteral("Custom"));
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:Transformationm11")), "2.000");
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:Transformationdx")), "10.000");
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:Transformationm22")), "2.000");
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:Transformationdy")), "-3.500");
    // The packet holds only m11, dx, m22 and dy. The comparison can succeed because the remaining
    // terms of this matrix have their identity values; a rotation or shear has no element to
    // travel in.
    EXPECT_EQ(throughText(info).getParameter(RkMediaInfo::ParamTransformation).value<QTransform>(), transform);

    // Without the dy element the transform is not read.
    RkMediaInfo partial;
    // Each term given in the packet below differs from this matrix, for example m11 is 3 here and
    // 2 there. A partly applied import would therefore change the result.
    const QTransform kept(3, 0, 0, 3, 1, 1);
    partial.setParameter(RkMediaInfo::ParamTransformation, kept);
    const QDomDocument packet = packetWith(
        QStringLiteral("Custom"), QStringLiteral("http://x/"),
        QStringLiteral("<Custom:Transformationm11>2</Custom:Transformationm11><Custom:Transformationdx>10"
                       "</Custom:Transformationdx><Custom:Transformationm22>2</Custom:Transformationm22>"));
    EXPECT_TRUE(partial.importFromXMP(packet).isOk());
    EXPECT_EQ(partial.getParameter(RkMediaInfo::ParamTransformation).value<QTransform>(), kept);
}

TEST(RkMediaInfoXmp, ByteArraysRoundTripExactly)
{
    QByteArray bytes;
    // 37 is odd, so the products modulo 256 run through all 256 byte values, zero included, before
    // they repeat. A thousand bytes cover that cycle more than three times.
    for (int i = 0; i < 1000; ++i)
        bytes.append(char((i * 37) & 0xFF));
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamServiceBiaData, bytes);
    const QString text = textOf(descriptionOf(info.exportToXMP(), QStringLiteral("Custom")),
                                QStringLiteral("Custom:ServiceBiaData"));
    // The element text is Base64 over qCompress output, which lets bytes that are not legal XML
    // characters, such as zero, pass through the packet.
    EXPECT_EQ(qUncompress(QByteArray::fromBase64(text.toLatin1())), bytes);
    EXPECT_EQ(throughText(info).getParameter(RkMediaInfo::ParamServiceBiaData).toByteArray(), bytes);

    // The pen scale is a number travelling as the byte-array row.
    RkMediaInfo pen;
    pen.setParameter(RkMediaInfo::ParamServiceAppLogData, 1.5);
    const QVariant read = throughText(pen).getParameter(RkMediaInfo::ParamServiceAppLogData);
    EXPECT_EQ(read.userType(), int(QMetaType::QByteArray));
    EXPECT_DOUBLE_EQ(read.toDouble(), 1.5);
}

TEST(RkMediaInfoXmp, ServiceModeLogAndPenScaleKeepTheirOwnElements)
{
    const QByteArray log("12:00:00:000 Session started\n12:00:01:000 Camera error -1502\n");
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamPenScale, 2.5);
    info.setParameter(RkMediaInfo::ParamServiceAppLog, log);
    // Element names and parameter names cross here: the log is stored under "Custom:PenScale" and
    // the pen scale under "Custom:ServiceAppLogData". Reading goes back through the same pairing,
    // so changing just one direction would exchange the two values.
    const QDomElement custom = descriptionOf(info.exportToXMP(), QStringLiteral("Custom"));
    EXPECT_EQ(qUncompress(QByteArray::fromBase64(textOf(custom, QStringLiteral("Custom:PenScale")).toLatin1())), log);
    // Even a single number takes the byte-array path: its text "2.5" is compressed and then coded
    // as Base64.
    EXPECT_EQ(qUncompress(QByteArray::fromBase64(textOf(custom, QStringLiteral("Custom:ServiceAppLogData")).toLatin1())),
              QByteArray("2.5"));
    const RkMediaInfo read = throughText(info);
    EXPECT_EQ(read.getParameter(RkMediaInfo::ParamServiceAppLog).toByteArray(), log);
    EXPECT_DOUBLE_EQ(read.getParameter(RkMediaInfo::ParamPenScale).toDouble(), 2.5);
}

TEST(RkMediaInfoXmp, EveryEncodingRoundTrips)
{
    const QDateTime created(QDate(2023, 4, 5), QTime(6, 7, 8));
    const struct
    {
        // The ids also name the failing row in the messages below, which print them as numbers.
        P id;
        QVariant value;
        QVariant expected; // what reading gives back, when it differs from the value
    } cases[] = {
        {RkMediaInfo::ParamMake, QStringLiteral("Veltrona GmbH"), {}},
        {RkMediaInfo::ParamOrientation, 5, {}},
        {RkMediaInfo::ParamCreateDate, created, {}},
        {RkMediaInfo::ParamExposureTime, 12.3456789, 12.346}, // whole microseconds
        {RkMediaInfo::ParamIso, 400, {}},
        {RkMediaInfo::ParamLens, QStringLiteral("x40 / 0.65"), {}},
        {RkMediaInfo::ParamDotsPerMeter, QSizeF(11811, 3779.5), {}},
        {RkMediaInfo::ParamSize, QSize(2448, 2048), {}},
        {RkMediaInfo::ParamPixelFormat, int(RkMediaInfo::PixelFormatRGB2), {}},
        {RkMediaInfo::ParamVideoPixelAspectRatio, QVariant::fromValue(qMakePair(16, 9)), {}},
        {RkMediaInfo::ParamVideoFrames, QVariant::fromValue(qulonglong(1234567890123ULL)), qlonglong(1234567890123LL)},
        {RkMediaInfo::ParamVideoFrameRate, 29.97, {}},
        {RkMediaInfo::ParamVideoFrameSize, QSize(1920, 1080), {}},
        {RkMediaInfo::ParamDocumentId, QStringLiteral("0123456789abcdef0123456789abcdef"), {}},
        {RkMediaInfo::ParamDimensionSizes, QVariantList({3, 0, -2}), {}},
        {RkMediaInfo::ParamSequenceCounter, QVariantList({7}), {}},
        {RkMediaInfo::ParamSequenceValueVector, QVariantList({0.5, 1.0 / 3.0}), QVariantList({0.5, 0.333333})},
    };
    // All values go into one description, so the test also shows that no parameter overwrites the
    // elements of another.
    RkMediaInfo info;
    for (const auto& c : cases)
        ASSERT_TRUE(info.setParameter(c.id, c.value)) << c.id;
    const RkMediaInfo read = throughText(info);
    for (const auto& c : cases) {
        // An empty third column gives an invalid QVariant, which stands for "same as the value
        // written".
        const QVariant expected = c.expected.isValid() ? c.expected : c.value;
        const QVariant actual = read.getParameter(c.id);
        // Doubles are compared with the tolerance of EXPECT_DOUBLE_EQ. For lists just the length
        // is compared here, and selected items follow after the loop.
        if (expected.userType() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble()) << c.id;
        else if (expected.userType() == QMetaType::QVariantList)
            EXPECT_EQ(actual.toList().size(), expected.toList().size()) << c.id;
        else
            EXPECT_EQ(actual, expected) << c.id;
    }
    // List items are written with six significant digits, so 1/3 returns as 0.333333. The next
    // check shows that a negative item keeps its sign.
    EXPECT_DOUBLE_EQ(read.getParameter(RkMediaInfo::ParamSequenceValueVector).toList().at(1).toDouble(), 0.333333);
    EXPECT_EQ(read.getParameter(RkMediaInfo::ParamDimensionSizes).toList().at(2).toInt(), -2);
}

// exif:ExposureTime holds seconds as a rational; packets written before held milliseconds as a number.
TEST(RkMediaInfoXmp, ExposureTimeIsWrittenInSecondsAndOldPacketsStillRead)
{
    RkMediaInfo info;
    // 12.5 milliseconds are 0.0125 seconds, which is the rational 1/80 expected below.
    ASSERT_TRUE(info.setParameter(RkMediaInfo::ParamExposureTime, 12.5));
    const QDomDocument written = info.exportToXMP();
    EXPECT_EQ(written.elementsByTagName(QStringLiteral("exif:ExposureTime")).at(0).toElement().text(),
              QStringLiteral("1/80"));
    EXPECT_DOUBLE_EQ(throughText(info).getParameter(RkMediaInfo::ParamExposureTime).toDouble(), 12.5);

    const struct
    {
        const char* text;
        // The slash decides the unit. "3/2" is 1.5 seconds and becomes 1500, while "150" has no
        // slash and is taken as milliseconds unchanged. A zero denominator gives 0 instead of a
        // division.
        double milliseconds;
    } stored[] = {{"12.5", 12.5}, {"1/80", 12.5}, {"3/2", 1500.0}, {"150", 150.0}, {"1/0", 0.0}};
    for (const auto& c : stored) {
        RkMediaInfo read;
        EXPECT_TRUE(read.importFromXMP(packetWith(QStringLiteral("exif"), QStringLiteral("http://ns.adobe.com/exif/1.0/"),
                                                  QStringLiteral("<exif:ExposureTime>%1</exif:ExposureTime>")
                                                      .arg(QLatin1String(c.text))))
                        .isOk());
        EXPECT_DOUBLE_EQ(read.getParameter(RkMediaInfo::ParamExposureTime).toDouble(), c.milliseconds) << c.text;
    }
}

TEST(RkMediaInfoXmp, ValueAsAttributeIsRead)
{
    // The content is empty and the value sits in the start tag of the description, the short form
    // that RDF allows for simple properties.
    const QDomDocument packet = packetWith(QStringLiteral("tiff"), QStringLiteral("http://ns.adobe.com/tiff/1.0/"),
                                           QString(), QStringLiteral("tiff:Make=\"Attr Maker\""));
    RkMediaInfo info;
    EXPECT_TRUE(info.importFromXMP(packet).isOk());
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamMake).toString(), "Attr Maker");
}

TEST(RkMediaInfoXmp, ImportReadsOnlyKnownNamespacesAndAdoptsThePacket)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamModel, QStringLiteral("kept"));
    // A description without any of the ten namespaces is ignored.
    QDomDocument foreign = packetWith(QStringLiteral("other"), QStringLiteral("http://other/"),
                                      QStringLiteral("<tiff:Make>ignored</tiff:Make>"));
    // Finding nothing to read still counts as success, and values already held stay as they were:
    // an import does not reset the description first.
    EXPECT_TRUE(info.importFromXMP(foreign).isOk());
    EXPECT_FALSE(info.getParameter(RkMediaInfo::ParamMake).isValid());
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamModel).toString(), "kept");

    // The adopted packet is kept as it is and shared with the caller.
    info.setParameter(RkMediaInfo::ParamMake, QStringLiteral("new"));
    // Comparing two QDomDocument objects tests whether they are the same node, not whether their
    // contents match. The export is thus the caller's own document, and later changes to the
    // description show up in it.
    EXPECT_EQ(info.exportToXMP(), foreign);
    // The foreign packet had no tiff description; setting the make added one.
    EXPECT_FALSE(descriptionOf(foreign, QStringLiteral("tiff")).isNull());
    EXPECT_EQ(textOf(descriptionOf(foreign, QStringLiteral("tiff")), QStringLiteral("tiff:Make")), "new");
}

TEST(RkMediaInfoXmp, ImportFailures)
{
    RkMediaInfo info;
    QDomDocument noRdf;
    ASSERT_TRUE(noRdf.setContent(QStringLiteral("<x:xmpmeta><other/></x:xmpmeta>")));
    RkAppStatus status = info.importFromXMP(noRdf);
    EXPECT_EQ(status.getMessage(), "rdf node is NULL");
    EXPECT_EQ(status.getSource(), "RkMediaInfo::importFromXMP");
    // The code is 0 although the status is an error, so callers have to ask isError or isOk and
    // cannot go by the code.
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_TRUE(status.isError());

    QDomDocument empty;
    // "rdf:RDF" exists here but has no child nodes at all, which is reported differently from a
    // missing "rdf:RDF".
    ASSERT_TRUE(empty.setContent(QStringLiteral("<x:xmpmeta><rdf:RDF/></x:xmpmeta>")));
    status = info.importFromXMP(empty);
    EXPECT_EQ(status.getMessage(), "no 'rdf:Description' nodes");

    // A comment is a child node: OK, nothing read.
    QDomDocument comment;
    ASSERT_TRUE(comment.setContent(QStringLiteral("<x:xmpmeta><rdf:RDF><!-- nothing --></rdf:RDF></x:xmpmeta>")));
    EXPECT_TRUE(info.importFromXMP(comment).isOk());
    // Ids start at 1 and ParamCount is excluded. The same object went through the two failed
    // imports above, so this also shows that they left no values behind.
    for (int id = 1; id < RkMediaInfo::ParamCount; ++id)
        EXPECT_FALSE(info.getParameter(P(id)).isValid()) << id;
}

TEST(RkMediaInfoXmp, ConversionsAreUnchecked)
{
    const QDomDocument packet =
        packetWith(QStringLiteral("exif"), QStringLiteral("http://ns.adobe.com/exif/1.0/"),
                   QStringLiteral("<exif:ISO>many</exif:ISO><exif:ExposureTime>x</exif:ExposureTime>"));
    RkMediaInfo info;
    EXPECT_TRUE(info.importFromXMP(packet).isOk());
    // Text that is no number is stored as a valid zero, not left unset. From the value alone a
    // caller cannot tell it from a real zero, and the import status is OK as well.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamIso), QVariant(0));
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamExposureTime), QVariant(0.0));
}

TEST(RkMediaInfoXmp, ChangesKeepThePacketInStep)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamSize, QSize(100, 50));
    // This handle is taken once and never exported again; each later setParameter call has to
    // reach the same nodes.
    QDomDocument packet = info.exportToXMP();
    info.setParameter(RkMediaInfo::ParamSize, QSize(640, 480));
    const QDomElement custom = descriptionOf(packet, QStringLiteral("Custom"));
    // Exactly two names remain after the second size, so the old elements were replaced and not
    // added to. The filter string includes the prefix, which keeps it to the size elements.
    EXPECT_EQ(childNames(custom).filter(QStringLiteral("Custom:Size")), QStringList({"Custom:SizeX", "Custom:SizeY"}));
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:SizeX")), "640");
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:SizeY")), "480");
    // The extra elements were written once, when the packet was built.
    EXPECT_EQ(textOf(descriptionOf(packet, QStringLiteral("tiff")), QStringLiteral("tiff:ImageWidth")), "100");

    // The compound elements are replaced as a group.
    info.setParameter(RkMediaInfo::ParamTransformation, QTransform(1, 0, 0, 1, 0, 0));
    info.setParameter(RkMediaInfo::ParamTransformation, QTransform(4, 0, 0, 4, 1, 2));
    // Four elements after two assignments: the first set of four was removed before the second was
    // written.
    EXPECT_EQ(childNames(custom).filter(QStringLiteral("Custom:Transformation")).size(), 4);
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:Transformationm11")), "4.000");

    // A description that went missing is created at the end of "rdf:RDF".
    QDomElement rdf = rdfOf(packet);
    // Removing the node through the shared handle also takes it out of the packet that the
    // description holds.
    rdf.removeChild(descriptionOf(packet, QStringLiteral("dc")));
    info.setParameter(RkMediaInfo::ParamDescription, QStringLiteral("a sample"));
    // Both sides are handles, so this compares node identity: the description that was created is
    // the last one, not merely equal to it.
    EXPECT_EQ(rdf.lastChildElement(), descriptionOf(packet, QStringLiteral("dc")));
    EXPECT_EQ(textOf(rdf.lastChildElement(), QStringLiteral("dc:description")), "a sample");
}

TEST(RkMediaInfoXmp, BlankNamedParametersUseUnderscores)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamSequenceDimensions, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    const QDomDocument packet = info.exportToXMP();
    const QDomElement custom = descriptionOf(packet, QStringLiteral("Custom"));
    // XML element names cannot contain a blank, so the one in the parameter name is written as an
    // underscore, and the items are joined with commas.
    EXPECT_EQ(textOf(custom, QStringLiteral("Custom:Sequence_dimensions")), "a,b");
    EXPECT_EQ(RkMediaInfo::getParameterName(RkMediaInfo::ParamSequenceDimensions), "Sequence dimensions");
    EXPECT_EQ(throughText(info).getParameter(RkMediaInfo::ParamSequenceDimensions).toStringList(),
              QStringList({"a", "b"}));

    // Keeping in step replaces the element, and an empty list writes none.
    info.setParameter(RkMediaInfo::ParamSequenceDimensions, QStringList({QStringLiteral("c")}));
    EXPECT_EQ(childNames(custom).filter(QStringLiteral("Sequence")), QStringList({"Custom:Sequence_dimensions"}));
    // Setting an empty list removes the element that was there, instead of leaving one with empty
    // text.
    info.setParameter(RkMediaInfo::ParamSequenceDimensions, QStringList());
    EXPECT_TRUE(childNames(custom).filter(QStringLiteral("Sequence")).isEmpty());

    // The table spelling is read too, where a packet can carry it: as an attribute.
    QDomDocument attribute;
    // This document is put together with DOM calls because an XML parser would not accept an
    // attribute name that contains a blank.
    QDomElement root = attribute.createElement(QStringLiteral("x:xmpmeta"));
    attribute.appendChild(root);
    QDomElement rdf = attribute.createElement(QStringLiteral("rdf:RDF"));
    root.appendChild(rdf);
    QDomElement description = attribute.createElement(QStringLiteral("rdf:Description"));
    // The prefix in this attribute marks the description as a known one; the placeholder URI is
    // enough for it to be read.
    description.setAttribute(QStringLiteral("xmlns:Custom"), QStringLiteral("http://x/"));
    description.setAttribute(QStringLiteral("Custom:Sequence dimensions"), QStringLiteral("p,q"));
    rdf.appendChild(description);
    RkMediaInfo read;
    EXPECT_TRUE(read.importFromXMP(attribute).isOk());
    EXPECT_EQ(read.getParameter(RkMediaInfo::ParamSequenceDimensions).toStringList(), QStringList({"p", "q"}));
}

} // namespace

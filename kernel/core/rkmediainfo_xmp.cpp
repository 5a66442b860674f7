// The description's XMP packet: building it, keeping it in step with the parameters, reading it.
#include "rkmediainfo.h"

#include "rkappsettings.h"
#include "rkmetadata.h"

#include <QDateTime>
#include <QTransform>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

using Param = RkMediaInfo::MetadataParamType;

// Passed as the last argument of the error statuses that importFromXMP returns.
const QString kImportSource = QStringLiteral("RkMediaInfo::importFromXMP");
const QString kDateFormat = QStringLiteral("yyyy:MM:dd hh:mm:ss");
const QString kDescription = QStringLiteral("rdf:Description");

// The packet's order of the ten descriptions.
constexpr int kCategoryOrder[] = {RkMediaInfo::CategoryAux,   RkMediaInfo::CategoryXmp,
                                  RkMediaInfo::CategoryPhotoshop, RkMediaInfo::CategoryXmpMM,
                                  RkMediaInfo::CategoryXmpDM, RkMediaInfo::CategoryDc,
                                  RkMediaInfo::CategoryTiff,  RkMediaInfo::CategoryExif,
                                  RkMediaInfo::CategoryMicrosoftPhoto, RkMediaInfo::CategoryCustom};

// One element of a parameter's group: the suffix to its name and its text.
struct Piece
{
    // Appended directly to the element name; empty when the parameter is written as one plain
    // element.
    QString suffix;
    QString text;
};

// The id comes from a run-time call, so it cannot be a case label. That is why encode and
// retrieveAndSetParam compare against it in the default branch of their switches.
const int kPairType = qMetaTypeId<QPair<int, int>>();

// Six significant digits, not six decimals: 0.1 gives "0.1" and 1234567 gives "1.23457e+06".
// QString::number ignores the user's locale, so the decimal point never turns into a comma that
// would clash with the list separator.
QString number6(double value)
{
    return QString::number(value, 'g', 6);
}

// Always three decimals, so 1.5 becomes "1.500"; used for the matrix entries, whose finer digits
// are dropped.
QString fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

int rowType(Param id)
{
    return RkMediaInfo::theMParamTypes[id].type;
}

const QString& prefixOf(Param id)
{
    return RkMediaInfo::theMCategories[RkMediaInfo::theMParamTypes[id].category].prefix;
}

// The name as the table has it; 55-58 hold blanks there, which no element name may contain.
QString tableElementName(Param id)
{
    // The prefix and colon are part of the tag name itself. The lookups in this file compare such
    // whole names as plain strings and do not resolve namespaces.
    return prefixOf(id) + QLatin1Char(':') + RkMediaInfo::theMParamTypes[id].name;
}

QString writtenElementName(Param id)
{
    QString name = tableElementName(id);
    // Changes nothing for a name without blanks, which lets elementNames tell by comparison
    // whether a second spelling exists.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

// Both spellings for the blank-named parameters, the one name otherwise.
QStringList elementNames(Param id)
{
    // The written spelling must stay first: retrieveAndSetParam takes names.first() as the base
    // for suffixed elements, and parameterText tries the names in this order.
    QStringList names{writtenElementName(id)};
    const QString table = tableElementName(id);
    if (table != names.first())
        names.append(table);
    return names;
}

// The suffixes of the parameter's compound encoding; one empty suffix for a plain element.
QStringList suffixesOf(Param id)
{
    // Tested ahead of the row type, so the frame size gets W and H whatever type its row has.
    if (id == RkMediaInfo::ParamVideoFrameSize)
        return {QStringLiteral("W"), QStringLiteral("H")};
    switch (rowType(id)) {
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        return {QStringLiteral("X"), QStringLiteral("Y")};
    case QMetaType::QTransform:
        // This order is a contract: encode emits the same suffixes, and retrieveAndSetParam picks
        // the texts by index, so index 1 is dx and index 2 is m22.
        return {QStringLiteral("m11"), QStringLiteral("dx"), QStringLiteral("m22"), QStringLiteral("dy")};
    default:
        // One empty suffix, not an empty list, so that a loop over name + suffix still visits the
        // plain element once.
        return {QString()};
    }
}

QString joinedList(const QVariantList& values, bool integers)
{
    QStringList parts;
    parts.reserve(values.size());
    // With integers set, the values 1, 2, 3 become "1,2,3"; otherwise each goes through number6
    // and keeps six significant digits. splitList is the reverse.
    for (const QVariant& v : values)
        parts.append(integers ? QString::number(v.toInt()) : number6(v.toDouble()));
    return parts.join(QLatin1Char(','));
}

// exif:ExposureTime is a rational in seconds; the description keeps milliseconds. Older packets
// of this program hold the milliseconds as a plain number, which is how they are told apart.
QString exposureRational(double milliseconds)
{
    // Counts microseconds in a second, which is the finest step the text can hold. For 8 ms the
    // numerator is 8000, the common divisor 8000, and the result "1/125". Zero has the divisor
    // 1000000 and gives "0/1".
    const qint64 denominator = 1000000;
    const qint64 numerator = std::llround(milliseconds * 1000.0);
    const qint64 divisor = std::max<qint64>(1, std::gcd(std::llabs(numerator), denominator));
    return QString::number(numerator / divisor) + QLatin1Char('/') + QString::number(denominator / divisor);
}

double exposureMilliseconds(const QString& text)
{
    // "1/125" has two parts and gives 1 / 125 * 1000 = 8 ms. A plain "8" has one part and is taken
    // as 8 ms directly.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return text.toDouble();
    const double denominator = parts[1].toDouble();
    // A zero denominator yields 0 instead of an infinite exposure.
    return denominator != 0.0 ? parts[0].toDouble() / denominator * 1000.0 : 0.0;
}

// The value converted to the type of its table row, as element texts.
QVector<Piece> encode(Param id, const QVariant& value)
{
    // The parameters listed here have an encoding of their own, so they must be handled before the
    // switch on the row type. Each special case has its counterpart in retrieveAndSetParam;
    // changing one side alone breaks the round trip.
    switch (id) {
    case RkMediaInfo::ParamExposureTime:
        return {{QString(), exposureRational(value.toDouble())}};
    case RkMediaInfo::ParamVideoFrameSize: {
        const QSize size = value.toSize();
        return {{QStringLiteral("W"), QString::number(size.width())},
                {QStringLiteral("H"), QString::number(size.height())}};
    }
    case RkMediaInfo::ParamDimensionSizes:
    case RkMediaInfo::ParamSequenceCounter:
    case RkMediaInfo::ParamSequenceValueVector: {
        const QVariantList values = value.toList();
        // No pieces means that getAndStoreParam writes no element at all, whereas an empty string
        // further down still produces an empty element.
        if (values.isEmpty())
            return {};
        return {{QString(), joinedList(values, id != RkMediaInfo::ParamSequenceValueVector)}};
    }
    default:
        break;
    }

    const int type = rowType(id);
    switch (type) {
    case QMetaType::Bool:
        return {{QString(), value.toBool() ? QStringLiteral("1") : QStringLiteral("0")}};
    case QMetaType::Int:
        return {{QString(), QString::number(value.toInt())}};
    case QMetaType::ULongLong:
        return {{QString(), QString::number(value.toULongLong())}};
    case QMetaType::Double:
        return {{QString(), number6(value.toDouble())}};
    case QMetaType::QString:
        return {{QString(), value.toString()}};
    case QMetaType::QStringList: {
        const QStringList items = value.toStringList();
        if (items.isEmpty())
            return {};
        return {{QString(), items.join(QLatin1Char(','))}};
    }
    case QMetaType::QByteArray:
        // qCompress puts a length header before the zlib data, which qUncompress needs on the way
        // back. Base64 turns the binary result into plain ASCII that XML text can carry.
        return {{QString(), QString::fromLatin1(qCompress(value.toByteArray()).toBase64())}};
    case QMetaType::QDateTime:
        return {{QString(), value.toDateTime().toString(kDateFormat)}};
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return {{QStringLiteral("X"), QString::number(size.width())},
                {QStringLiteral("Y"), QString::number(size.height())}};
    }
    case QMetaType::QSizeF: {
        const QSizeF size = value.toSizeF();
        return {{QStringLiteral("X"), number6(size.width())}, {QStringLiteral("Y"), number6(size.height())}};
    }
    // Only scale and translation are stored. The reader puts 0 in the m12 and m21 places, so
    // rotation and shear do not survive a round trip.
    case QMetaType::QTransform: {
        const QTransform t = value.value<QTransform>();
        return {{QStringLiteral("m11"), fixed3(t.m11())},
                {QStringLiteral("dx"), fixed3(t.dx())},
                {QStringLiteral("m22"), fixed3(t.m22())},
                {QStringLiteral("dy"), fixed3(t.dy())}};
    }
    default:
        // A pair of 3 and 4 becomes "3/4". Types without an encoding fall through to the empty
        // result and are not written.
        if (type == kPairType) {
            const auto pair = value.value<QPair<int, int>>();
            return {{QString(), QString::number(pair.first) + QLatin1Char('/') + QString::number(pair.second)}};
        }
        return {};
    }
}

void appendTextElement(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text)
{
    QDomElement element = document.createElement(name);
    // An empty text leaves the element without children, and childText then reports it as found
    // with an empty text.
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
}

// The text of the description's first child element of that name.
QString childText(const QDomNode& description, const QString& name, bool* found = nullptr)
{
    // Only the node value of the first child is read. If that child is itself an element, the
    // result is empty, because elements have no node value.
    const QDomElement element = description.firstChildElement(name);
    if (found)
        *found = !element.isNull();
    return element.isNull() ? QString() : element.firstChild().nodeValue();
}

// A parameter's own text: its element, else the description's attribute of that name.
QString parameterText(const QDomNode& description, const QStringList& names, bool* fromElement)
{
    // Elements under either spelling are tried before any attribute, so a freshly written element
    // overrides an attribute of the same name. An element that is present but empty also ends the
    // search.
    for (const QString& name : names) {
        bool found = false;
        const QString text = childText(description, name, &found);
        if (found) {
            *fromElement = true;
            return text;
        }
    }
    *fromElement = false;
    const QDomElement element = description.toElement();
    for (const QString& name : names) {
        if (element.hasAttribute(name))
            return element.attribute(name);
    }
    // No element and no attribute looks the same to the caller as an empty text, and
    // retrieveAndSetParam leaves the parameter alone for most types.
    return QString();
}

// The texts of name + each suffix; false unless every element is there.
bool suffixedTexts(const QDomNode& description, const QString& name, const QStringList& suffixes, QStringList& texts)
{
    // On a false return the list may be partly filled, so callers index into it only after true.
    // Attributes are not consulted here: compound values are read from elements alone.
    texts.clear();
    for (const QString& suffix : suffixes) {
        bool found = false;
        texts.append(childText(description, name + suffix, &found));
        if (!found)
            return false;
    }
    return true;
}

QVariantList splitList(const QString& text, bool integers)
{
    QVariantList values;
    // Splitting an empty text would give one empty part and so a list holding a single 0.
    // retrieveAndSetParam returns earlier for empty text where this is used with non-compound
    // rows.
    const QStringList parts = text.split(QLatin1Char(','));
    values.reserve(parts.size());
    for (const QString& part : parts) {
        if (integers)
            values.append(part.toInt());
        else
            values.append(part.toDouble());
    }
    return values;
}

bool hasAnyNamespace(const QDomElement& description)
{
    // Relies on the categories from CategoryTiff to CategoryCustom being consecutive. A
    // declaration counts only when it stands on the description itself, not on an enclosing
    // element.
    for (int category = RkMediaInfo::CategoryTiff; category <= RkMediaInfo::CategoryCustom; ++category) {
        if (description.hasAttribute(QStringLiteral("xmlns:") + RkMediaInfo::theMCategories[category].prefix))
            return true;
    }
    return false;
}

} // namespace

QDomElement RkMediaInfo::createDescrElement(int category, QDomDocument& document)
{
    // Outside this range a null element is returned, which callers can test with isNull.
    if (category < CategoryTiff || category > CategoryCustom)
        return QDomElement();
    // The new element belongs to the document but has no parent yet; the caller must append it, or
    // it will not appear in the packet.
    QDomElement description = document.createElement(kDescription);
    description.setAttribute(QStringLiteral("rdf:about"), QString());
    // The Custom URI depends on the vendor name and is built at run time, while the other
    // categories take theirs from the table.
    const QString uri = category == CategoryCustom ? RkMetadata::customNamespaceUri() : theMCategories[category].namespaceUri;
    description.setAttribute(QStringLiteral("xmlns:") + theMCategories[category].prefix, uri);
    return description;
}

QDomElement RkMediaInfo::findParamDescrElement(QDomDocument& document, MetadataParamType id)
{
    if (!isValidId(id))
        return QDomElement();
    // A description is recognised by the prefix it declares, not by the URI. If several declare
    // the same prefix, the first in document order is used, and a null element means none does.
    const QString declaration = QStringLiteral("xmlns:") + prefixOf(id);
    const QDomNodeList descriptions = document.elementsByTagName(kDescription);
    for (int i = 0; i < descriptions.size(); ++i) {
        const QDomElement description = descriptions.at(i).toElement();
        if (description.hasAttribute(declaration))
            return description;
    }
    return QDomElement();
}

void RkMediaInfo::getAndStoreParam(QDomDocument& document, QDomElement& description, MetadataParamType id) const
{
    // An unset value writes nothing. Category 0 has no description in the packet, so its
    // parameters are left out too.
    if (!isValidId(id) || !m_values[id].isValid() || theMParamTypes[id].category == 0)
        return;
    const QString name = writtenElementName(id);
    // This only appends. Elements already present under the same name must be removed first, as
    // writeIntoPacket does, or the packet would hold duplicates.
    for (const Piece& piece : encode(id, m_values[id]))
        appendTextElement(document, description, name + piece.suffix, piece.text);
}

QDomDocument RkMediaInfo::buildPacket(const RkMediaInfo& info)
{
    QDomDocument document(RkMetadata::documentTypeName());
    // This instruction and the closing one stand beside x:xmpmeta, not around it as a parent.
    // x:xmpmeta therefore remains the document element, whose direct child rdf:RDF is what
    // RkMetadata::findRdfElement looks up.
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xpacket"), QStringLiteral("begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"")));
    QDomElement meta = document.createElement(QStringLiteral("x:xmpmeta"));
    meta.setAttribute(QStringLiteral("xmlns:x"), QStringLiteral("adobe:ns:meta/"));
    meta.setAttribute(QStringLiteral("x:xmptk"),
                      QStringLiteral("Adobe XMP Core 5.5-c021 79.154911, 2013/10/29-11:47:16        "));
    document.appendChild(meta);
    QDomElement rdf = document.createElement(QStringLiteral("rdf:RDF"));
    rdf.setAttribute(QStringLiteral("xmlns:rdf"), QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"));
    meta.appendChild(rdf);

    for (int category : kCategoryOrder) {
        QDomElement description = createDescrElement(category, document);
        // Goes through the whole parameter table once for each category, so elements inside a
        // description follow the order of the ids.
        for (int id = ParamNone + 1; id < ParamCount; ++id) {
            if (theMParamTypes[id].category == category)
                info.getAndStoreParam(document, description, MetadataParamType(id));
        }
        // Adds elements beyond the parameter rows, some derived from values that are also kept
        // elsewhere. They are made here only, while writeIntoPacket replaces just the elements of
        // the one parameter it is given.
        switch (category) {
        case CategoryTiff: {
            const QSize size = info.m_values[ParamSize].toSize();
            appendTextElement(document, description, QStringLiteral("tiff:ImageWidth"), QString::number(size.width()));
            appendTextElement(document, description, QStringLiteral("tiff:ImageLength"), QString::number(size.height()));
            const QSizeF dotsPerMeter = info.m_values[ParamDotsPerMeter].toSizeF();
            // 39.37 is the number of inches in a metre, and adding 0.5 before floor rounds to the
            // nearest integer. 11811 dots per metre give 300 and the text "300/1"; an unset
            // resolution gives 0 and is skipped below.
            const double dpi[2] = {std::floor(dotsPerMeter.width() / 39.37 + 0.5),
                                   std::floor(dotsPerMeter.height() / 39.37 + 0.5)};
            const QString names[2] = {QStringLiteral("tiff:XResolution"), QStringLiteral("tiff:YResolution")};
            for (int i = 0; i < 2; ++i) {
                if (dpi[i] > 0)
                    appendTextElement(document, description, names[i],
                                      QString::number(qint64(dpi[i])) + QStringLiteral("/1"));
            }
            break;
        }
        case CategoryExif:
            appendTextElement(document, description, QStringLiteral("exif:ExifVersion"), QStringLiteral("0221"));
            break;
        case CategoryMicrosoftPhoto:
            appendTextElement(document, description, QStringLiteral("MicrosoftPhoto:LensModel"),
                              info.m_values[ParamLens].toString());
            appendTextElement(document, description, QStringLiteral("MicrosoftPhoto:CameraSerialNumber"),
                              info.m_values[ParamCameraSerialNumber].toString());
            break;
        case CategoryCustom:
            // Starts out empty; RkMetadata::getCustomDataElement later finds it by its name.
            description.appendChild(RkMetadata::createCustomDataElement(document));
            break;
        default:
            break;
        }
        rdf.appendChild(description);
    }

    document.appendChild(document.createProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end=\"w\"")));
    return document;
}

QDomDocument RkMediaInfo::exportToXMP() const
{
    // Built on the first call and kept. QDomDocument copies refer to the same node tree, so
    // changes made through the returned document also reach the kept packet until detachPacket is
    // called.
    if (m_xmpDocument.isNull())
        m_xmpDocument = buildPacket(*this);
    return m_xmpDocument;
}

void RkMediaInfo::writeIntoPacket(MetadataParamType id)
{
    // Nothing needs updating without a kept packet, since exportToXMP will build one from the
    // current values.
    if (m_xmpDocument.isNull())
        return;
    QDomElement description = findParamDescrElement(m_xmpDocument, id);
    if (description.isNull()) {
        QDomElement rdf = RkMetadata::findRdfElement(m_xmpDocument);
        if (rdf.isNull())
            return;
        description = createDescrElement(theMParamTypes[id].category, m_xmpDocument);
        rdf.appendChild(description);
    } else {
        // Collects each name the parameter may occupy, in both spellings and with all suffixes, so
        // that no old element remains beside the new one. For the frame size these are the names
        // ending in W and H.
        QStringList stale;
        for (const QString& name : elementNames(id)) {
            for (const QString& suffix : suffixesOf(id))
                stale.append(name + suffix);
        }
        QDomElement child = description.firstChildElement();
        while (!child.isNull()) {
            // The next sibling must be fetched before the removal, because a removed node no
            // longer has siblings and the loop would stop early.
            const QDomElement next = child.nextSiblingElement();
            if (stale.contains(child.tagName()))
                description.removeChild(child);
            child = next;
        }
    }
    // With an unset value this adds nothing, so the call then amounts to deleting the parameter's
    // elements. New elements go to the end of the description.
    getAndStoreParam(m_xmpDocument, description, id);
}

RkAppStatus RkMediaInfo::importFromXMP(const QDomDocument& document)
{
    // Without a kept packet the reads below do not write back.
    m_xmpDocument = QDomDocument();

    const QDomElement rdf = RkMetadata::findRdfElement(document);
    // By now the previous packet is already dropped, so after an error the next export builds a
    // new one from the parameters.
    if (rdf.isNull())
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("rdf node is NULL"), kImportSource);
    if (!rdf.hasChildNodes())
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("no 'rdf:Description' nodes"), kImportSource);

    for (QDomElement description = rdf.firstChildElement(kDescription); !description.isNull();
         description = description.nextSiblingElement(kDescription)) {
        if (!hasAnyNamespace(description))
            continue;
        // Every id is tried on each accepted description, whichever prefix it declares. Parameters
        // the packet does not mention keep their present values; nothing is reset here.
        for (int id = ParamNone + 1; id < ParamCount; ++id)
            retrieveAndSetParam(description, MetadataParamType(id));
    }
    // Must come after the loop, for the reason given at the top. The kept packet shares its nodes
    // with the caller's document until detachPacket copies them.
    m_xmpDocument = document;
    return RkAppStatus();
}

void RkMediaInfo::detachPacket()
{
    // A deep clone is needed because plain assignment of a QDomDocument only adds another
    // reference to the same tree.
    if (!m_xmpDocument.isNull())
        m_xmpDocument = m_xmpDocument.cloneNode(true).toDocument();
}

void RkMediaInfo::retrieveAndSetParam(const QDomNode& description, MetadataParamType id)
{
    if (description.isNull() || !isValidId(id))
        return;
    const QStringList names = elementNames(id);
    const QString& name = names.first();
    const int type = rowType(id);
    bool fromElement = false;
    const QString text = parameterText(description, names, &fromElement);
    // Compound types have their texts in suffixed elements, so an empty text under the bare name
    // is normal for them and must not end the read.
    if (text.isEmpty() && type != QMetaType::QSize && type != QMetaType::QSizeF && type != QMetaType::QTransform)
        return;

    QStringList parts;
    QVariant value;
    switch (id) {
    case ParamExposureTime:
        value = exposureMilliseconds(text);
        break;
    case ParamVideoFrameSize:
        // Both elements have to be there. With only one, the value stays invalid and the parameter
        // is left unchanged.
        if (suffixedTexts(description, name, suffixesOf(id), parts))
            value = QSize(parts[0].toInt(), parts[1].toInt());
        break;
    case ParamDimensionSizes:
    case ParamSequenceCounter:
        value = splitList(text, true);
        break;
    case ParamSequenceValueVector:
        value = splitList(text, false);
        break;
    default:
        switch (type) {
        // encode writes a bool as "1" or "0", so the integer parse serves both types.
        case QMetaType::Bool:
        case QMetaType::Int:
            value = text.toInt();
            break;
        case QMetaType::ULongLong:
            value = text.toLongLong();
            break;
        case QMetaType::Double:
            value = text.toDouble();
            break;
        case QMetaType::QString:
            value = text;
            break;
        case QMetaType::QStringList:
            value = text.split(QLatin1Char(','));
            break;
        case QMetaType::QByteArray:
            // Packed data is accepted from an element only; an attribute of that name leaves the
            // parameter unchanged.
            if (fromElement)
                value = qUncompress(QByteArray::fromBase64(text.toLatin1()));
            break;
        case QMetaType::QDateTime:
            value = QDateTime::fromString(text, kDateFormat);
            break;
        case QMetaType::QSize:
            if (suffixedTexts(description, name, suffixesOf(id), parts))
                value = QSize(parts[0].toInt(), parts[1].toInt());
            break;
        case QMetaType::QSizeF:
            if (suffixedTexts(description, name, suffixesOf(id), parts))
                value = QSizeF(parts[0].toDouble(), parts[1].toDouble());
            break;
        case QMetaType::QTransform:
            // Suffixes in the order m11, dx, m22, dy.
            if (suffixedTexts(description, name, suffixesOf(id), parts))
                value = QTransform(parts[0].toDouble(), 0, 0, parts[2].toDouble(), parts[1].toDouble(),
                                   parts[3].toDouble());
            break;
        default:
            if (type == kPairType) {
                parts = text.split(QLatin1Char('/'));
                // "3/4" gives the pair 3 and 4, and any other number of parts leaves the value
                // invalid.
                if (parts.size() == 2)
                    value = QVariant::fromValue(qMakePair(parts[0].toInt(), parts[1].toInt()));
            }
            break;
        }
        break;
    }
    // An invalid value means that no usable form was found, so the parameter keeps what it had.
    if (value.isValid())
        setParameter(id, value);
}

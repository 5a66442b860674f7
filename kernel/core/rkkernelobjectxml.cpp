// The XML form of one kernel object, as the media packet stores it.
#include "rkkernelobjectdatadescr.h"

#include "rkkernelobjectdata.h"

#include <QColor>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>
#include <QProgressDialog>

namespace {

// Writer and reader share these names and stored packets carry them, so changing one makes
// existing packets unreadable here.
const QString kKeyframeTag = QStringLiteral("KF");
const QString kFrameAttr = QStringLiteral("F");
const QString kValueAttr = QStringLiteral("V");
const QString kByteTag = QStringLiteral("B");
const QString kByteAttr = QStringLiteral("CHR");
const QString kPointTag = QStringLiteral("P");
const QString kPointAttr = QStringLiteral("XY");

// Both coordinates as signed 16-bit halves of one unsigned number, y in the high half.
QString packPoint(const QPoint& point)
{
    // The mask on x keeps the sign bits of a negative x out of y's half. Point (3, -2) puts 0xFFFE
    // in the high half and 3 in the low one, giving 4294836227. Coordinates outside -32768 to
    // 32767 lose their upper bits.
    return QString::number((quint32(point.y() & 0xFFFF) << 16) | quint32(point.x() & 0xFFFF));
}

// Reverses packPoint; the qint16 casts restore the sign, so a high half of 0xFFFE becomes -2. Text
// that is not an unsigned number parses as 0 and gives (0, 0).
QPoint unpackPoint(const QString& text)
{
    const quint32 packed = text.toUInt();
    return QPoint(qint16(packed & 0xFFFF), qint16(packed >> 16));
}

// Child order is vertex order, which readValue relies on. For a QPolygonF, toPoint rounds each
// vertex to whole coordinates.
template <typename Polygon, typename ToPoint>
void writePoints(QDomDocument& document, QDomElement& keyframe, const Polygon& polygon, ToPoint toPoint)
{
    for (const auto& point : polygon) {
        QDomElement child = document.createElement(kPointTag);
        child.setAttribute(kPointAttr, packPoint(toPoint(point)));
        keyframe.appendChild(child);
    }
}

// The type comes from the parameter's description, and readValue needs a matching case for each
// one here. An empty byte array or polygon adds no children and reads back empty. A type without a
// case stores the frame number alone and reads back as an invalid variant.
void writeValue(QDomDocument& document, QDomElement& keyframe, QMetaType::Type type, const QVariant& value)
{
    switch (type) {
    case QMetaType::Bool:
        keyframe.setAttribute(kValueAttr, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case QMetaType::Int:
        keyframe.setAttribute(kValueAttr, QString::number(value.toInt()));
        break;
    case QMetaType::Double:
        keyframe.setAttribute(kValueAttr, QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        break;
    case QMetaType::QString:
        keyframe.setAttribute(kValueAttr, value.toString());
        break;
    case QMetaType::QByteArray:
        for (const char byte : value.toByteArray()) {
            QDomElement child = document.createElement(kByteTag);
            // Going through signed char gives the same number whether or not the platform's char
            // is signed: byte 0xC8 is stored as -56, and readValue casts it back.
            child.setAttribute(kByteAttr, QString::number(int(static_cast<signed char>(byte))));
            keyframe.appendChild(child);
        }
        break;
    case QMetaType::QPoint:
        keyframe.setAttribute(kValueAttr, packPoint(value.toPoint()));
        break;
    case QMetaType::QPointF:
        keyframe.setAttribute(kValueAttr, packPoint(value.toPointF().toPoint()));
        break;
    case QMetaType::QFont:
        keyframe.setAttribute(kValueAttr, value.value<QFont>().toString());
        break;
    case QMetaType::QColor:
        // rgb() reports full alpha, so pure red is 0xFFFF0000, stored as 4294901760; transparency
        // is not kept.
        keyframe.setAttribute(kValueAttr, QString::number(quint32(value.value<QColor>().rgb())));
        break;
    case QMetaType::QPolygon:
        writePoints(document, keyframe, value.value<QPolygon>(), [](const QPoint& p) { return p; });
        break;
    case QMetaType::QPolygonF:
        writePoints(document, keyframe, value.value<QPolygonF>(), [](const QPointF& p) { return p.toPoint(); });
        break;
    default:
        break;
    }
}

QVariant readValue(const QDomElement& keyframe, QMetaType::Type type)
{
    const QString text = keyframe.attribute(kValueAttr);
    switch (type) {
    case QMetaType::Bool:
        return QVariant(keyframe.attribute(kValueAttr, QStringLiteral("0")).toInt() != 0);
    case QMetaType::Int:
        return QVariant(text.toInt());
    case QMetaType::Double:
        return QVariant(text.toDouble());
    case QMetaType::QString:
        return QVariant(text);
    case QMetaType::QByteArray: {
        QByteArray bytes;
        for (QDomElement b = keyframe.firstChildElement(kByteTag); !b.isNull(); b = b.nextSiblingElement(kByteTag))
            bytes.append(char(b.attribute(kByteAttr).toInt()));
        return QVariant(bytes);
    }
    case QMetaType::QPoint:
        return QVariant(unpackPoint(text));
    case QMetaType::QPointF:
        return QVariant(QPointF(unpackPoint(text)));
    case QMetaType::QFont: {
        QFont font;
        font.fromString(text);
        return QVariant::fromValue(font);
    }
    case QMetaType::QColor:
        return QVariant::fromValue(QColor(QRgb(text.toUInt())));
    case QMetaType::QPolygon: {
        QPolygon polygon;
        for (QDomElement p = keyframe.firstChildElement(kPointTag); !p.isNull(); p = p.nextSiblingElement(kPointTag))
            polygon.append(unpackPoint(p.attribute(kPointAttr)));
        return QVariant::fromValue(polygon);
    }
    case QMetaType::QPolygonF: {
        QPolygonF polygon;
        for (QDomElement p = keyframe.firstChildElement(kPointTag); !p.isNull(); p = p.nextSiblingElement(kPointTag))
            polygon.append(QPointF(unpackPoint(p.attribute(kPointAttr))));
        return QVariant::fromValue(polygon);
    }
    default:
        return QVariant();
    }
}

void startProgress(QProgressDialog* progress, int steps)
{
    if (!progress)
        return;
    progress->setMinimum(0);
    // One more than the steps to come, so 10 keyframes end at 10 of 11. On reaching its maximum a
    // QProgressDialog by default resets and hides itself, which is thus left to the caller.
    progress->setMaximum(steps + 1);
    progress->setValue(0);
}

void stepProgress(QProgressDialog* progress)
{
    if (!progress)
        return;
    progress->setValue(progress->value() + 1);
    // Lets the dialog repaint during the loop. Other pending events run here too, so slots may be
    // called while the element or object is half built.
    QCoreApplication::processEvents();
}

} // namespace

void RkKernelObjectDataDescr::createXMLFromObjectData(int index, RkKernelObjectData* object, QDomDocument& document,
                                                      QDomElement& objectElement, QProgressDialog* progress) const
{
    if (!object || object->getType() != m_type)
        return;

    objectElement.setAttribute(QStringLiteral("index"), QString::number(index));
    objectElement.setAttribute(QStringLiteral("anim"),
                               object->isAnimated() ? QStringLiteral("1") : QStringLiteral("0"));

    int keyframeCount = 0;
    for (const ParamDescr& descr : m_params)
        keyframeCount += int(object->getAnimationKeyframes(int(descr.index)).size());
    startProgress(progress, keyframeCount);

    // A parameter without keyframes still gets its empty element. The reader lower-cases tag names
    // before its lookup, so the keys of m_params must be lower-case to be found again.
    for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it) {
        QDomElement paramElement = document.createElement(it.key());
        for (const RkParamKeyframe& keyframe : object->getAnimationKeyframes(int(it.value().index))) {
            QDomElement keyframeElement = document.createElement(kKeyframeTag);
            keyframeElement.setAttribute(kFrameAttr, QString::number(keyframe.getFrame()));
            writeValue(document, keyframeElement, it.value().type, keyframe.getValue());
            paramElement.appendChild(keyframeElement);
            stepProgress(progress);
        }
        objectElement.appendChild(paramElement);
    }
}

// The new object is handed to the caller, who owns it. Missing attributes read as 0, giving index
// 0 and not animated.
RkKernelObjectData* RkKernelObjectDataDescr::createObjectDataFromXML(const QDomElement& objectElement, int& index,
                                                                     QProgressDialog* progress) const
{
    const QVector<ParamDescr::KeyframeType> notAnimated(qMax(m_paramCount, 0), ParamDescr::KeyframeNone);
    auto* object = new RkKernelObjectData(createKeyframeVector(), notAnimated, 0);
    index = objectElement.attribute(QStringLiteral("index")).toInt();
    object->setAnimated(objectElement.attribute(QStringLiteral("anim")).toInt() != 0);

    // Counts the children of unknown parameters too, which are skipped below, so this is an upper
    // bound for the progress steps.
    int grandchildren = 0;
    for (QDomElement child = objectElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        for (QDomElement inner = child.firstChildElement(); !inner.isNull(); inner = inner.nextSiblingElement())
            ++grandchildren;
    }
    startProgress(progress, grandchildren);

    for (QDomElement child = objectElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Unknown elements are passed over without an error. The index check keeps the accesses to
        // m_keyframes and m_keyframeTypes below within the object's parameter count.
        const auto found = m_params.constFind(child.tagName().toLower());
        if (found == m_params.constEnd() || found.value().index >= unsigned(object->m_paramCount))
            continue;
        const ParamDescr& descr = found.value();
        RkParamKeyframeList& list = object->m_keyframes[int(descr.index)];
        for (QDomElement keyframe = child.firstChildElement(); !keyframe.isNull();
             keyframe = keyframe.nextSiblingElement()) {
            const qint64 frame = keyframe.attribute(kFrameAttr).toLongLong();
            // A stored frame of -1 takes the place of the list's front entry instead of joining
            // it. If createKeyframeVector supplied one entry d, stored frames -1, 0, 10 turn [d]
            // into [-1, 0, 10]; without the -1, d stays in front. Whatever stands in front is
            // dropped, so the -1 keyframe belongs first in its element.
            if (frame == -1 && !list.empty())
                list.pop_front();
            list.push_back(RkParamKeyframe(frame, readValue(keyframe, descr.type)));
            stepProgress(progress);
        }
        object->m_keyframeTypes[int(descr.index)] = descr.keyframeType;
    }
    return object;
}

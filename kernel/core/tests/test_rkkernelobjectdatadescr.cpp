#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDomDocument>
#include <QFont>
#include <QPolygon>
#include <QPolygonF>
#include <QProgressDialog>

#include <memory>

namespace {

constexpr int kDescrType = 66610;

// The five default parameters and one of every encoded type.
RkKernelObjectDataDescr makeDescr()
{
    RkKernelObjectDataDescr descr(kDescrType, 14);
    descr.addDefaultParamsDescr();
    descr.addParamDescr(5, QStringLiteral("Count"), QMetaType::Int, ParamDescr::KeyframeHold);
    descr.addParamDescr(6, QStringLiteral("ratio"), QMetaType::Double, ParamDescr::KeyframeLinear);
    descr.addParamDescr(7, QStringLiteral("bytes"), QMetaType::QByteArray, ParamDescr::KeyframeNone);
    descr.addParamDescr(8, QStringLiteral("fpos"), QMetaType::QPointF, ParamDescr::KeyframeLinear);
    descr.addParamDescr(9, QStringLiteral("font"), QMetaType::QFont, ParamDescr::KeyframeNone);
    descr.addParamDescr(10, QStringLiteral("nodes"), QMetaType::QPolygon, ParamDescr::KeyframeLinear);
    descr.addParamDescr(11, QStringLiteral("fnodes"), QMetaType::QPolygonF, ParamDescr::KeyframeLinear);
    descr.addParamDescr(12, QStringLiteral("other"), QMetaType::QSize, ParamDescr::KeyframeNone);
    descr.addParamDescr(13, QStringLiteral("zeta"), QMetaType::Int, ParamDescr::KeyframeNone);
    return descr;
}

class Animated : public RkKernelObjectData
{
public:
    using RkKernelObjectData::RkKernelObjectData;
    using RkKernelObjectData::setAnimated;
    using RkKernelObjectData::setKeyframe;
};

QDomElement parse(QDomDocument& document, const QString& xml)
{
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}

TEST(RkKernelObjectDataDescr, DefaultParameters)
{
    RkKernelObjectDataDescr descr(kDescrType, 5);
    ASSERT_TRUE(descr.addDefaultParamsDescr());
    struct Row
    {
        const char* name;
        int index;
        QMetaType::Type type;
        ParamDescr::KeyframeType keyframeType;
    };
    const Row rows[] = {{"vis", 0, QMetaType::Bool, ParamDescr::KeyframeNone},
                        {"col", 1, QMetaType::QColor, ParamDescr::KeyframeNone},
                        {"dispv", 2, QMetaType::QString, ParamDescr::KeyframeNone},
                        {"pos", 3, QMetaType::QPoint, ParamDescr::KeyframeLinear},
                        {"hid", 4, QMetaType::Bool, ParamDescr::KeyframeNone}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParamDescr found;
        ASSERT_TRUE(descr.getParamDescr(QLatin1String(row.name), found));
        EXPECT_EQ(int(found.index), row.index);
        EXPECT_EQ(found.type, row.type);
        EXPECT_EQ(found.keyframeType, row.keyframeType);
        EXPECT_EQ(descr.getParamName(row.index), row.name);
    }
    EXPECT_FALSE(descr.addDefaultParamsDescr());
}

TEST(RkKernelObjectDataDescr, NamesAndIndexes)
{
    RkKernelObjectDataDescr descr(kDescrType, 7);
    descr.addDefaultParamsDescr();
    EXPECT_FALSE(descr.addParamDescr(3, QStringLiteral("len"), QMetaType::QPoint, ParamDescr::KeyframeLinear));
    EXPECT_FALSE(descr.addParamDescr(5, QStringLiteral("POS"), QMetaType::QPoint, ParamDescr::KeyframeLinear));
    EXPECT_TRUE(descr.addParamDescr(6, QStringLiteral("Len"), QMetaType::QPoint, ParamDescr::KeyframeLinear));

    EXPECT_EQ(descr.getParamIndex(QStringLiteral("Pos")), -1);
    EXPECT_EQ(descr.getParamIndex(QStringLiteral("pos")), 3);
    EXPECT_EQ(descr.getParamIndex(QStringLiteral("len")), 6);
    EXPECT_EQ(descr.getParamName(6), "len");
    EXPECT_EQ(descr.getParamName(5), "");
    EXPECT_EQ(descr.getParamName(-1), "");
    ParamDescr found;
    EXPECT_TRUE(descr.getParamDescr(QStringLiteral("LEN"), found));
    EXPECT_FALSE(descr.getParamDescr(QStringLiteral("width"), found));

    using K = ParamDescr::KeyframeType;
    EXPECT_EQ(descr.getKeyframeTypes(), QVector<K>({ParamDescr::KeyframeNone, ParamDescr::KeyframeNone,
                                                    ParamDescr::KeyframeNone, ParamDescr::KeyframeLinear,
                                                    ParamDescr::KeyframeNone, ParamDescr::KeyframeNone,
                                                    ParamDescr::KeyframeLinear}));
    const RkParamKeyframeVector vector = descr.createKeyframeVector();
    EXPECT_EQ(vector.getType(), kDescrType);
    EXPECT_EQ(vector.getSize(), 7);
}

TEST(RkKernelObjectDataDescr, ValuesInVectors)
{
    RkKernelObjectDataDescr descr(kDescrType, 5);
    descr.addDefaultParamsDescr();
    RkParamKeyframeVector vector = descr.createKeyframeVector();

    EXPECT_FALSE(descr.getValue(vector, QStringLiteral("pos")).isValid());
    EXPECT_TRUE(descr.setValue(vector, QStringLiteral("pos"), QPoint(1, 2)));
    EXPECT_EQ(vector[3].getFrame(), -1);
    EXPECT_EQ(descr.getValue(vector, QStringLiteral("Pos")).toPoint(), QPoint(1, 2));

    EXPECT_TRUE(descr.setKeyframe(vector, QStringLiteral("pos"), 12, QPoint(3, 4)));
    EXPECT_EQ(vector[3].getFrame(), 12);
    // A parameter that is not animated keeps frame -1.
    EXPECT_TRUE(descr.setKeyframe(vector, QStringLiteral("vis"), 12, true));
    EXPECT_EQ(vector[0].getFrame(), -1);

    struct Refusal
    {
        const char* name;
        QString param;
        QVariant value;
    };
    const Refusal refusals[] = {{"wrong type", QStringLiteral("pos"), QPointF(1, 2)},
                                {"not described", QStringLiteral("width"), 3},
                                {"invalid value", QStringLiteral("dispv"), QVariant()}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(descr.setValue(vector, r.param, r.value));
        EXPECT_FALSE(descr.setKeyframe(vector, r.param, 3, r.value));
    }

    RkKernelObjectDataDescr incomplete(kDescrType, 6);
    incomplete.addDefaultParamsDescr();
    RkParamKeyframeVector six = incomplete.createKeyframeVector();
    EXPECT_FALSE(incomplete.setValue(six, QStringLiteral("pos"), QPoint(1, 2)));

    RkParamKeyframeVector foreign(kDescrType + 1, 5);
    foreign[3] = RkParamKeyframe(-1, QPoint(5, 5));
    EXPECT_FALSE(descr.getValue(foreign, QStringLiteral("pos")).isValid());
    EXPECT_FALSE(descr.setValue(foreign, QStringLiteral("pos"), QPoint(1, 2)));

    EXPECT_TRUE(descr.getAnimation(nullptr, QStringLiteral("pos")).empty());
}

// Every encoding, written and read back.
TEST(RkKernelObjectDataDescr, XmlRoundTrip)
{
    const RkKernelObjectDataDescr descr = makeDescr();
    RkParamKeyframeVector values = descr.createKeyframeVector();
    QFont font(QStringLiteral("Sans"), 13);
    font.setBold(true);
    const QByteArray bytes("\x80\x01\xff", 3);
    descr.setValue(values, QStringLiteral("vis"), true);
    descr.setValue(values, QStringLiteral("col"), QColor(10, 20, 30, 128));
    descr.setValue(values, QStringLiteral("dispv"), QStringLiteral("Länge <1>"));
    descr.setValue(values, QStringLiteral("pos"), QPoint(-1, -2));
    descr.setValue(values, QStringLiteral("hid"), false);
    descr.setValue(values, QStringLiteral("count"), 42);
    descr.setValue(values, QStringLiteral("ratio"), 0.1);
    descr.setValue(values, QStringLiteral("bytes"), bytes);
    descr.setValue(values, QStringLiteral("fpos"), QPointF(1.6, -2.4));
    descr.setValue(values, QStringLiteral("font"), font);
    descr.setValue(values, QStringLiteral("nodes"), QVariant::fromValue(QPolygon(QVector<QPoint>{QPoint(1, 2), QPoint(-3, 4)})));
    descr.setValue(values, QStringLiteral("fnodes"), QVariant::fromValue(QPolygonF(QVector<QPointF>{QPointF(0.4, 0.6)})));
    descr.setValue(values, QStringLiteral("other"), QSize(3, 4));
    descr.setValue(values, QStringLiteral("zeta"), 7);
    Animated object(values, descr.getKeyframeTypes(), 0);
    object.setAnimated(true);
    object.setKeyframe(3, RkParamKeyframe(25, QPoint(300, 400)));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Object"));
    descr.createXMLFromObjectData(4, &object, document, element, nullptr);

    EXPECT_EQ(element.attribute("index"), "4");
    EXPECT_EQ(element.attribute("anim"), "1");
    QStringList order;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        order << child.tagName();
    EXPECT_EQ(order, QStringList({"bytes", "col", "count", "dispv", "fnodes", "font", "fpos", "hid", "nodes", "other",
                                  "pos", "ratio", "vis", "zeta"}));

    const QDomElement pos = element.firstChildElement("pos");
    const QDomElement defaultPos = pos.firstChildElement("KF");
    EXPECT_EQ(defaultPos.attribute("F"), "-1");
    EXPECT_EQ(defaultPos.attribute("V"), "4294901759");
    EXPECT_EQ(defaultPos.nextSiblingElement("KF").attribute("F"), "25");
    EXPECT_EQ(element.firstChildElement("col").firstChildElement("KF").attribute("V"),
              QString::number(quint32(qRgb(10, 20, 30))));
    EXPECT_EQ(element.firstChildElement("vis").firstChildElement("KF").attribute("V"), "1");
    QStringList chr;
    for (QDomElement b = element.firstChildElement("bytes").firstChildElement("KF").firstChildElement("B"); !b.isNull();
         b = b.nextSiblingElement("B"))
        chr << b.attribute("CHR");
    EXPECT_EQ(chr, QStringList({"-128", "1", "-1"}));
    EXPECT_FALSE(element.firstChildElement("other").firstChildElement("KF").hasAttribute("V"));

    int index = -1;
    std::unique_ptr<RkKernelObjectData> read(descr.createObjectDataFromXML(element, index, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(read->isAnimated());
    EXPECT_EQ(read->getType(), kDescrType);
    EXPECT_EQ(read->getUserId(), 0);
    const RkParamKeyframeVector back = read->getDefaultKeyframes();
    EXPECT_EQ(descr.getValue(back, "vis").toBool(), true);
    EXPECT_EQ(descr.getValue(back, "col").value<QColor>(), QColor(10, 20, 30));
    EXPECT_EQ(descr.getValue(back, "dispv").toString(), QStringLiteral("Länge <1>"));
    EXPECT_EQ(descr.getValue(back, "pos").toPoint(), QPoint(-1, -2));
    EXPECT_EQ(descr.getValue(back, "hid").toBool(), false);
    EXPECT_EQ(descr.getValue(back, "count").toInt(), 42);
    EXPECT_DOUBLE_EQ(descr.getValue(back, "ratio").toDouble(), 0.1);
    EXPECT_EQ(descr.getValue(back, "bytes").toByteArray(), bytes);
    EXPECT_EQ(descr.getValue(back, "fpos").toPointF(), QPointF(2, -2));
    EXPECT_EQ(descr.getValue(back, "font").value<QFont>().toString(), font.toString());
    EXPECT_EQ(descr.getValue(back, "nodes").value<QPolygon>(), QPolygon(QVector<QPoint>{QPoint(1, 2), QPoint(-3, 4)}));
    EXPECT_EQ(descr.getValue(back, "fnodes").value<QPolygonF>(), QPolygonF(QVector<QPointF>{QPointF(0, 1)}));
    EXPECT_FALSE(descr.getValue(back, "other").isValid());
    EXPECT_EQ(read->getKeyframe(3, 25).getValue().toPoint(), QPoint(300, 400));
    EXPECT_EQ(read->getAnimationKeyframes(3).size(), 2u);
    EXPECT_EQ(read->getAnimationKeyframes(5).size(), 1u);
}

TEST(RkKernelObjectDataDescr, ObjectsOfAnotherTypeAreNotWritten)
{
    const RkKernelObjectDataDescr descr = makeDescr();
    RkParamKeyframeVector values(kDescrType + 1, 14);
    Animated object(values, QVector<ParamDescr::KeyframeType>(14, ParamDescr::KeyframeNone), 0);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Object"));
    descr.createXMLFromObjectData(1, &object, document, element, nullptr);
    EXPECT_FALSE(element.hasAttributes());
    EXPECT_FALSE(element.hasChildNodes());
}

TEST(RkKernelObjectDataDescr, ReadingSkipsUnknownAndToleratesMalformedElements)
{
    const RkKernelObjectDataDescr descr = makeDescr();
    QDomDocument document;
    const QDomElement element = parse(document, QStringLiteral(
        "<Object index='x' anim='2'>"
        "<unknown><KF F='-1' V='1'/></unknown>"
        "<POS><KF F='-1' V='65537'/><KF F='8' V='junk'/></POS>"
        "<count><KF F='-1' V='12abc'/></count>"
        "<nodes><KF F='-1'/></nodes>"
        "<dispv><KF F='-1'/></dispv>"
        "</Object>"));
    int index = -1;
    std::unique_ptr<RkKernelObjectData> read(descr.createObjectDataFromXML(element, index, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(read->isAnimated());

    const RkParamKeyframeVector back = read->getDefaultKeyframes();
    EXPECT_EQ(descr.getValue(back, "pos").toPoint(), QPoint(1, 1));
    EXPECT_EQ(read->getKeyframe(3, 8).getValue().toPoint(), QPoint(0, 0));
    EXPECT_EQ(descr.getValue(back, "count").toInt(), 0);
    EXPECT_TRUE(descr.getValue(back, "nodes").value<QPolygon>().isEmpty());
    EXPECT_EQ(descr.getValue(back, "dispv").toString(), QString());
    // Described parameters without an element keep a default without value and stay unanimated.
    EXPECT_FALSE(descr.getValue(back, "vis").isValid());
    EXPECT_FALSE(read->isAnimationEmpty(0));
    EXPECT_EQ(read->getAnimationKeyframes(0).size(), 1u);
    // Parameters read from the element take the described keyframe type.
    EXPECT_FALSE(read->isAnimationEmpty(3));
    EXPECT_TRUE(read->isAnimationEmpty(5));

    // The same object without the unknown element reads the same.
    QDomDocument plainDocument;
    const QDomElement plain = parse(plainDocument, QStringLiteral(
        "<Object index='x' anim='2'><POS><KF F='-1' V='65537'/><KF F='8' V='junk'/></POS></Object>"));
    std::unique_ptr<RkKernelObjectData> plainRead(descr.createObjectDataFromXML(plain, index, nullptr));
    EXPECT_EQ(plainRead->getKeyframedFrames(), read->getKeyframedFrames());
    EXPECT_EQ(plainRead->getDefaultKeyframes()[3].getValue(), back[3].getValue());
}

TEST(RkKernelObjectDataDescr, ProgressCountsKeyframes)
{
    const RkKernelObjectDataDescr descr = makeDescr();
    Animated object(descr.createKeyframeVector(), descr.getKeyframeTypes(), 0);
    object.setAnimated(true);
    object.setKeyframe(3, RkParamKeyframe(4, QPoint(1, 1)));
    object.setKeyframe(3, RkParamKeyframe(9, QPoint(2, 2)));

    QProgressDialog progress;
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Object"));
    descr.createXMLFromObjectData(0, &object, document, element, &progress);
    // 14 defaults and two animation keyframes, plus one.
    EXPECT_EQ(progress.minimum(), 0);
    EXPECT_EQ(progress.maximum(), 17);
    EXPECT_EQ(progress.value(), 16);

    int index = 0;
    QProgressDialog readProgress;
    std::unique_ptr<RkKernelObjectData> read(descr.createObjectDataFromXML(element, index, &readProgress));
    EXPECT_EQ(readProgress.maximum(), 17);
    EXPECT_EQ(readProgress.value(), 16);
}

} // namespace

#include "pngcrc.h"
#include "rkappsettings.h"
#include "settingstestenv.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QBitArray>
#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QFile>
#include <QPointer>
#include <QPolygon>
#include <QPolygonF>
#include <QTimeZone>

using namespace settingstest;

namespace {

// A stored picture whose PNG header claims 20000 x 20000 pixels, its chunk checksum intact.
QByteArray hugePictureProfile()
{
    QByteArray stream;
    QDataStream out(&stream, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << QVariant(QImage(1, 1, QImage::Format_Mono));
    const int header = stream.indexOf("IHDR");
    QDataStream patch(&stream, QIODevice::ReadWrite);
    patch.device()->seek(header + 4);
    patch << quint32(20000) << quint32(20000);
    patch.device()->seek(header + 17);
    patch << pngCrc32(stream.mid(header, 17));
    QByteArray text = "[ver.2.1]\nP=@Variant(";
    for (const char b : stream)
        text += "\\x" + QByteArray::number(quint8(b), 16);
    return text + ")\n";
}

struct DamagedCase
{
    const char* name;
    QByteArray file;
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredVariantCounts : public ::testing::TestWithParam<DamagedCase>
{
protected:
    void TearDown() override { RkAppSettings::setProfile(nullptr); }
};

// A stored value claiming more elements than its bytes hold is set aside with its line before Qt
// reads it: a polygon claiming billions of points made Qt's reader run for minutes and take
// gigabytes. The rest of the profile is taken, and the file as it was is kept beside it.
TEST_P(StoredVariantCounts, LineIsSetAsideBeforeQtReadsIt)
{
    const DamagedCase& c = GetParam();
    QSettings* kept = makeProfile(QStringLiteral("kept"), {{QStringLiteral("ver.2.1/Kept"), QStringLiteral("yes")}});
    RkAppSettings::setProfile(kept);
    const QString path = tempPath() + QStringLiteral("/overclaim-%1.ini").arg(QLatin1String(c.name));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
    }
    StatusRecorder recorder(RkAppStatus::Error);
    QPointer<QSettings> taken = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(taken);

    EXPECT_EQ(RkAppSettings::getProfile(), taken.data());
    const QList<RkAppStatus> logged = StatusRecorder::fromSource(QStringLiteral("RkAppSettings::setProfile"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().getMessage().startsWith(QStringLiteral("The settings profile %1 is damaged (").arg(path)))
        << logged.first().getMessage().toStdString();
    QFile copy(path + QStringLiteral(".damaged"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), c.file);
    // Every value left is read without Qt reaching the claimed counts, and so is the file.
    for (const QString& key : RkAppSettings::allKeys())
        RkAppSettings::value(key);
    QSettings reader(path, QSettings::IniFormat);
    for (const QString& key : reader.allKeys())
        reader.value(key);
}

INSTANTIATE_TEST_SUITE_P(
    RkAppSettings, StoredVariantCounts,
    ::testing::Values(
        // Found by the settings_profile fuzz target: a polygon of 0xb7b7b7b7 points.
        DamagedCase{"polygon_found_by_fuzzing",
                    QByteArray::fromBase64("cz1AVmFyaWFudChcMAAAt7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e"
                                           "3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7e3t7cLMGlhKQ==")},
        // Found by fuzzing: a list claiming 151 million entries in a line that starts behind a
        // carriage return, which ends a line for Qt but not for a text-mode read of the file.
        DamagedCase{"list_behind_a_carriage_return",
                    QByteArray::fromBase64("W3Vh////////////////////////////////////////AABzPUD///8NVmFyaWFudCgAAAAIAAAAAQAAAAEAAABceAgA////"
                                           "//////////////////////////////////8AAHM9QFZhcmlhbnQoAAAACAAAAAEAAAABAAAAXAkJCQkJCQkJXP//////////"
                                           "/////////////////////////////////////wAAcz1AVmFyaWFudCgAAAAIAAAAAQAAAAEAAABcCQkJCQkJCQlc////////"
                                           "//9ceDEpCgAK")},
        // Found by fuzzing: a map key with an odd byte count, which Qt skips without taking its
        // bytes, so it reads those bytes as a polygon of 0x49463839 points.
        DamagedCase{"polygon_behind_an_odd_length_key",
                    QByteArray::fromBase64("ZXlzPUBWYXJpYW50KAAAAAgAAAABAAAAAQAAAEdJRjg5YQAAAAABAAB0AAAAAAAAAAAAAAAAKQo=")},
        // Found by fuzzing: a byte-array list claiming 184 million entries.
        DamagedCase{"byte_array_list_found_by_fuzzing", QByteArray::fromBase64("MQtzPUBWYXJpYW50KFwAAAAAMQsAAAAAGQAAAAAAAAAAAAAAAAAAAAD///////+3t7e3t7e3aWEp")},
        DamagedCase{"polygon_inside_a_list",
                    "[ver.2.1]\nL=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\xb7\\0\\xff\\xff\\xff)\n"},
        DamagedCase{"string_list_second_in_a_value_list",
                    "[ver.2.1]\nL=1, \"@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\"\n"},
        DamagedCase{"map_across_a_quoted_line_break",
                    "[ver.2.1]\nM=\"@Variant(\\0\\0\\0\\b\\0\\0\n\\0\\x1)\"\n"},
        DamagedCase{"byte_array_in_a_date_time_value", "[ver.2.1]\nD=@DateTime(\\0\\0\\0\\f\\0\\0\\x1\\0\\0)\n"},
        // Qt reads a container inside a value after a damaged map key in full.
        DamagedCase{"list_in_a_list_behind_an_odd_length_key",
                    "[ver.2.1]\nM=@Variant(\\0\\0\\0\\b\\0\\0\\0\\x1\\0\\0\\0\\x1\\0\\0\\0\\t\\0\\0\\0\\x1"
                    "\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"},
        // Qt drops the spaces behind a closing quote, so the two parts form one stored polygon.
        DamagedCase{"polygon_split_by_a_quote_and_spaces",
                    "[ver.2.1]\nP=\"@Var\"  iant(\\0\\0\\0G\\x10\\0\\0\\0)\n"},
        // Behind a UTF-8 byte-order mark Qt decodes plain bytes as UTF-8: the two-byte characters
        // shrink the byte array, and what follows it is a polygon, not a text with an odd count.
        DamagedCase{"polygon_behind_utf8_characters",
                    QByteArray("\xef\xbb\xbf\n[ver.2.1]\nL=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x2\\0\\0\\0\\f\\0\\0\\0\\x4"
                               "\xc3\xbf\xc3\xbf\\0\\0\\0\\0\\0G\\x10\\x1\\0\\0)\n")},
        // Types the program never stores are refused: a region, a type named in the stream, and
        // an id Qt does not know ahead of a list Qt would read on to.
        DamagedCase{"region", "[ver.2.1]\nR=@Variant(\\0\\0\\0H\\0\\0\\0\\0)\n"},
        DamagedCase{"brush_named_in_the_stream",
                    "[ver.2.1]\nB=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\aQBrush\\0\\0)\n"},
        DamagedCase{"unknown_type_in_a_list",
                    "[ver.2.1]\nL=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x2\\0\\0\\0\\x63\\xff\\xff\\xff\\xff"
                    "\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"},
        DamagedCase{"picture_claiming_400_million_pixels", hugePictureProfile()}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The stored types the program writes, in and out of containers, pass the screen and read back.
TEST(StoredVariantCountsHeld, WellFormedContainersAreRead)
{
    const QPolygonF outline(QVector<QPointF>{QPointF(0.5, 1.5), QPointF(2.0, -3.25), QPointF(4.0, 4.0)});
    const QPolygon corners(QVector<QPoint>{QPoint(1, 2), QPoint(3, 4)});
    const QVariantList mixed{QVariant(corners), QStringLiteral("text"), QStringList{"a", "b"}, QByteArray("\0\x01", 2)};
    const QDateTime zoned(QDate(2026, 3, 29), QTime(1, 30), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    const QDateTime offset(QDate(2026, 3, 29), QTime(1, 30), QTimeZone(5400));
    const QVariantMap named{{QStringLiteral("outline"), QVariant(outline)},
                            {QStringLiteral("bits"), QBitArray(11, true)},
                            {QStringLiteral("colours"), QVariantList{QColor(Qt::darkCyan), QColor::fromHsv(10, 20, 30)}},
                            {QStringLiteral("when"), QVariantList{QDate(2026, 3, 29), QTime(1, 30), 1.5f, zoned}}};
    QSettings* profile = makeProfile(QStringLiteral("containers"), {{QStringLiteral("ver.2.1/Outline"), outline},
                                                                     {QStringLiteral("ver.2.1/Mixed"), mixed},
                                                                     {QStringLiteral("ver.2.1/Named"), named},
                                                                     {QStringLiteral("ver.2.1/Zoned"), zoned},
                                                                     {QStringLiteral("ver.2.1/Offset"), offset},
                                                                     {QStringLiteral("ver.2.1/Names"), QStringList{"x", "y, z"}}});
    RkAppSettings::setProfile(profile);
    ASSERT_EQ(RkAppSettings::getProfile(), profile);

    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Outline")).value<QPolygonF>(), outline);
    const QVariantList mixedRead = RkAppSettings::value(QStringLiteral("Mixed")).toList();
    ASSERT_EQ(mixedRead.size(), mixed.size());
    EXPECT_EQ(mixedRead.at(0).value<QPolygon>(), corners);
    EXPECT_EQ(mixedRead.mid(1), mixed.mid(1));
    const QVariantMap namedRead = RkAppSettings::value(QStringLiteral("Named")).toMap();
    EXPECT_EQ(namedRead.value(QStringLiteral("outline")).value<QPolygonF>(), outline);
    EXPECT_EQ(namedRead.value(QStringLiteral("bits")).toBitArray(), QBitArray(11, true));
    EXPECT_EQ(namedRead.value(QStringLiteral("colours")), named.value(QStringLiteral("colours")));
    EXPECT_EQ(namedRead.value(QStringLiteral("when")), named.value(QStringLiteral("when")));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Zoned")).toDateTime(), zoned);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Offset")).toDateTime(), offset);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Names")).toStringList(), QStringList({"x", "y, z"}));
    RkAppSettings::setProfile(nullptr);
}

// A carriage return ends a line where Qt reads the file, so the bytes behind it are no stored value
// for Qt's reader. Such bytes are written by no settings writer, though: the store sets that line
// aside as damaged and takes the rest.
TEST(StoredVariantCountsHeld, CarriageReturnEndsTheStoredValue)
{
    const QString path = tempPath() + QStringLiteral("/carriage-return.ini");
    const QByteArray text("[ver.2.1]\nS=@Variant(\r\0\0\0G\xb7\xb7\xb7\xb7)\nT=1\n", 36);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    {
        QSettings reader(path, QSettings::IniFormat);
        EXPECT_EQ(reader.value(QStringLiteral("ver.2.1/S")).toString(), QStringLiteral("@Variant("));
        EXPECT_EQ(reader.value(QStringLiteral("ver.2.1/T")).toInt(), 1);
    }
    auto* profile = new QSettings(path, QSettings::IniFormat);
    RkAppSettings::setProfile(profile);
    EXPECT_EQ(RkAppSettings::getProfile(), profile);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("T")).toInt(), 1);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("S")).toString(), QStringLiteral("@Variant("));
    RkAppSettings::setProfile(nullptr);
}

} // namespace

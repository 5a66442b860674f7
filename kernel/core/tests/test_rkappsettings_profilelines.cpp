// A hand-edited profile file on disk, taken up through the settings store: a line that cannot be
// read is set aside and named, every other line keeps its value, and text typed in UTF-8 reads as
// typed and goes back to the file in the escaped ASCII that Qt's INI writer writes.
#include "rkappsettings.h"
#include "settingstestenv.h"
#include "statusrecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRect>

using namespace settingstest;

namespace {

const QString kSource = QStringLiteral("RkAppSettings::setProfile");
constexpr int kProfileLines = 56;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(const QString& name, const QByteArray& text)
{
    const QString path = tempPath() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return QString();
    return path;
}

bool isAscii(const QByteArray& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A profile of 56 lines as the program writes it: the version group, then Line02 to Line56.
QList<QByteArray> soundLines()
{
    QList<QByteArray> lines{"[ver.2.1]"};
    for (int number = 2; number <= kProfileLines; ++number)
        lines.append("Line" + QByteArray::number(number).rightJustified(2, '0') + "=value " + QByteArray::number(number));
    return lines;
}

QString lineKey(int number)
{
    return QStringLiteral("Line%1").arg(number, 2, 10, QLatin1Char('0'));
}

class ProfileLines : public ::testing::Test
{
protected:
    void TearDown() override { RkAppSettings::setProfile(nullptr); }

    // Installs the file through the store; what it logged.
    QList<RkAppStatus> install(const QString& path)
    {
        StatusRecorder recorder(RkAppStatus::Error);
        m_profile = new QSettings(path, QSettings::IniFormat);
        RkAppSettings::setProfile(m_profile);
        return StatusRecorder::fromSource(kSource);
    }

    QPointer<QSettings> m_profile;
};

struct DamagedLine
{
    const char* name;
    int number;           // the damaged line; it replaces that line of the sound profile
    QByteArray text;
    int lastSetAside;     // the last line that goes with it
    const char* reason;
};

void PrintTo(const DamagedLine& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedLines : public ProfileLines, public ::testing::WithParamInterface<DamagedLine>
{
};

TEST_P(DamagedLines, OnlyTheLineThatCannotBeReadIsSetAsideAndNamed)
{
    const DamagedLine& param = GetParam();
    QList<QByteArray> lines = soundLines();
    lines[param.number - 1] = param.text;
    const QByteArray text = lines.join('\n') + '\n';
    const QString path = writeFile(QStringLiteral("%1.ini").arg(QLatin1String(param.name)), text);
    ASSERT_FALSE(path.isEmpty());

    const QList<RkAppStatus> logged = install(path);

    ASSERT_FALSE(m_profile.isNull()) << "the profile was refused whole";
    ASSERT_EQ(RkAppSettings::getProfile(), m_profile.data());
    for (int number = 2; number <= kProfileLines; ++number) {
        const QVariant value = RkAppSettings::value(lineKey(number));
        if (number >= param.number && number <= param.lastSetAside)
            EXPECT_FALSE(value.isValid()) << "line " << number << " read as " << value.toString().toStdString();
        else
            EXPECT_EQ(value.toString(), QStringLiteral("value %1").arg(number)) << "line " << number;
    }
    const QString names = param.number == param.lastSetAside
                        ? QStringLiteral("line %1 was").arg(param.number)
                        : QStringLiteral("lines %1 to %2 were").arg(param.number).arg(param.lastSetAside);
    const QString copy = path + QStringLiteral(".damaged");
    const QString told = QStringLiteral("The settings profile %1 is damaged (%2); %3 set aside and the other settings "
                                        "are in use. The file as it was is kept as %4.")
                             .arg(path, QLatin1String(param.reason), names, copy);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first().getMessage(), told);
    EXPECT_EQ(logged.first().getCategory(), RkAppStatus::Error);
    EXPECT_TRUE(logged.first().getPreferredDestination() & RkAppStatus::DestMessageBox);
    EXPECT_EQ(bytesOf(copy), text) << "the copy is not the file as it was";
    EXPECT_EQ(QFile(copy).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // The file holds the rest as it was, which a plain reader of today takes too.
    EXPECT_FALSE(bytesOf(path).split('\n').contains(param.text));
    QSettings reader(path, QSettings::IniFormat);
    reader.beginGroup(QStringLiteral("ver.2.1"));
    for (const int number : {2, param.number - 1, param.lastSetAside + 1}) {
        if (number <= kProfileLines) {
            EXPECT_EQ(reader.value(lineKey(number)).toString(), QStringLiteral("value %1").arg(number)) << number;
        }
    }
}

const DamagedLine kDamagedLines[] = {
    {"Latin1ByteInTheStatusBarText", 20, "Line20=Gr\xfc\xdf Gott", 20, "byte 0xfc in line 20"},
    {"ControlBytes", 7, QByteArray("Line07=ab\0cd", 12), 7, "byte 0x00 in line 7"},
    // Qt carries an open quote over every line that follows.
    {"TornLineWithAnOpenQuote", 30, "Line30=\"cut in the midd", 30, "an open quote in line 30"},
    // A backslash at the end hides the line end from Qt, which joins the next line to the value.
    {"TornLineInAnEscape", 41, "Line41=C:\\temp\\", 41, "a backslash at the end of line 41"},
    {"TornLineWithoutItsValue", 12, "Line1", 12, "no key and value in line 12"},
    {"SwitchThatIsNone", 33, "ST_ShowImage=tzue", 33, "ST_ShowImage=tzue in line 33 is no switch"},
    {"StoredListClaimingBillions", 44, "Line44=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)", 44,
     "a stored value in line 44 that cannot be read"},
    // The settings below a cut group name belong to no known group; the next group ends them.
    {"TornGroupName", 50, "[Tools", kProfileLines, "a group name without its end in line 50"},
};

INSTANTIATE_TEST_SUITE_P(Lines, DamagedLines, ::testing::ValuesIn(kDamagedLines),
                         [](const ::testing::TestParamInfo<DamagedLine>& info) { return std::string(info.param.name); });

TEST_F(ProfileLines, EveryDamagedLineIsNamedAndACopyNeverReplacesAnother)
{
    QList<QByteArray> lines = soundLines();
    lines[4] = "Line05=\x80";
    lines[9] = "Line10=\"open";
    lines[10] = "Line11=\xe9t\xe9";
    const QByteArray text = lines.join("\r\n") + "\r\n";
    const QString path = writeFile(QStringLiteral("several.ini"), text);
    const QByteArray earlier = "an earlier copy the user kept";
    ASSERT_FALSE(writeFile(QStringLiteral("several.ini.damaged"), earlier).isEmpty());

    const QList<RkAppStatus> logged = install(path);

    ASSERT_FALSE(m_profile.isNull()) << "the profile was refused whole";
    ASSERT_EQ(RkAppSettings::getProfile(), m_profile.data());
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Line04")).toString(), "value 4");
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Line12")).toString(), "value 12");
    EXPECT_FALSE(RkAppSettings::value(QStringLiteral("Line10")).isValid());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().getMessage().contains(
        QStringLiteral("(byte 0x80 in line 5; an open quote in line 10; byte 0xe9 in line 11); lines 5, 10 and 11 "
                       "were set aside")))
        << logged.first().getMessage().toStdString();
    EXPECT_EQ(bytesOf(path + QStringLiteral(".damaged")), earlier);
    EXPECT_EQ(bytesOf(path + QStringLiteral(".damaged.2")), text);
    EXPECT_TRUE(logged.first().getMessage().endsWith(path + QStringLiteral(".damaged.2.")));
}

struct TypedText
{
    const char* name;
    QByteArray prefix;  // before the version group
    QByteArray bytes;   // what @ByteArray(\xc3\xa9t\xc3\xa9) reads as
};

void PrintTo(const TypedText& c, std::ostream* os)
{
    *os << c.name;
}

class HandTypedUtf8 : public ProfileLines, public ::testing::WithParamInterface<TypedText>
{
};

TEST_P(HandTypedUtf8, ReadsAsTypedAndIsWrittenBackInEscapedAscii)
{
    const QByteArray text = GetParam().prefix +
                            "[ver.2.1]\n"
                            "Name=J\xc3\xbcrgen\n"
                            "City=K\xc3\xb6ln 1a\n"
                            "Greek=\xce\xb1\xce\xb2\xce\xb3\n"
                            "Smile=\xf0\x9f\x99\x82 ok\n"
                            "K\xc3\xa4se=Gouda\n"
                            "Quoted=\"Stra\xc3\x9f" "e, Platz\"\n"
                            "HexAfter=\xc3\xa9" "cafe\n"
                            "Bytes=@ByteArray(\xc3\xa9t\xc3\xa9)\n"
                            "[Werkst\xc3\xa4tten]\n"
                            "Raum=B\xc3\xbcro\n";
    const QString path = writeFile(QStringLiteral("typed-%1.ini").arg(QLatin1String(GetParam().name)), text);

    const QList<RkAppStatus> logged = install(path);

    ASSERT_FALSE(m_profile.isNull()) << "the profile was refused whole";
    ASSERT_EQ(RkAppSettings::getProfile(), m_profile.data());
    EXPECT_TRUE(logged.isEmpty()) << logged.first().getMessage().toStdString();
    const auto expectTyped = [](const QString& key, const QVariant& expected) {
        const QVariant read = RkAppSettings::value(key);
        EXPECT_EQ(read, expected) << key.toStdString() << " read as " << read.toString().toStdString();
    };
    expectTyped(QStringLiteral("Name"), QStringLiteral("Jürgen"));
    expectTyped(QStringLiteral("City"), QStringLiteral("Köln 1a"));
    expectTyped(QStringLiteral("Greek"), QStringLiteral("αβγ"));
    expectTyped(QStringLiteral("Smile"), QStringLiteral("🙂 ok"));
    expectTyped(QStringLiteral("Käse"), QStringLiteral("Gouda"));
    expectTyped(QStringLiteral("Quoted"), QStringLiteral("Straße, Platz"));
    expectTyped(QStringLiteral("HexAfter"), QStringLiteral("écafe"));
    // A byte array reads as it did: byte for byte, or as UTF-8 where the file says it is.
    expectTyped(QStringLiteral("Bytes"), GetParam().bytes);
    {
        QSettings reader(path, QSettings::IniFormat);
        EXPECT_EQ(reader.value(QStringLiteral("Werkstätten/Raum")).toString(), QStringLiteral("Büro"));
    }

    // The program writes, and the file is what Qt's writer makes of it: pure ASCII with escapes,
    // which a reader of today without any codec takes for the same text.
    RkAppSettings::setValue(QStringLiteral("Written"), QStringLiteral("Grüße"));
    RkAppSettings::sync();
    const QByteArray written = bytesOf(path);
    EXPECT_TRUE(isAscii(written)) << written.toStdString();
    EXPECT_TRUE(written.contains("Name=J\\xfcrgen")) << written.toStdString();
    const QString copy = tempPath() + QStringLiteral("/read-back-%1.ini").arg(QLatin1String(GetParam().name));
    ASSERT_TRUE(QFile::copy(path, copy));
    QSettings reader(copy, QSettings::IniFormat);
    reader.beginGroup(QStringLiteral("ver.2.1"));
    EXPECT_EQ(reader.value(QStringLiteral("Name")).toString(), QStringLiteral("Jürgen"));
    EXPECT_EQ(reader.value(QStringLiteral("Smile")).toString(), QStringLiteral("🙂 ok"));
    EXPECT_EQ(reader.value(QStringLiteral("Käse")).toString(), QStringLiteral("Gouda"));
    EXPECT_EQ(reader.value(QStringLiteral("HexAfter")).toString(), QStringLiteral("écafe"));
    EXPECT_EQ(reader.value(QStringLiteral("Written")).toString(), QStringLiteral("Grüße"));
    reader.endGroup();
    EXPECT_EQ(reader.value(QStringLiteral("Werkstätten/Raum")).toString(), QStringLiteral("Büro"));
    // Nothing was damaged, so no copy was made.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
}

INSTANTIATE_TEST_SUITE_P(Texts, HandTypedUtf8,
                         ::testing::Values(TypedText{"Plain", "", "\xc3\xa9t\xc3\xa9"},
                                           // Qt reads a file with the mark as UTF-8 and wrote it back so.
                                           TypedText{"WithByteOrderMark", "\xef\xbb\xbf", "\xe9t\xe9"}),
                         [](const ::testing::TestParamInfo<TypedText>& info) { return std::string(info.param.name); });

// What the program writes passes the screen byte for byte.
TEST_F(ProfileLines, TheProgramsOwnProfileIsTakenAsItIs)
{
    const QString path = tempPath() + QStringLiteral("/own.ini");
    {
        QSettings writer(path, QSettings::IniFormat);
        writer.setValue(QStringLiteral("ver.2.1/Name"), QStringLiteral("Jürgen \"Jo\" 1a; b=c, d\\e\t日本 🙂"));
        writer.setValue(QStringLiteral("ver.2.1/List"), QStringList{QStringLiteral("ä"), QStringLiteral("b, c")});
        writer.setValue(QStringLiteral("ver.2.1/Rect"), QRect(1, 2, 3, 4));
        writer.setValue(QStringLiteral("ver.2.1/Bytes"), QByteArray("\x00\xff\n\"", 4));
        writer.setValue(QStringLiteral("ver.2.1/Grüße/Wert"), 7);
    }
    const QByteArray before = bytesOf(path);
    ASSERT_TRUE(isAscii(before));

    const QList<RkAppStatus> logged = install(path);

    ASSERT_FALSE(m_profile.isNull()) << "the profile was refused whole";
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Name")).toString(),
              QStringLiteral("Jürgen \"Jo\" 1a; b=c, d\\e\t日本 🙂"));
    RkAppSettings::beginGroup(QStringLiteral("Grüße"));
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("Wert")).toInt(), 7);
    RkAppSettings::endGroup();
}

} // namespace

#include "profiledamage.h"

#include <QList>

#include <limits>

namespace {

enum class Kind { Bool, Integer };

// Settings of the version group that the program reads as numbers or switches; a value of
// another type is damage, not a choice. Bounds are those of the type the program converts to.
struct TypedSetting
{
    const char* key;
    Kind kind;
    qint64 minimum;
    qint64 maximum;
};

constexpr qint64 kIntMin = std::numeric_limits<qint32>::min();
constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();
constexpr qint64 kUnsignedMax = std::numeric_limits<quint32>::max();

const TypedSetting kTypedSettings[] = {
    {"ST_AutoSave", Kind::Integer, kIntMin, kIntMax},    {"ST_RevDuration", Kind::Integer, kIntMin, kIntMax},
    {"ST_VidBitrate", Kind::Integer, 0, kUnsignedMax},   {"ST_GridSize", Kind::Integer, kIntMin, kIntMax},
    {"ScalingFactor", Kind::Integer, kIntMin, kIntMax},  {"CameraCooling", Kind::Integer, kIntMin, kIntMax},
    {"ST_ShowImage", Kind::Bool, 0, 0},                  {"ST_16BitColor", Kind::Bool, 0, 0},
    {"ServiceMode", Kind::Bool, 0, 0},
};

// The length of the UTF-8 sequence at `at`, 0 when it is none (a hand-edited profile may hold
// UTF-8; Qt itself writes only escaped ASCII).
int utf8Length(const QByteArray& text, int at)
{
    const auto byte = [&](int i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    const int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u)
            return 0;
    }
    return length;
}

// The first byte no writer of a profile writes: a control character other than a tab or a line
// end, DEL, or bytes that are no UTF-8. -1 when there is none.
int firstForeignByte(const QByteArray& text)
{
    for (int i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
                return i;
            ++i;
            continue;
        }
        const int length = utf8Length(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

bool holdsItsType(const TypedSetting& setting, const QByteArray& value)
{
    if (setting.kind == Kind::Bool)
        return value == "true" || value == "false" || value == "1" || value == "0";
    bool ok = false;
    const qint64 number = value.toLongLong(&ok, 10);
    return ok && number >= setting.minimum && number <= setting.maximum;
}

} // namespace

QString profileDamage(const QByteArray& iniText)
{
    const int foreign = firstForeignByte(iniText);
    if (foreign >= 0)
        return QStringLiteral("byte 0x%1 in line %2")
            .arg(static_cast<unsigned char>(iniText[foreign]), 2, 16, QLatin1Char('0'))
            .arg(iniText.left(foreign).count('\n') + 1);
    const QList<QByteArray> lines = iniText.split('\n');
    bool versionGroup = false;
    for (int number = 0; number < lines.size(); ++number) {
        const QByteArray line = lines[number].trimmed();
        if (line.startsWith('[')) {
            versionGroup = line.startsWith("[ver.");
            continue;
        }
        const int equals = line.indexOf('=');
        if (!versionGroup || equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        QByteArray value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        for (const TypedSetting& setting : kTypedSettings) {
            if (key == setting.key && !holdsItsType(setting, value))
                return QStringLiteral("%1=%2 in line %3 is no %4")
                    .arg(QString::fromLatin1(key), QString::fromLatin1(value))
                    .arg(number + 1)
                    .arg(setting.kind == Kind::Bool ? QStringLiteral("switch")
                                                    : QStringLiteral("number from %1 to %2")
                                                          .arg(setting.minimum)
                                                          .arg(setting.maximum));
        }
    }
    return QString();
}

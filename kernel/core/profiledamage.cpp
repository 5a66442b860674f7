#include "profiledamage.h"

#include "rkstoredvariantscreen.h"

#include <QStringList>

#include <algorithm>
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

const QByteArray kByteOrderMark = "\xef\xbb\xbf";
// Values Qt takes byte for byte (each character one byte), not as text.
const char* const kByteValues[] = {"@ByteArray(", "@Variant(", "@DateTime("};
constexpr int kKeyHexDigits = 4;
constexpr unsigned kLatin1Last = 0xFF;
constexpr unsigned kBmpLast = 0xFFFF;
constexpr unsigned kSupplementaryStart = 0x10000;

unsigned byteAt(const QByteArray& text, int i)
{
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
}

// The length of the UTF-8 sequence at `at`, 0 when it is none: a cut, overlong or surrogate
// sequence is no text (Qt itself writes only escaped ASCII; a person may type UTF-8).
int utf8Length(const QByteArray& text, int at)
{
    const unsigned lead = byteAt(text, at);
    const unsigned second = byteAt(text, at + 1);
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (second < low || second > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((byteAt(text, at + i) & 0xC0u) != 0x80u)
            return 0;
    }
    return length;
}

// The UTF-16 units of the valid sequence at `at` of `length` bytes, as Qt holds the character.
QList<unsigned> utf16Units(const QByteArray& text, int at, int length)
{
    static const unsigned kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    unsigned code = byteAt(text, at) & kLeadBits[length];
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (byteAt(text, at + i) & 0x3Fu);
    if (code < kSupplementaryStart)
        return {code};
    code -= kSupplementaryStart;
    return {0xD800u + (code >> 10), 0xDC00u + (code & 0x3FFu)};
}

// The first byte no writer of a profile writes: a control character other than a tab, DEL, or
// bytes that are no UTF-8. -1 when there is none.
int firstForeignByte(const QByteArray& line)
{
    for (int i = 0; i < line.size();) {
        const unsigned c = byteAt(line, i);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F)
                return i;
            ++i;
            continue;
        }
        const int length = utf8Length(line, i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

// One line as Qt's reader sees it: a backslash hides the next character, quotes carry the line
// over its end, an unquoted ';' starts a comment.
struct LineShape
{
    int equals = -1;  // the first unquoted '='
    int end = 0;      // the end of what Qt reads: the line's or a comment's start
    bool openQuote = false;
    bool escapedEnd = false;
};

LineShape shapeOf(const QByteArray& line, int from)
{
    LineShape shape;
    shape.end = line.size();
    bool inQuotes = false;
    for (int i = from; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (i + 1 == line.size()) {
                shape.escapedEnd = true;
                break;
            }
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '=' && !inQuotes && shape.equals < 0) {
            shape.equals = i;
        } else if (c == ';' && !inQuotes) {
            shape.end = i;
            break;
        }
    }
    shape.openQuote = inQuotes;
    return shape;
}

bool isHexDigit(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

QByteArray hexEscape(unsigned unit)
{
    return "\\x" + QByteArray::number(unit, 16);
}

// A key or group name with its UTF-8 characters in the %XX and %UXXXX escapes of Qt's writer.
QByteArray escapedKey(const QByteArray& key)
{
    QByteArray out;
    for (int i = 0; i < key.size();) {
        const int length = byteAt(key, i) < 0x80 ? 0 : utf8Length(key, i);
        if (length == 0) {
            out += key[i++];
            continue;
        }
        for (const unsigned unit : utf16Units(key, i, length)) {
            out += unit <= kLatin1Last ? "%" + QByteArray::number(unit, 16).toUpper().rightJustified(2, '0')
                                       : "%U" + QByteArray::number(unit, 16).toUpper().rightJustified(kKeyHexDigits, '0');
        }
        i += length;
    }
    return out;
}

// A value with its UTF-8 characters in Qt's \x escapes, one per UTF-16 unit; in a value Qt takes
// byte for byte, one per byte, which reads as the bytes did. A hex escape takes every hex digit
// that follows, so plain hex digits after one are escaped too, as Qt's writer does.
QByteArray escapedValue(const QByteArray& value, bool bytes)
{
    QByteArray out;
    bool escapeDigits = false;
    for (int i = 0; i < value.size();) {
        const unsigned c = byteAt(value, i);
        if (c == '\\' && i + 1 < value.size()) {
            if (byteAt(value, i + 1) >= 0x80) {
                // Qt leaves out a character it has no escape for: here the whole character.
                i += 1 + std::max(1, utf8Length(value, i + 1));
                escapeDigits = true;
                continue;
            }
            out += value.mid(i, 2);
            i += 2;
            escapeDigits = false;
            continue;
        }
        if (c >= 0x80) {
            // The line holds UTF-8 only; a stray byte would be taken as it is.
            const int length = std::max(1, utf8Length(value, i));
            if (bytes) {
                for (int k = 0; k < length; ++k)
                    out += hexEscape(byteAt(value, i + k));
            } else if (length == 1) {
                out += hexEscape(c);
            } else {
                for (const unsigned unit : utf16Units(value, i, length))
                    out += hexEscape(unit);
            }
            i += length;
            escapeDigits = true;
            continue;
        }
        if (escapeDigits && isHexDigit(c)) {
            out += hexEscape(c);
        } else {
            escapeDigits = false;
            out += char(c);
        }
        ++i;
    }
    return out;
}

bool holdsItsType(const TypedSetting& setting, const QByteArray& value)
{
    if (setting.kind == Kind::Bool)
        return value == "true" || value == "false" || value == "1" || value == "0";
    bool ok = false;
    const qint64 number = value.toLongLong(&ok, 10);
    return ok && number >= setting.minimum && number <= setting.maximum;
}

// Empty when the setting of the version group holds a value of its type.
QString typeDamage(const QByteArray& key, const QByteArray& rawValue, int number)
{
    QByteArray value = rawValue.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    for (const TypedSetting& setting : kTypedSettings) {
        if (key == setting.key && !holdsItsType(setting, value))
            return QStringLiteral("%1=%2 in line %3 is no %4")
                .arg(QString::fromUtf8(key), QString::fromUtf8(value))
                .arg(number)
                .arg(setting.kind == Kind::Bool
                         ? QStringLiteral("switch")
                         : QStringLiteral("number from %1 to %2").arg(setting.minimum).arg(setting.maximum));
    }
    return QString();
}

bool isByteValue(const QByteArray& value)
{
    const QByteArray trimmed = value.trimmed();
    for (const char* prefix : kByteValues) {
        if (trimmed.startsWith(prefix))
            return true;
    }
    return false;
}

// Walks the lines of a profile and keeps, escapes or sets aside each.
class LineScreen
{
public:
    // In a file with the byte-order mark Qt decodes every value as UTF-8, those it takes byte for
    // byte too.
    LineScreen(ProfileScreen& result, bool utf8File) : m_result(result), m_utf8File(utf8File) {}

    void take(const QByteArray& line, const QByteArray& lineEnd, int number)
    {
        // The settings below a group name set aside belong to no known group.
        const bool startsGroup = line.trimmed().startsWith('[');
        if (m_groupSetAside && !startsGroup) {
            m_result.setAside.last().last = number;
            return;
        }
        QByteArray kept;
        const QString damage = screen(line, number, kept);
        if (!damage.isEmpty()) {
            m_result.setAside.append({number, number, damage});
            m_result.rewritten = true;
            m_groupSetAside = startsGroup;
            return;
        }
        m_result.rewritten = m_result.rewritten || kept != line;
        m_result.readable += kept + lineEnd;
    }

private:
    QString screen(const QByteArray& line, int number, QByteArray& kept)
    {
        const int foreign = firstForeignByte(line);
        if (foreign >= 0)
            return QStringLiteral("byte 0x%1 in line %2").arg(byteAt(line, foreign), 2, 16, QLatin1Char('0')).arg(number);
        int start = 0;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
            ++start;
        kept = line;
        if (start == line.size() || line[start] == ';')
            return QString();
        const LineShape shape = shapeOf(line, start);
        if (shape.escapedEnd)
            return QStringLiteral("a backslash at the end of line %1").arg(number);
        if (shape.openQuote)
            return QStringLiteral("an open quote in line %1").arg(number);
        if (line[start] == '[')
            return group(line, start, shape, number, kept);
        if (shape.equals < 0)
            return QStringLiteral("no key and value in line %1").arg(number);
        const QByteArray key = line.mid(start, shape.equals - start);
        const QByteArray value = line.mid(shape.equals + 1);
        if (m_versionGroup) {
            const QString wrongType = typeDamage(key.trimmed(), value.left(shape.end - shape.equals - 1), number);
            if (!wrongType.isEmpty())
                return wrongType;
        }
        kept = line.left(start) + escapedKey(key) + '=' + escapedValue(value, !m_utf8File && isByteValue(value));
        if (!storedVariantsAreBounded(kept))
            return QStringLiteral("a stored value in line %1 that cannot be read").arg(number);
        return QString();
    }

    QString group(const QByteArray& line, int start, const LineShape& shape, int number, QByteArray& kept)
    {
        const int close = line.indexOf(']', start);
        if (close < 0 || close >= shape.end)
            return QStringLiteral("a group name without its end in line %1").arg(number);
        m_groupSetAside = false;
        const QByteArray name = line.mid(start + 1, close - start - 1);
        m_versionGroup = name.trimmed().startsWith("ver.");
        kept = line.left(start + 1) + escapedKey(name) + line.mid(close);
        return QString();
    }

    ProfileScreen& m_result;
    const bool m_utf8File;
    bool m_versionGroup = false;
    bool m_groupSetAside = false;
};

} // namespace

ProfileScreen screenProfile(const QByteArray& iniText)
{
    ProfileScreen result;
    // Qt takes a file with the byte-order mark for UTF-8 and writes it back so; escaped, it needs none.
    int pos = iniText.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    result.rewritten = pos > 0;
    LineScreen lines(result, pos > 0);
    int number = 1;
    while (pos < iniText.size()) {
        int end = pos;
        while (end < iniText.size() && iniText[end] != '\n' && iniText[end] != '\r')
            ++end;
        int next = end;
        if (next < iniText.size())
            next += iniText[next] == '\r' && next + 1 < iniText.size() && iniText[next + 1] == '\n' ? 2 : 1;
        lines.take(iniText.mid(pos, end - pos), iniText.mid(end, next - end), number++);
        pos = next;
    }
    return result;
}

QString setAsideLineNames(const QList<SetAsideLines>& setAside)
{
    QStringList names;
    int count = 0;
    for (const SetAsideLines& lines : setAside) {
        count += lines.last - lines.first + 1;
        names.append(lines.first == lines.last ? QString::number(lines.first)
                                               : QStringLiteral("%1 to %2").arg(lines.first).arg(lines.last));
    }
    if (names.isEmpty())
        return QString();
    const QString last = names.takeLast();
    const QString list = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return (count == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) + list;
}

#include "rkstoredvariantscreen.h"

#include <QMetaType>
#include <QTextCodec>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint32 kNullLength = 0xffffffffu;

// How Qt streams a stored type after its id. Fixed: that many bytes. Real, Day: a float or a date,
// 4 bytes in the Qt 4.0 stream format and 8 in later ones. Moment: a date-time, whose later form
// may carry an offset or a time zone. Bytes: a count, then that many elements of `size` bytes each.
// Text: a string, a count of bytes; an odd count marks the stream damaged and Qt reads on right
// after the count. Strings, Variants, Pairs: a count, then that many strings, variants or
// string-variant pairs. ByteArrays: a count, then that many byte arrays. Types missing here are
// refused: the program stores none of them, several (regions, brushes, pens, palettes, icons, text
// formats, easing curves) hold counts Qt reserves for, and pictures are image files of any format
// that Qt decodes from the rest of the stream, reading on from wherever its image reader stopped.
enum class Shape { Fixed, Real, Day, Moment, Bytes, Text, Bits, Strings, ByteArrays, Variants, Pairs };

struct TypeShape
{
    int id;  // QMetaType id as Qt 5 numbers it
    Shape shape;
    int size;
};

constexpr TypeShape kShapes[] = {
    {1, Shape::Fixed, 1},       // bool
    {2, Shape::Fixed, 4},       // int
    {3, Shape::Fixed, 4},       // uint
    {4, Shape::Fixed, 8},       // qlonglong
    {5, Shape::Fixed, 8},       // qulonglong
    {6, Shape::Fixed, 8},       // double
    {7, Shape::Fixed, 2},       // QChar
    {8, Shape::Pairs, 8},       // QVariantMap
    {9, Shape::Variants, 4},    // QVariantList
    {10, Shape::Text, 1},       // QString (count of bytes)
    {11, Shape::Strings, 4},    // QStringList
    {12, Shape::Bytes, 1},      // QByteArray
    {13, Shape::Bits, 1},       // QBitArray
    {14, Shape::Day, 0},        // QDate
    {15, Shape::Fixed, 4},      // QTime
    {16, Shape::Moment, 0},     // QDateTime
    {19, Shape::Fixed, 16},     // QRect
    {20, Shape::Fixed, 32},     // QRectF
    {21, Shape::Fixed, 8},      // QSize
    {22, Shape::Fixed, 16},     // QSizeF
    {23, Shape::Fixed, 16},     // QLine
    {24, Shape::Fixed, 32},     // QLineF
    {25, Shape::Fixed, 8},      // QPoint
    {26, Shape::Fixed, 16},     // QPointF
    {28, Shape::Pairs, 8},      // QVariantHash
    {30, Shape::Fixed, 16},     // QUuid
    {33, Shape::Fixed, 2},      // short
    {34, Shape::Fixed, 1},      // char
    {36, Shape::Fixed, 2},      // ushort
    {37, Shape::Fixed, 1},      // uchar
    {38, Shape::Real, 0},       // float
    {40, Shape::Fixed, 1},      // signed char
    {49, Shape::ByteArrays, 4}, // QByteArrayList
    {67, Shape::Fixed, 11},     // QColor
    {71, Shape::Bytes, 8},      // QPolygon
    {86, Shape::Bytes, 16},     // QPolygonF
};

constexpr quint32 kUserType = 1024;

const TypeShape* shapeOf(int id)
{
    for (const TypeShape& s : kShapes) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

// One serialized variant as Qt reads it: @Variant in the Qt 4.0 stream format (old type ids, no
// null flag), @DateTime in the Qt 5.6 one.
class Screen
{
public:
    Screen(const QByteArray& data, bool qt4) : m_data(data), m_qt4(qt4) {}

    // False on a proven overclaim or a type the screen does not follow.
    bool variant()
    {
        quint32 id = 0;
        if (!readCount(id))
            return true;
        if (m_qt4) {
            if (id == 127)
                id = kUserType;
            else if (id >= 128 && id != kUserType)
                id -= 97;  // Qt 4's extended ids moved down into Qt 5's core range
            else if (id == 75)
                id = 121;  // QSizePolicy
            else if (id > 75 && id <= 86)
                id -= 1;
        }
        if (!m_qt4 && !skip(1))
            return true;
        if (id == 0)  // an invalid variant; the Qt 4.0 format still carries a string
            return !m_qt4 || value(Shape::Text, 1);
        if (id == kUserType) {
            // A type named in the stream, as Qt writes the types it added after Qt 4.0.
            QByteArray name;
            if (!readBytes(name))
                return true;
            id = quint32(QMetaType::type(name.constData()));
        }
        const TypeShape* s = shapeOf(int(id));
        return s && value(s->shape, s->size);
    }

private:
    bool value(Shape shape, int size)
    {
        switch (shape) {
        case Shape::Fixed:
            skip(size);
            return true;
        case Shape::Real:
        case Shape::Day:
            skip(m_qt4 ? 4 : 8);
            return true;
        case Shape::Moment:
            return moment();
        default:
            break;
        }
        quint32 count = 0;
        if (!readCount(count))
            return true;
        if (count == kNullLength && (shape == Shape::Text || (shape == Shape::Bytes && size == 1)))
            return true;  // a null string or byte array
        if (shape == Shape::Text && count % 2) {
            // Qt takes none of its bytes and reads on from here.
            m_damaged = true;
            return true;
        }
        const quint64 remaining = quint64(m_data.size() - m_pos);
        if (shape == Shape::Bits)
            return (quint64(count) + 7) / 8 <= remaining && skip(int((quint64(count) + 7) / 8));
        if (quint64(count) * quint64(size) > remaining)
            return false;
        if (shape == Shape::Bytes || shape == Shape::Text)
            return skip(int(quint64(count) * quint64(size)));
        // Qt's container readers start on a sound stream whatever came before, stop after a damaged
        // element and leave the earlier damage marked when they end.
        const bool damagedBefore = m_damaged;
        m_damaged = false;
        for (quint32 i = 0; i < count && !m_lost && !m_damaged; ++i) {
            if (shape != Shape::Variants && !value(shape == Shape::ByteArrays ? Shape::Bytes : Shape::Text, 1))
                return false;
            if (shape != Shape::Strings && shape != Shape::ByteArrays && !m_lost && !variant())
                return false;
        }
        m_damaged = m_damaged || damagedBefore;
        return true;
    }

    // A date-time: in the later format a spec byte, an offset after OffsetFromUTC and a time
    // zone after TimeZone, which is an id or a named offset with its texts.
    bool moment()
    {
        if (m_qt4) {
            skip(9);
            return true;
        }
        if (!skip(12) || m_pos >= m_data.size())
            return true;
        const char spec = m_data.at(m_pos++);
        if (spec == 2)
            skip(4);
        if (spec != 3)
            return true;
        static const QByteArray kNamedOffset = QByteArray::fromHex("0000001a004f0066006600730065007400460072006f006d005500740063");
        const bool named = m_data.mid(m_pos, kNamedOffset.size()) == kNamedOffset;
        if (!value(Shape::Text, 1) || !named)
            return true;
        // Its id, offset, name, abbreviation, country and comment.
        for (const Shape part : {Shape::Text, Shape::Fixed, Shape::Text, Shape::Text, Shape::Fixed, Shape::Text}) {
            if (!value(part, part == Shape::Fixed ? 4 : 1))
                return false;
        }
        return true;
    }

    bool readCount(quint32& count)
    {
        if (m_data.size() - m_pos < 4) {
            m_lost = true;
            return false;
        }
        count = qFromBigEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return true;
    }

    bool readBytes(QByteArray& bytes)
    {
        quint32 count = 0;
        if (!readCount(count))
            return false;
        if (count == kNullLength)
            return true;
        if (quint64(count) > quint64(m_data.size() - m_pos)) {
            m_lost = true;
            return false;
        }
        bytes = m_data.mid(m_pos, int(count));
        m_pos += int(count);
        return true;
    }

    bool skip(int bytes)
    {
        if (m_data.size() - m_pos < bytes) {
            m_lost = true;
            return false;
        }
        m_pos += bytes;
        return true;
    }

    const QByteArray& m_data;
    const bool m_qt4;
    int m_pos = 0;
    bool m_lost = false;
    bool m_damaged = false;
};

bool elementIsBounded(const QString& element)
{
    if (!element.endsWith(QLatin1Char(')')))
        return true;
    bool qt4 = true;
    int offset = 0;
    if (element.startsWith(QLatin1String("@Variant(")))
        offset = 9;
    else if (element.startsWith(QLatin1String("@DateTime("))) {
        offset = 10;
        qt4 = false;
    } else {
        return true;
    }
    const QByteArray stream = element.mid(offset).toLatin1();
    return Screen(stream, qt4).variant();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Qt's INI reader drops spaces and tabs from the end of an unquoted element, but not those that
// escapes made, nor any when the element ended in an escape at the end of the value.
void chopTrailingSpaces(QString& element, int limit)
{
    int n = element.size();
    while (n > limit && (element.at(n - 1) == QLatin1Char(' ') || element.at(n - 1) == QLatin1Char('\t')))
        --n;
    element.truncate(n);
}

// Unescapes one value as Qt's INI reader does (escapes, quotes, commas between list elements,
// spaces and tabs dropped around them, runs of plain bytes decoded by `codec` where the file has
// one) and screens each element.
bool valueIsBounded(const QByteArray& text, int i, int end, QTextCodec* codec)
{
    static const char kEscapes[] = "a\ab\bf\fn\nr\rt\tv\v\"\"?" "?''\\\\";
    auto skipSpaces = [&] {
        while (i < end && (text.at(i) == ' ' || text.at(i) == '\t'))
            ++i;
    };
    QString element;
    bool inQuotes = false;
    bool quoted = false;
    skipSpaces();
    int chopLimit = 0;
    while (i < end) {
        const char ch = text.at(i);
        if (ch == '\\') {
            if (++i >= end)
                return elementIsBounded(element);
            const char e = text.at(i++);
            const char* known = std::strchr(kEscapes, e);
            if (e != '\0' && known && (known - kEscapes) % 2 == 0) {
                element += QLatin1Char(known[1]);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                if (e == 'x' && i >= end)
                    return elementIsBounded(element);
                const bool any = e != 'x' || hexDigit(text.at(i)) >= 0;
                quint32 code = e == 'x' ? 0 : quint32(e - '0');
                while (any && i < end && hexDigit(text.at(i)) >= 0 && hexDigit(text.at(i)) < base)
                    code = code * quint32(base) + quint32(hexDigit(text.at(i++)));
                if (any)
                    element += QChar(ushort(code));
                if (any && i >= end)
                    return elementIsBounded(element);
            } else if (e == '\n' || e == '\r') {
                if (i < end && (text.at(i) == '\n' || text.at(i) == '\r') && text.at(i) != e)
                    ++i;
            }
            chopLimit = element.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = element.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(element, chopLimit);
            if (!elementIsBounded(element))
                return false;
            element.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            int j = i + 1;
            while (j < end && text.at(j) != '\\' && text.at(j) != '"' && text.at(j) != ',')
                ++j;
            if (codec) {
                element += codec->toUnicode(text.constData() + i, j - i);
            } else {
                for (int k = i; k < j; ++k)
                    element += QLatin1Char(text.at(k));
            }
            i = j;
        }
    }
    if (!quoted)
        chopTrailingSpaces(element, chopLimit);
    return elementIsBounded(element);
}

// The next line as Qt's INI reader splits them: quotes carry it over line ends, a backslash hides
// the next character, an unquoted ';' starts a comment. `equals` is its first unquoted '=' or -1.
void nextLine(const QByteArray& text, int& pos, int& start, int& end, int& equals)
{
    const int size = text.size();
    // Only these four count as spaces there, not form feeds or vertical tabs.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < size && isSpace(text.at(start)))
        ++start;
    int i = start;
    while (i < size) {
        const char ch = text.at(i++);
        if (ch == '=') {
            if (!inQuotes && equals == -1)
                equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char next = text.at(i++);
                if (i < size && ((next == '\n' && text.at(i) == '\r') || (next == '\r' && text.at(i) == '\n')))
                    ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && text.at(i) != '\n' && text.at(i) != '\r')
                    ++i;
                while (i < size && isSpace(text.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    end = i;
    // Past the rest of the line (a comment) to the next one.
    pos = i;
    while (pos < size && text.at(pos) != '\n' && text.at(pos) != '\r')
        ++pos;
}

} // namespace

bool storedVariantsAreBounded(const QByteArray& iniText)
{
    // A file that starts with the UTF-8 byte-order mark has its values decoded as UTF-8.
    QTextCodec* codec = iniText.startsWith("\xef\xbb\xbf") ? QTextCodec::codecForName("UTF-8") : nullptr;
    int pos = 0;
    while (pos < iniText.size()) {
        int start = 0;
        int end = 0;
        int equals = -1;
        nextLine(iniText, pos, start, end, equals);
        if (equals >= 0 && !valueIsBounded(iniText, equals + 1, end, codec))
            return false;
    }
    return true;
}

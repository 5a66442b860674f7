/*
 * Filters text one UTF-16 unit at a time down to what XML 1.0 admits, then escapes the filtered
 * result for character data.
 */
#include "mvxmltext.h"

namespace {

bool isForbiddenControl(ushort code)
{
    return code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D;
}

} // namespace

QString xmlAllowedText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // Only a complete pair survives: both halves are copied and the index steps past the
        // second.
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            result.append(c).append(text.at(++i));
            continue;
        }
        if (c.isSurrogate() || isForbiddenControl(c.unicode()))
            continue;
        result.append(c);
    }
    return result;
}

QString xmlEscapedText(const QString& text)
{
    // Qt also escapes double quotes, which is undone here. A typed "&quot;" has become
    // "&amp;quot;" by then and does not match.
    return xmlAllowedText(text).toHtmlEscaped().replace(QLatin1String("&quot;"), QLatin1String("\""));
}

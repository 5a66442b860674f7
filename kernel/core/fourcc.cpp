#include "fourcc.h"

FourCC::FourCC(const QString& text) : code(0)
{
    if (text.size() < 4)
        return;
    for (int i = 0; i < 4; ++i)
        code |= quint32(text.at(i).unicode()) << (8 * i);
}

QString FourCC::toString() const
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        const char byte = char((code >> (8 * i)) & 0xFF);
        if (byte == 0)
            break;
        text.append(QLatin1Char(byte));
    }
    return text;
}

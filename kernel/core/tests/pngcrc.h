#pragma once

#include <QByteArray>

// The CRC-32 that PNG chunks carry over their type and data, for tests that craft PNG bytes.
inline quint32 pngCrc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char b : bytes) {
        crc ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

#pragma once

#include "nucleon_export.h"

#include <QString>

#include <cstddef>

// A four-character code (codec or pixel format); byte 0 holds the first character.
struct NUCLEON_EXPORT FourCC
{
    constexpr FourCC(char32_t value = 0) : code(quint32(value)) {}
    // 0 for fewer than four characters. Whole UTF-16 codes are ORed in, so a code above 255
    // spills into the next byte.
    FourCC(const QString& text);

    bool operator==(const FourCC& other) const { return code == other.code; }
    bool operator!=(const FourCC& other) const { return code != other.code; }
    constexpr operator unsigned int() const { return code; }

    // The bytes as ASCII text, up to the first zero byte.
    QString toString() const;

    quint32 code;
};

// u"H264"_4cc packs the low byte of each of the first four characters; fewer than four give 0.
constexpr FourCC operator""_4cc(const char16_t* text, std::size_t length)
{
    return length < 4 ? FourCC(0)
                      : FourCC(char32_t(quint32(text[0] & 0xFF) | (quint32(text[1] & 0xFF) << 8)
                                        | (quint32(text[2] & 0xFF) << 16) | (quint32(text[3] & 0xFF) << 24)));
}

// The numeric form (0_4cc) stands for "no code".
constexpr FourCC operator""_4cc(const char*)
{
    return FourCC(0);
}

/*
 * Builds camera identifiers and takes them apart at the "::" separators. partsOf does the parsing
 * for the getters, splitGuid and matchGuidMask, which differ in how they treat a missing
 * separator.
 */
#include "cameras/common/cameraguid.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kSeparator = "::";

// The three parts as views into text: for a text without separator the class part is the whole
// text and hasFirst is false; without a second separator hasSecond is false.
struct GuidParts
{
    std::string_view className;
    std::string_view model;
    std::string_view serial;
    bool hasFirst = false;
    bool hasSecond = false;
};

// The views point into guid, which must not be null and must outlive them. Only the first two
// separators split: "A::B::C::D" gives class "A", model "B" and serial "C::D".
GuidParts partsOf(const char* guid)
{
    GuidParts parts;
    // The bound keeps the scan inside a 128-byte field without a terminating zero.
    const std::string_view text(guid, strnlen(guid, CameraGuid::kSize));
    const std::size_t first = text.find(kSeparator);
    if (first == std::string_view::npos) {
        parts.className = text;
        return parts;
    }
    parts.hasFirst = true;
    parts.className = text.substr(0, first);
    const std::string_view rest = text.substr(first + kSeparator.size());
    const std::size_t second = rest.find(kSeparator);
    if (second == std::string_view::npos) {
        parts.model = rest;
        return parts;
    }
    parts.hasSecond = true;
    parts.model = rest.substr(0, second);
    parts.serial = rest.substr(second + kSeparator.size());
    return parts;
}

int32_t copyPart(std::string_view part, char* buffer, int32_t length)
{
    if (!buffer || length < 2)
        return 0;
    // One byte stays reserved for the terminator: with length 5, "ABCDEFG" becomes "ABCD".
    // Truncation is not reported.
    const std::size_t count = std::min<std::size_t>(part.size(), static_cast<std::size_t>(length) - 1);
    if (count > 0)
        std::memcpy(buffer, part.data(), count);
    buffer[count] = 0;
    return 0;
}

void copyField(std::string_view part, char* field)
{
    // A null field lets the caller skip a part.
    if (field)
        copyPart(part, field, CameraGuid::kSize);
}

} // namespace

CameraGuid CameraGuid::fromText(const char* text)
{
    // The zero fill matters beyond termination: operator== compares all 128 bytes, so leftovers
    // behind the text would make equal identifiers differ.
    CameraGuid guid{};
    if (text)
        std::memcpy(guid.bytes, text, strnlen(text, kSize - 1));
    return guid;
}

CameraGuid CameraGuid::fromField(const char* field)
{
    return fromText(field);
}

bool CameraGuid::operator==(const CameraGuid& other) const
{
    return std::memcmp(bytes, other.bytes, kSize) == 0;
}

int32_t getClassNameFromGuid(const char* guid, char* buffer, int32_t length)
{
    const GuidParts parts = partsOf(guid);
    // Without a separator the result is empty, whereas splitGuid returns the whole text as class.
    return copyPart(parts.hasFirst ? parts.className : std::string_view(), buffer, length);
}

int32_t getModelFromGuid(const char* guid, char* buffer, int32_t length)
{
    const GuidParts parts = partsOf(guid);
    // The model counts only when a second separator follows: "A::B" gives an empty model here,
    // while splitGuid still copies "B".
    return copyPart(parts.hasSecond ? parts.model : std::string_view(), buffer, length);
}

int32_t getSerialFromGuid(const char* guid, char* buffer, int32_t length)
{
    const GuidParts parts = partsOf(guid);
    return copyPart(parts.hasSecond ? parts.serial : std::string_view(), buffer, length);
}

void splitGuid(const char* guid, char* className, char* model, char* serial)
{
    const GuidParts parts = partsOf(guid);
    copyField(parts.className, className);
    if (parts.hasFirst)
        copyField(parts.model, model);
    if (parts.hasSecond)
        copyField(parts.serial, serial);
}

bool matchGuidMask(const char* guid, const char* mask)
{
    const GuidParts wanted = partsOf(mask);
    const GuidParts have = partsOf(guid);
    // Parts are compared whole and with case. The mask "A::B" accepts "A::B::7" and "A::B::8" but
    // not "A::B2::7"; an empty mask accepts every identifier.
    return (wanted.className.empty() || wanted.className == have.className)
        && (wanted.model.empty() || wanted.model == have.model)
        && (wanted.serial.empty() || wanted.serial == have.serial);
}

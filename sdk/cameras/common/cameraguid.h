#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A camera identifier: a zero-terminated text of at most 127 characters in 128 bytes, zero-filled
// behind the text. Two identifiers name the same camera exactly when all 128 bytes are equal.
struct CameraGuid
{
    static constexpr std::size_t kSize = 128;

    // Zero-fills and copies at most 127 characters; a null text gives an empty identifier.
    static CameraGuid fromText(const char* text);
    // From a 128-byte field that may lack its terminating zero.
    static CameraGuid fromField(const char* field);

    bool operator==(const CameraGuid& other) const;
    bool empty() const { return bytes[0] == 0; }

    char bytes[kSize];
};

// Identifiers as camera-class libraries list them.
using CameraGuidList = std::vector<CameraGuid>;

// The parts of an identifier "class::model::serial". Each copies at most length - 1 characters,
// zero-terminates when length is 2 or more, leaves the buffer untouched when length is 0 or 1,
// and returns 0.
int32_t getClassNameFromGuid(const char* guid, char* buffer, int32_t length);
int32_t getModelFromGuid(const char* guid, char* buffer, int32_t length);
int32_t getSerialFromGuid(const char* guid, char* buffer, int32_t length);

// The three parts into three 128-byte fields; behind a missing separator the fields keep what
// the caller put there (a text without "::" is all class).
void splitGuid(const char* guid, char* className, char* model, char* serial);

// True when every non-empty part of the mask equals the same part of the identifier.
bool matchGuidMask(const char* guid, const char* mask);

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A UTF-16 text that is never null (an empty text is one terminating zero). 8-bit input and
// output is UTF-8, the system code page here. The length is cached; every change resets the
// cache to 0, and the next length() counts again up to the first zero.
class TKString
{
public:
    TKString() = default;
    TKString(const char16_t* text);  // NOLINT: implicit like the text it wraps
    TKString(const char* text);      // NOLINT
    TKString(const TKString& other);
    TKString& operator=(const TKString& other);

    TKString& assign(const TKString& other);
    TKString& append(const char16_t* text);
    TKString& append(const char* text);
    TKString& append(const TKString& text) { return append(text.data()); }

    int32_t length() const;
    const char16_t* data() const { return mText.c_str(); }
    char16_t at(int32_t index) const { return mText[static_cast<size_t>(index)]; }
    // The text as UTF-8; valid until the next change.
    const char* toUtf8() const;

    // Index of c at or after start, or -1.
    int32_t find(char16_t c, int32_t start = 0) const;
    // Index of the last c, or -1.
    int32_t findReverse(char16_t c) const;
    // Characters start to end inclusive; empty when end < start or end is beyond the text.
    TKString substring(int32_t start, int32_t end) const;
    // Removes n characters at position (fewer at the end of the text).
    TKString& erase(int32_t position, int32_t n);
    // Replaces the character at index with replacement when it equals expected.
    bool replaceAt(int32_t index, char16_t expected, char16_t replacement);
    // Cuts suffix off when the text ends with it.
    bool cutSuffix(const TKString& suffix);

    bool operator==(const TKString& other) const
    {
        return std::u16string_view(data(), static_cast<size_t>(length()))
               == std::u16string_view(other.data(), static_cast<size_t>(other.length()));
    }
    bool operator!=(const TKString& other) const { return !(*this == other); }

private:
    void changed() { mLength = 0; }

    std::u16string mText;
    mutable std::string mUtf8;  // the owned 8-bit form, released with the text
    mutable int32_t mLength = 0;
};

/*
 * Holds UTF-16 text and converts it from and to UTF-8. The visible text ends at the first zero,
 * which may lie before the end of the buffer, so methods that copy or extend the text work from
 * length() and not from the buffer's size. Each change clears the cached length through changed(),
 * and the next length() counts again. Malformed input in either direction turns into U+FFFD
 * instead of failing.
 */
#include "tkstring.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string fromUtf8(const char* text)
{
    std::u16string out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        // The lead byte sets how many bytes follow, which of its bits count, and the smallest
        // value that length may encode. Bytes that cannot start a sequence get -1 and cost one
        // replacement each.
        uint32_t c = *p++;
        int extra = 0;
        uint32_t minimum = 0;
        if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            c &= 0x07;
            minimum = 0x10000;
        } else if (c >= 0xE0) {
            extra = c <= 0xEF ? 2 : -1;
            c &= 0x0F;
            minimum = 0x800;
        } else if (c >= 0xC2) {
            extra = c <= 0xDF ? 1 : -1;
            c &= 0x1F;
            minimum = 0x80;
        } else if (c >= 0x80) {
            extra = -1;
        }
        if (extra < 0) {
            out.push_back(kReplacement);
            continue;
        }
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // The offending byte is not consumed and is decoded next as a start of its own: E2 41
            // gives U+FFFD and then 'A'. The terminating zero fails here too, so a cut sequence
            // never reads past the end.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p++ & 0x3F);
        }
        // Refuses overlong forms, values beyond Unicode and encoded surrogates. E0 80 80 decodes
        // to 0, below the minimum 0x800, and becomes one U+FFFD.
        if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
        } else if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Expects a code point up to 0x10FFFF that is no surrogate. U+20AC takes the three-byte branch and
// becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

int32_t countUpToZero(const char16_t* text)
{
    int32_t n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

TKString::TKString(const char16_t* text) : mText(text ? text : u"")
{
}

TKString::TKString(const char* text) : mText(fromUtf8(text))
{
}

// Copies only up to the first zero; the UTF-8 form and the cached length start afresh in the copy.
TKString::TKString(const TKString& other) : mText(other.data(), static_cast<size_t>(other.length()))
{
}

TKString& TKString::operator=(const TKString& other)
{
    return assign(other);
}

TKString& TKString::assign(const TKString& other)
{
    if (this != &other) {
        mText.assign(other.data(), static_cast<size_t>(other.length()));
        changed();
    }
    return *this;
}

TKString& TKString::append(const char16_t* text)
{
    if (text) {
        // Through a copy: text may point into this string.
        const std::u16string tail(text);
        // Drops whatever lies behind the first zero; otherwise the tail would land after that zero
        // and stay invisible.
        mText.resize(static_cast<size_t>(length()));
        mText += tail;
        changed();
    }
    return *this;
}

TKString& TKString::append(const char* text)
{
    const std::u16string tail = fromUtf8(text);
    return append(tail.c_str());
}

int32_t TKString::length() const
{
    // 0 stands for "not counted", so an empty text is counted on each call, which ends at its
    // first character.
    if (mLength == 0)
        mLength = countUpToZero(mText.c_str());
    return mLength;
}

// Each call rebuilds the one buffer, so an earlier result does not survive another call on the
// same object.
const char* TKString::toUtf8() const
{
    mUtf8.clear();
    const int32_t n = length();
    for (int32_t i = 0; i < n; ++i) {
        uint32_t c = mText[static_cast<size_t>(i)];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && mText[static_cast<size_t>(i + 1)] >= 0xDC00
            && mText[static_cast<size_t>(i + 1)] <= 0xDFFF) {
            // Joins a pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
            // skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (mText[static_cast<size_t>(i + 1)] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(mUtf8, c);
    }
    return mUtf8.c_str();
}

// A negative start counts as 0, and one beyond the text finds nothing.
int32_t TKString::find(char16_t c, int32_t start) const
{
    const int32_t n = length();
    for (int32_t i = start < 0 ? 0 : start; i < n; ++i)
        if (mText[static_cast<size_t>(i)] == c)
            return i;
    return -1;
}

int32_t TKString::findReverse(char16_t c) const
{
    for (int32_t i = length() - 1; i >= 0; --i)
        if (mText[static_cast<size_t>(i)] == c)
            return i;
    return -1;
}

// An end beyond the text gives an empty result, not a shortened one. For "abcdef", 1 to 3 takes 3
// - 1 + 1 = 3 characters, "bcd".
TKString TKString::substring(int32_t start, int32_t end) const
{
    TKString result;
    if (start < 0 || end < start || end >= length())
        return result;
    result.mText.assign(mText, static_cast<size_t>(start), static_cast<size_t>(end - start + 1));
    return result;
}

TKString& TKString::erase(int32_t position, int32_t n)
{
    const int32_t len = length();
    if (position >= 0 && position < len && n > 0) {
        // Trims to the visible text first, so nothing behind the first zero can move up into it.
        mText.resize(static_cast<size_t>(len));
        mText.erase(static_cast<size_t>(position), static_cast<size_t>(n));
        changed();
    }
    return *this;
}

// A replacement of 0 cuts the text at index, which TKFilePath::isDirectory uses; the recount after
// changed() makes the new length show.
bool TKString::replaceAt(int32_t index, char16_t expected, char16_t replacement)
{
    if (index < 0 || index >= length() || mText[static_cast<size_t>(index)] != expected)
        return false;
    mText[static_cast<size_t>(index)] = replacement;
    changed();
    return true;
}

// For "report.txt" and ".txt" the comparison starts at 10 - 4 = 6 and leaves "report". An empty
// suffix matches and leaves the text as it was.
bool TKString::cutSuffix(const TKString& suffix)
{
    const int32_t len = length();
    const int32_t n = suffix.length();
    if (n > len || mText.compare(static_cast<size_t>(len - n), static_cast<size_t>(n), suffix.data(),
                                 static_cast<size_t>(n)) != 0)
        return false;
    mText.resize(static_cast<size_t>(len - n));
    changed();
    return true;
}

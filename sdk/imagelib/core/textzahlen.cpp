/*
 * Writes and reads numbers without the process locale: to_chars for output, a hand-written loop
 * for integers and strtod_l with a private "C" locale for reals. Readers move the position and set
 * the value only on success, so a caller can try something else at the same place.
 */
#include "textzahlen.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IstLeer(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t UeberspringeLeer(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IstLeer(text[pos]))
        ++pos;
    return pos;
}

// A "C" locale object for strtod_l; the process locale is never touched.
locale_t CLocale()
{
    // Created once at the first call and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

void HaengeGanzzahlAn(std::string* text, std::int64_t wert)
{
    // The longest value, -9223372036854775808, takes 20 characters; to_chars adds no terminator,
    // hence the append up to result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, wert);
    text->append(buffer, result.ptr);
}

void HaengeDoubleAn(std::string* text, double wert)
{
    // The largest double has 309 digits before the point; sign, point and six decimals make 317.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, wert, std::chars_format::fixed, 6);
    text->append(buffer, result.ptr);
}

bool LeseGanzzahl(std::string_view text, std::size_t* pos, std::int32_t* wert)
{
    std::size_t p = UeberspringeLeer(text, *pos);
    bool negativ = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negativ = text[p] == '-';
        ++p;
    }
    const std::size_t ziffernAnfang = p;
    std::int64_t betrag = 0;
    // One above the int32 maximum, so that -2147483648 is still reached exactly.
    constexpr std::int64_t kGrenze = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        // Held at the limit on each digit, so a number of any length cannot overflow the int64,
        // yet its digits are all consumed.
        betrag = std::min(betrag * 10 + (text[p] - '0'), kGrenze);
        ++p;
    }
    // A lone sign is no number.
    if (p == ziffernAnfang)
        return false;
    const std::int64_t v = negativ ? -betrag : betrag;
    *wert = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    *pos = p;
    return true;
}

bool LeseDouble(std::string_view text, std::size_t* pos, double* wert)
{
    const std::size_t p = UeberspringeLeer(text, *pos);
    std::size_t ende = p;
    while (ende < text.size() && !IstLeer(text[ende]))
        ++ende;
    if (ende == p)
        return false;
    // strtod needs a terminated copy of the word.
    const std::string wort(text.substr(p, ende - p));
    char* rest = nullptr;
    const double v = strtod_l(wort.c_str(), &rest, CLocale());
    // "12abc" yields 12 and leaves the position at the "a"; a word with no number at its start
    // fails.
    if (rest == wort.c_str())
        return false;
    *wert = v;
    *pos = p + static_cast<std::size_t>(rest - wort.c_str());
    return true;
}

/*
 * Records time-stamped, labelled steps in fixed arrays and yields the time between the first and
 * last. The count stays below the capacity, so the next write index is valid without a check.
 */
#include "ctimetable.h"

#include <chrono>
#include <cstring>

namespace {

double JetztMillisekunden()
{
    using Millis = std::chrono::duration<double, std::milli>;
    // The steady clock ignores changes of the system time; only differences of these values have a
    // meaning.
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int CTimeTable::AddEntry(std::int32_t tag, const char* label)
{
    tags[count] = tag;
    times[count] = JetztMillisekunden();
    const std::size_t length = label ? strnlen(label, kLabelLaenge - 1) : 0;
    if (length > 0)
        std::memcpy(labels[count], label, length);
    labels[count][length] = '\0';
    ++count;
    // With capacity 2000 the count stops at 1999, so further entries keep overwriting index 1999.
    if (count >= capacity)
        count = capacity - 1;
    return 0;
}

int CTimeTable::Append(const CTimeTable* other)
{
    std::int32_t n = other->count;
    // At count 1990 there is room for 1999 - 1990 = 9 more entries; the rest is dropped.
    if (count + n > capacity - 1)
        n = capacity - 1 - count;
    for (std::int32_t k = 0; k < n; ++k) {
        tags[count + k] = other->tags[k];
        times[count + k] = other->times[k];
        std::memcpy(labels[count + k], other->labels[k], kLabelLaenge);
    }
    if (n > 0)
        count += n;
    return 0;
}

int CTimeTable::Clear()
{
    count = 0;
    return 0;
}

int CTimeTable::Gesamtzeit(double* milliseconds) const
{
    *milliseconds = count > 0 ? times[count - 1] - times[0] : 0.0;
    return 0;
}

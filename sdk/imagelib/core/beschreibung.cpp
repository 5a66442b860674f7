/*
 * Packs fixed-stride text lines into one newline-separated buffer, with a running byte count that
 * becomes the reported length.
 */
#include "beschreibung.h"

#include <cstring>

namespace {
constexpr std::size_t kZeilenAbstand = 80;
}

int BeschreibungZusammensetzen(std::int32_t capacity, std::int32_t* length, char* text, std::int32_t lineCount,
                               std::int32_t /*unused*/, const char* lines)
{
    std::int64_t used = 0;
    for (std::int32_t i = 0; i < lineCount; ++i) {
        const char* line = lines + static_cast<std::size_t>(i) * kZeilenAbstand;
        const std::size_t lineLength = strnlen(line, kZeilenAbstand);
        // One byte stays free for the terminator: with capacity 10 and nothing written, 8
        // characters fit (9 bytes with the newline), 9 do not.
        if (used + static_cast<std::int64_t>(lineLength) + 1 >= capacity)
            break;
        std::memcpy(text + used, line, lineLength);
        used += static_cast<std::int64_t>(lineLength);
        text[used++] = '\n';
    }
    if (used < capacity)
        text[used] = '\0';
    *length = static_cast<std::int32_t>(used);
    return 0;
}

#pragma once
// Joins the fixed-width description lines of an algorithm class into one text.

#include <cstdint>

// lines: lineCount NUL-terminated texts at an 80-byte stride. Each line is copied with a
// newline behind it while length + line + 1 stays below the capacity; the first line that
// does not fit ends the text, which is NUL-terminated. 0.
int BeschreibungZusammensetzen(std::int32_t capacity, std::int32_t* length, char* text, std::int32_t lineCount,
                               std::int32_t unused, const char* lines);

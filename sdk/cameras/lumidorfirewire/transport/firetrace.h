#pragma once

// The transport's diagnostic trace: formatted text to the debugger output.
void fireTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Only when enabled (a trace bit of the caller).
#define FIRE_TRACE(enabled, ...)  \
    do {                          \
        if (enabled)              \
            fireTrace(__VA_ARGS__); \
    } while (0)

#include "firetrace.h"
#include "win32system.h"

#include <cstdarg>
#include <cstdio>

void fireTrace(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    OutputDebugStringA(text);
}

/* A camera module for the loader's tests: the twelve host functions over four 64 x 4 grey frames,
 * frame n filled with n + 1. Built a second time without SetPicNum. Counters for the tests. */
#include <stdbool.h>
#include <stdint.h>
#include <string.h>

/* Keeps these names visible to a symbol lookup even where the build hides symbols by default. */
#define EXPORT __attribute__((visibility("default")))

enum { kWidth = 64, kHeight = 4, kFrames = 4 };

static unsigned char g_frames[kFrames][kWidth * kHeight];
static int g_picNum;
EXPORT int g_creates, g_deletes, g_starts, g_stops, g_comCode, g_trigger;
EXPORT char g_settings[256];

typedef struct
{
    int32_t left, top, right, bottom;
} Rect;

EXPORT bool Create(void* host, int flag, const char* path, int width, int height, int buffers, int bits)
{
    (void)host, (void)flag, (void)width, (void)height, (void)buffers, (void)bits;
    ++g_creates;
    /* Copies at most 255 bytes, so the last byte stays zero and ends the text. */
    strncpy(g_settings, path ? path : "", sizeof g_settings - 1);
    for (int n = 0; n < kFrames; ++n)
        memset(g_frames[n], n + 1, sizeof g_frames[n]);
    /* Not 0, so that the effect of Start(true) can be seen. */
    g_picNum = 3;
    /* A path containing "refuse" makes creation fail, but only after the counter and the frames
       have been set. */
    return !path || !strstr(path, "refuse");
}
EXPORT bool Delete(void) { return ++g_deletes > 0; }
EXPORT bool Start(bool reset)
{
    if (reset)
        g_picNum = 0;
    return ++g_starts > 0;
}
EXPORT void Stop(void) { ++g_stops; }
/* Two starts need two stops before this turns false. */
EXPORT bool IsLive(void) { return g_starts > g_stops; }
EXPORT bool SetTrigger(bool stop) { return (g_trigger = stop) != 0; }
/* The frames stay the module's own; an index outside 0 to 3 gives null. */
EXPORT unsigned char* GetFrame(int index) { return index >= 0 && index < kFrames ? g_frames[index] : 0; }
EXPORT void GetDimension(int* width, int* height, int* bits)
{
    *width = kWidth;
    *height = kHeight;
    *bits = 8;
}
EXPORT int GetPicNum(void) { return g_picNum; }
#ifndef FAKE_WITHOUT_SETPICNUM
EXPORT bool SetPicNum(int n)
{
    g_picNum = n;
    return true;
}
#endif
/* Depends on the argument, so a caller can check that it arrived: 5 gives 10. */
EXPORT int GetText(int n) { return n * 2; }
EXPORT bool ComInfo(void* host, Rect rect, uint32_t code, intptr_t value)
{
    (void)host, (void)rect, (void)value;
    g_comCode = (int)code;
    return true;
}

/*
 * Checks the steppable clock, movable global memory blocks and shared mappings. The clock test
 * switches a process-wide mode on and returns to real time at its end. The memory tests follow
 * blocks and views through growth, release and a repeated release, which must be reported as a
 * failure.
 */
#include "win32clock.h"
#include "win32memory.h"
#include "win32sync.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Win32Clock, ManualModeStandsStillUntilSteppedAndTheCounterFollows)
{
    win32SetManualClock(true);
    const DWORD tick = GetTickCount();
    LARGE_INTEGER frequency{}, before{}, after{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // Ten million counts a second make 10,000 per millisecond, so the 15 ms step below must add
    // 150,000.
    EXPECT_EQ(frequency.QuadPart, 10000000);
    QueryPerformanceCounter(&before);
    Sleep(20); // stays real, moves nothing
    EXPECT_EQ(GetTickCount(), tick);
    win32AdvanceClock(15);
    QueryPerformanceCounter(&after);
    EXPECT_EQ(GetTickCount(), tick + 15);
    EXPECT_EQ(after.QuadPart - before.QuadPart, 150000);
    win32SetManualClock(false);
    // Back in real time, the tick count must not fall behind the time already stepped.
    EXPECT_GE(GetTickCount(), tick + 15);
}

TEST(Win32Memory, GlobalBlocksGrowKeepTheirBytesAndFreeOnce)
{
    HGLOBAL block = GlobalAlloc(GHND, 4);
    ASSERT_NE(block, nullptr);
    auto* p = static_cast<uint8_t*>(GlobalLock(block));
    EXPECT_EQ(p[3], 0);
    p[0] = 42;
    GlobalUnlock(block);
    // Growing may return another handle, so only the new one is used from here. Zero-init applies
    // to the added bytes: byte 0 keeps 42 and byte 4095 reads 0.
    HGLOBAL grown = GlobalReAlloc(block, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(GlobalSize(grown), 4096u);
    EXPECT_EQ(static_cast<uint8_t*>(GlobalLock(grown))[0], 42);
    EXPECT_EQ(static_cast<uint8_t*>(GlobalLock(grown))[4095], 0);
    // GlobalFree returns null on success and the handle itself on failure, which is how the second
    // call shows its refusal.
    EXPECT_EQ(GlobalFree(grown), nullptr);
    EXPECT_EQ(GlobalSize(grown), 0u);
    EXPECT_EQ(GlobalFree(grown), grown);
}

TEST(Win32Memory, ViewsOfOneSectionShareTheirPages)
{
    HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, nullptr);
    ASSERT_NE(section, nullptr);
    // Length 0 maps the whole section, here the same 100 bytes as the next view; asking for 101
    // fails below.
    auto* a = static_cast<char*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* b = static_cast<char*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 100));
    ASSERT_TRUE(a && b);
    strcpy(a, "shared");
    EXPECT_STREQ(b, "shared");
    EXPECT_EQ(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 101), nullptr);
    CloseHandle(section); // views keep the pages
    EXPECT_STREQ(b, "shared");
    EXPECT_TRUE(UnmapViewOfFile(a));
    EXPECT_FALSE(UnmapViewOfFile(a));
    UnmapViewOfFile(b);
    // INVALID_HANDLE_VALUE asks for memory without a file; a null handle does not and is refused.
    EXPECT_EQ(CreateFileMappingA(nullptr, nullptr, PAGE_READWRITE, 0, 100, nullptr), nullptr);
}

/*
 * Exercises the image, range, point and byte-swap types through their public fields and answers.
 * The answers are not uniform: Create gives 0 on success and 1 on failure, while the range
 * setters, Freigabe, Clear and Nullsetzen give 1. Block sizes go through one helper, which is
 * exact under AddressSanitizer and a lower bound elsewhere. The test that limits the address space
 * exists only in builds without that sanitizer and does its work in a child process.
 */
#include "core/bytetausch.h"
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "core/cbereich_offset.h"
#include "core/ci4matrix.h"
#include "core/ckreisbereich.h"
#include "core/i2matrix.h"
#include "core/matrixgroesse.h"
#include "core/punktwert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define IMAGELIB_ASAN 1
#endif

namespace core_typen {

// Asserts that a C-heap block holds exactly `bytes` usable bytes as far as the build can see.
void ErwarteBlockGroesse(const void* block, std::size_t bytes)
{
    // ASSERT leaves only this helper, so after a null block the calling test still runs on.
    ASSERT_NE(block, nullptr);
#if defined(IMAGELIB_ASAN)
    // No poisoned byte inside the block and a poisoned one right behind it together pin the size
    // exactly.
    EXPECT_EQ(__asan_region_is_poisoned(const_cast<void*>(block), bytes), nullptr);
    EXPECT_NE(__asan_address_is_poisoned(static_cast<const char*>(block) + bytes), 0);
#else
    // The allocator may round a block up, so this can only prove that it is not too small.
    EXPECT_GE(malloc_usable_size(const_cast<void*>(block)), bytes);
#endif
}


TEST(Bildtypen, PlainRecordsStayTriviallyCopyable)
{
    // Trivially copyable also means a trivial destructor, so an I2Matrix going out of scope
    // releases nothing.
    static_assert(std::is_trivially_copyable_v<I2Matrix>);
    I2Matrix leer;
    EXPECT_EQ(leer.rows, 0);
    EXPECT_EQ(leer.columns, 0);
    EXPECT_EQ(leer.pixels, nullptr);
}

TEST(Bildtypen, I2MatrixCreateAllocatesAndFreesOldPixels)
{
    I2Matrix m;
    ASSERT_EQ(m.Create(3, 4), 0);
    // Rows times columns times two bytes a sample: 3 * 4 * 2 = 24.
    ErwarteBlockGroesse(m.pixels, 3 * 4 * 2);
    ASSERT_EQ(m.Create(5, 6), 0);  // frees the first block (a leak would show under the sanitizer)
    EXPECT_EQ(m.rows, 5);
    EXPECT_EQ(m.columns, 6);
    ErwarteBlockGroesse(m.pixels, 5 * 6 * 2);
    // The record has no destructor of its own to do this, so the test has to free the last block.
    std::free(m.pixels);
}

TEST(Bildtypen, OversizedOrNegativeSizesAnswerOutOfMemory)
{
    struct Fall
    {
        std::int32_t rows;
        std::int32_t columns;
    };
    // 46341 * 46341 = 2147488281 is just above the int32 maximum of 2147483647, so this pair
    // catches a pixel count that wraps; the negative sizes catch a check made on the product
    // alone.
    for (const Fall fall : {Fall{70000, 70000}, Fall{-1, 10}, Fall{10, -1}, Fall{46341, 46341}}) {
        SCOPED_TRACE(std::to_string(fall.rows) + " x " + std::to_string(fall.columns));
        I2Matrix m;
        EXPECT_EQ(m.Create(fall.rows, fall.columns), 1);
        EXPECT_EQ(m.pixels, nullptr);
        // A failed I2Matrix keeps the requested size next to its null pixels, so rows and columns
        // alone do not show that there is an image.
        EXPECT_EQ(m.rows, fall.rows);
        EXPECT_EQ(m.columns, fall.columns);

        C3I2Matrizen planes;
        EXPECT_EQ(planes.Create(fall.rows, fall.columns), 1);
        // The planes differ: the image size falls to 0 x 0 and only the plane size keeps the
        // request.
        EXPECT_EQ(planes.rows, 0);
        EXPECT_EQ(planes.columns, 0);
        EXPECT_EQ(planes.planeRows, fall.rows);
        EXPECT_EQ(planes.planes[0], nullptr);
    }
    // Three or four bytes a pixel: the byte count leaves the int32 range first.
    C3I1Matrix farbe;
    // 30000 * 30000 is 900000000 pixels and fits int32, but three bytes each make 2700000000. With
    // alpha, 24000 * 24000 * 4 = 2304000000 is too much as well, though three bytes a pixel would
    // still fit.
    EXPECT_EQ(farbe.Create(30000, 30000, 0), 1);
    EXPECT_EQ(farbe.pixels, nullptr);
    EXPECT_EQ(farbe.Create(24000, 24000, 1), 1);
}

TEST(Bildtypen, ColourImageBytesFollowTheAlphaState)
{
    C3I1Matrix m;
    // Set before Create to show that Create leaves the format alone; Freigabe below puts it back
    // to 0.
    m.format = 11;
    ASSERT_EQ(m.Create(10, 20, 1), 0);
    // 10 * 20 pixels take 800 bytes with alpha and 600 without.
    ErwarteBlockGroesse(m.pixels, 800);
    EXPECT_EQ(m.format, 11);
    EXPECT_EQ(m.alphaState, 1);
    ASSERT_EQ(m.Create(10, 20, 0), 0);
    ErwarteBlockGroesse(m.pixels, 600);
    EXPECT_EQ(m.Freigabe(), 1);
    EXPECT_EQ(m.pixels, nullptr);
    EXPECT_EQ(m.format, 0);
    EXPECT_EQ(m.rows, 0);
}

TEST(Bildtypen, AttachedBuffersAreNeverFreedByTheValue)
{
    std::uint8_t fremd[12] = {};
    {
        // Both records end with this scope while pointing at a stack array, so a destructor that
        // freed pixels would fail here.
        C3I1Matrix m;
        EXPECT_EQ(m.SetzeDaten(2, 2, fremd, 0), 0);
        C3I1Matrix kopie = m;  // a plain record copy shares the caller's buffer
        EXPECT_EQ(kopie.pixels, fremd);
    }
    std::uint16_t a[4];
    std::uint16_t b[4];
    std::uint16_t c[4];
    C3I2Matrizen planes;
    EXPECT_EQ(planes.SetzeDaten(2, 2, a, b, c), 0);
    EXPECT_EQ(planes.planeRows, 2);
    EXPECT_EQ(planes.columns, 2);
    EXPECT_EQ(planes.planes[1], b);
}

TEST(Bildtypen, PlanesCreateAndClear)
{
    C3I2Matrizen planes;
    ASSERT_EQ(planes.Create(4, 5), 0);
    EXPECT_EQ(planes.rows, 4);
    EXPECT_EQ(planes.planeColumns, 5);
    for (std::uint16_t* plane : planes.planes)
        ErwarteBlockGroesse(plane, 40);
    EXPECT_EQ(planes.Clear(), 1);
    EXPECT_EQ(planes.planes[2], nullptr);
    EXPECT_EQ(planes.planeRows, 0);
}

#if !defined(IMAGELIB_ASAN)

// The first field of statm is the total virtual size in pages, the same quantity RLIMIT_AS limits.
std::size_t BelegterAdressraum()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t seiten = 0;
    statm >> seiten;
    return seiten * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs in the death-test child: a limit on the address space lets the first plane fit
// and the second not.
[[noreturn]] void PrueftEbenenUnterGrenze()
{
    constexpr std::size_t kEbene = 10000u * 10000u * 2u;
    // One plane is 200000000 bytes and the limit leaves 300000000 beyond current use, so after the
    // first plane about 100000000 remain, too few for the second.
    const rlim_t grenze = BelegterAdressraum() + kEbene + kEbene / 2;
    const rlimit limit{grenze, grenze};
    setrlimit(RLIMIT_AS, &limit);
    C3I2Matrizen planes;
    const int ergebnis = planes.Create(10000, 10000);
    // Judged before Clear, which would wipe the state under test.
    const bool ok = ergebnis == 1 && planes.rows == 0 && planes.columns == 0 && planes.planeRows == 10000
                    && planes.planes[0] != nullptr && planes.planes[1] == nullptr;
    planes.Clear();
    // _Exit skips static destructors and exit handlers, which would otherwise run under the tight
    // limit; the exit code carries the verdict to the parent.
    std::_Exit(ok && planes.planes[0] == nullptr ? 0 : 1);
}


// The second plane does not fit: 1, image size 0 x 0, plane size kept, the planes that
// were allocated stay until Clear.
TEST(BildtypenDeathTest, PlaneThatCannotBeAllocatedKeepsTheOthersUntilClear)
{
    // This style starts the test binary afresh for the child instead of continuing from a bare
    // fork, so threads of the parent do not matter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PrueftEbenenUnterGrenze(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(Bereiche, SetTakesColumnsFirstAndStoresRowsFirst)
{
    CBereich b;
    EXPECT_EQ(b.firstRow, 0);
    // The arguments are column, row, column, row: 2 and 5 become firstColumn 2 and firstRow 5.
    EXPECT_EQ(b.Set(2, 5, 9, 7), 1);
    EXPECT_EQ(b.firstRow, 5);
    EXPECT_EQ(b.firstColumn, 2);
    EXPECT_EQ(b.lastRow, 7);
    EXPECT_EQ(b.lastColumn, 9);
    CBereich kopie;
    EXPECT_EQ(kopie.Kopiere(&b), 1);
    EXPECT_EQ(kopie.lastColumn, 9);
    EXPECT_EQ(kopie.firstRow, 5);

    CBereich_Offset o;
    // Set beforehand to show that SetMitOffset does not touch the flag.
    o.flag = true;
    EXPECT_EQ(o.SetMitOffset(1, 2, 3, 4, 3), 1);
    EXPECT_EQ(o.firstRow, 2);
    EXPECT_EQ(o.lastColumn, 3);
    EXPECT_EQ(o.offset, 3);
    EXPECT_TRUE(o.flag);
    CBereich& basis = o;
    basis.Set(7, 8, 9, 10);  // slot 0 through the base
    EXPECT_EQ(o.firstColumn, 7);
    EXPECT_EQ(o.offset, 3);

    CKreisBereich k;
    // Column first again: centre at column 10, row 20, and rim point at column 13, row 24.
    EXPECT_EQ(k.Set(10, 20, 13, 24), 1);
    EXPECT_EQ(k.centreRow, 20);
    EXPECT_EQ(k.centreColumn, 10);
    EXPECT_EQ(k.rimRow, 24);
    EXPECT_EQ(k.rimColumn, 13);
}

TEST(Bereiche, SizeRecordsAndPointValues)
{
    MatrixGroesse g;
    EXPECT_EQ(g.SetzeSpaltenZeilen(640, 480), 1);
    EXPECT_EQ(g.rows, 480);
    EXPECT_EQ(g.columns, 640);
    C3I2Matrizen planes;
    planes.planeRows = 12;
    planes.planeColumns = 34;
    // With an image size of 0 rows, the 12 expected below can only come from the plane size.
    planes.rows = 0;
    EXPECT_EQ(g.AusEbenen(&planes), 1);
    EXPECT_EQ(g.rows, 12);
    EXPECT_EQ(g.columns, 34);
    I2Matrix bild;
    bild.rows = 3;
    bild.columns = 4;
    g.AusMatrix(&bild);
    EXPECT_EQ(g.columns, 4);

    PunktWert p;
    EXPECT_EQ(p.Set(4, 9, -2), 1);
    EXPECT_EQ(p.row, 9);
    EXPECT_EQ(p.column, 4);
    EXPECT_EQ(p.value, -2);
}

TEST(Bytetausch, SwapsInPlace)
{
    unsigned char zwei[] = {1, 2, 3, 4};
    // The count is in 16-bit units: 2 covers all four bytes.
    EXPECT_EQ(VertauscheBytes16(2, zwei), 1);
    EXPECT_EQ(std::memcmp(zwei, "\x02\x01\x04\x03", 4), 0);
    unsigned char vier[] = {1, 2, 3, 4};
    EXPECT_EQ(VertauscheBytes32(vier), 0);
    EXPECT_EQ(std::memcmp(vier, "\x04\x03\x02\x01", 4), 0);
    unsigned char acht[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(VertauscheBytes64(acht), 0);
    EXPECT_EQ(std::memcmp(acht, "\x08\x07\x06\x05\x04\x03\x02\x01", 8), 0);
}

TEST(Bildtypen, FourByteMatrixZeroFill)
{
    CI4Matrix m;
    EXPECT_EQ(m.Nullsetzen(), 1);  // nothing to fill
    m.owner = true;
    m.rows = 2;
    m.columns = 3;
    m.pixels = static_cast<std::uint32_t*>(std::malloc(6 * 4));
    // A non-zero pattern, so that memory which happens to be zero cannot pass for a working fill.
    std::memset(m.pixels, 0xAB, 6 * 4);
    EXPECT_EQ(m.Nullsetzen(), 1);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(m.pixels[k], 0u);
    // the owning matrix frees its pixels on destruction
}

} // namespace core_typen

/*
 * Renders text in white on black and turns the lit pixels into sets or bit lists that can be
 * compared exactly. Expected bold and italic shapes are derived from the normal rendering, so
 * those checks need no stored images. Character codes are compared with one another and with the
 * box drawn for a missing glyph. The line breaking tests use the record of text calls instead of
 * pixels: they measure first, clear the record, then draw and read back one entry for each line.
 */
#include "gdifixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kInk = RGB(255, 255, 255);

// The lit pixels of text drawn in white on black with a font, as a set of (x, y) keys.
std::set<int> inkOf(const std::string& text, int weight, bool italic, const char* face = "Arial")
{
    DibCanvas canvas(200, -40, 24);
    HFONT font = CreateFontA(24, 12, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    SelectObject(canvas.dc, font);
    SetTextColor(canvas.dc, kInk);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutA(canvas.dc, 0, 0, text.c_str(), int(text.size()));
    // A key is y * 1000 + x. As x stays below 200, keys are unique, key + 1 is the pixel to the
    // right, and key / 1000 is the row; the tests below depend on this.
    std::set<int> lit;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (GetPixel(canvas.dc, x, y) == kInk)
                lit.insert(y * 1000 + x);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    return lit;
}

TEST(GdiFontMapping, FaceKeepsTheGlyphsWeightBoldensAndItalicSlants)
{
    const std::set<int> normal = inkOf("Hl", FW_NORMAL, false);
    // Empty sets would make all the comparisons below hold without proving anything.
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(inkOf("Hl", FW_NORMAL, false, "Courier New"), normal);
    EXPECT_EQ(inkOf("Hl", FW_LIGHT, false), normal);

    // Bold: every normal pixel and the one right of it.
    const std::set<int> bold = inkOf("Hl", FW_BOLD, false);
    // Inserting into a copy while walking the original keeps a widened pixel from being widened
    // again; pixels that were already lit merge in the set.
    std::set<int> widened = normal;
    for (int key : normal)
        widened.insert(key + 1);
    EXPECT_EQ(bold, widened);
    // Semibold gives the same pixels as bold, so weight selects between two renderings and does
    // not thicken by degrees.
    EXPECT_EQ(inkOf("Hl", FW_SEMIBOLD, false), bold);

    // Italic: row y moves right by (23 - y) / 4 pixels (cell height 24).
    const std::set<int> italic = inkOf("Hl", FW_NORMAL, true);
    // Integer division moves rows in steps of four: row 0 shifts by 23 / 4 = 5, row 19 by 1, and
    // rows 20 to 23 stay in place.
    std::set<int> slanted;
    for (int key : normal)
        slanted.insert(key + (23 - key / 1000) / 4);
    EXPECT_EQ(italic, slanted);
}

// The glyph drawn for one byte in an 6 x 8 cell, as 48 bits.
std::vector<bool> glyph(HDC dc, unsigned char c)
{
    const RECT cell{0, 0, 6, 8};
    // The caller draws with a transparent background, so without this fill the previous glyph
    // would remain underneath.
    gdiFillSolid(dc, cell, RGB(0, 0, 0));
    // One byte without a terminator, which is enough because TextOut is given the length.
    const char text[1] = {char(c)};
    TextOutA(dc, 0, 0, text, 1);
    std::vector<bool> bits;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            bits.push_back(GetPixel(dc, x, y) == kInk);
    return bits;
}

TEST(GdiFontGlyphs, EveryLatinOneCharacterHasItsOwnGlyph)
{
    DibCanvas canvas(8, -8, 24);
    HFONT font = CreateFontA(8, 6, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(canvas.dc, font);
    SetTextColor(canvas.dc, kInk);
    SetBkMode(canvas.dc, TRANSPARENT);
    // An undefined code serves as the reference for the missing-glyph box that the loop compares
    // with.
    const std::vector<bool> unknown = glyph(canvas.dc, 0x7F);
    ASSERT_EQ(std::count(unknown.begin(), unknown.end(), true), 20); // the box of a missing glyph
    const std::set<unsigned> undefined{0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D};
    // Characters that look alike on purpose: blanks, and the dashes the cell cannot tell apart.
    const std::set<unsigned> twins{0xA0, 0xAD, 0x97};
    std::set<std::vector<bool>> seen;
    // The counter is wider than a byte, because an unsigned char could never exceed 0xFF and the
    // loop would not end.
    for (unsigned c = 0x20; c <= 0xFF; ++c) {
        const std::vector<bool> g = glyph(canvas.dc, static_cast<unsigned char>(c));
        if (undefined.count(c)) {
            EXPECT_EQ(g, unknown) << std::hex << c;
            continue;
        }
        EXPECT_NE(g, unknown) << std::hex << c;
        // The twins are excused only from being unique; the check above still requires them to
        // have a glyph.
        if (!twins.count(c)) {
            EXPECT_TRUE(seen.insert(g).second) << "glyph of 0x" << std::hex << c << " repeats another";
        }
    }
    // The kit's own texts: micro, degree and sharp s.
    EXPECT_NE(glyph(canvas.dc, 0xB5), glyph(canvas.dc, 'u'));
    EXPECT_NE(glyph(canvas.dc, 0xDF), glyph(canvas.dc, 'B'));
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// One text with its format flags and the lines expected from it. The number of lines also fixes
// the expected height, 16 pixels for each.
struct WrapCase
{
    const char* name;
    const char* text;
    int width; // in 8-pixel cells
    UINT format;
    std::vector<std::string> lines;
};

class DrawTextLines : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(DrawTextLines, BreakAtBlanksWithinTheWidth)
{
    const WrapCase& c = GetParam();
    DibCanvas canvas(400, -200, 24);
    HFONT font = CreateFontA(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(canvas.dc, font);
    // The bottom of 30 is deliberately not the answer: measuring must replace it, even for a
    // single line, which ends at 36.
    RECT measured{10, 20, 10 + 8 * c.width, 30};
    EXPECT_EQ(DrawTextA(canvas.dc, c.text, -1, &measured, c.format | DT_CALCRECT), 16 * int(c.lines.size()));
    EXPECT_EQ(measured.bottom, 20 + 16 * int(c.lines.size()));
    // Starts the record afresh so that the entries read below come from the drawing call alone.
    gdiClearTextCalls();
    RECT r{10, 20, 10 + 8 * c.width, 200};
    DrawTextA(canvas.dc, c.text, -1, &r, c.format);
    std::vector<std::string> lines;
    for (const GdiTextCall& call : gdiTextCalls()) {
        lines.push_back(call.text);
        // The line has already been added, so its index is the size minus one: the second line is
        // expected at 20 + 16 = 36.
        EXPECT_EQ(call.y, 20 + 16 * (int(lines.size()) - 1));
    }
    EXPECT_EQ(lines, c.lines);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// At 12 cells "Select Item" takes 11 and "for" no longer fits, so the break falls at the blank,
// which appears on neither line. A word of 12 cells in a width of 5 is kept whole on a line of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Gdi, DrawTextLines,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "Select Item", 11, DT_WORDBREAK, {"Select Item"}},
        WrapCase{"BreaksAtTheLastBlankThatFits", "Select Item for more", 12, DT_WORDBREAK,
                 {"Select Item", "for more"}},
        WrapCase{"BlankAtTheEdgeIsDropped", "abc def", 3, DT_WORDBREAK, {"abc", "def"}},
        WrapCase{"LongWordStandsAlone", "a verylongword b", 5, DT_WORDBREAK, {"a", "verylongword", "b"}},
        WrapCase{"NewlinesStillBreak", "ab\ncd ef", 5, DT_WORDBREAK, {"ab", "cd ef"}},
        WrapCase{"WithoutWordBreakOnlyNewlines", "Select Item for more", 5, 0, {"Select Item for more"}},
        WrapCase{"SingleLineIgnoresBoth", "ab\ncd ef", 2, DT_WORDBREAK | DT_SINGLELINE, {"ab\ncd ef"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

} // namespace

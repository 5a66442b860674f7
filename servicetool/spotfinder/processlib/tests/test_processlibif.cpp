/*
 * Checks the search library from outside: parameter text in, frames or hand-built tables through,
 * table bytes and converted entries out. The helpers make repeatable dark frames and encode tables
 * word by word, so the expected entries follow from the rows and columns set there. Tests that
 * merge or compare the current table run a search first, since it is empty until then.
 */
#include "processlibif.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Opened in binary mode so that the CR LF line ends, which the round-trip test compares, stay
// untouched. A file that cannot be opened gives an empty string.
std::string ParameterText()
{
    std::ifstream datei(SPOTFINDER_PARAMETER_TEXT, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), {});
}

using Words = std::vector<uint16_t>;

// i counts words, not bytes, and the low byte comes first: 0x38, 0x04 reads as 0x0438 = 1080.
uint16_t Word(const std::vector<uint8_t>& table, size_t i)
{
    return uint16_t(table[2 * i] | table[2 * i + 1] << 8);
}

// Shifts split the words, so the byte order does not depend on the machine running the test.
std::vector<uint8_t> Bytes(const Words& words)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

// A version-1 type-2 table of rows x columns with the given points {column, row} and one
// column defect {column, first row, last row}.
std::vector<uint8_t> Table(int rows, int columns, const std::vector<std::pair<int, int>>& points,
                           std::vector<uint16_t> column = {})
{
    // Sixteen header words come first; words 4 and 5 count the points and column defects, words 10
    // and 11 give the image rows and columns. The entries must follow in that order, two words a
    // point and three for the column defect, or the counts no longer match the data.
    Words w{1, 2, 0, 0, uint16_t(points.size()), uint16_t(column.empty() ? 0 : 1), 0, 0, 0, 0, uint16_t(rows),
            uint16_t(columns), uint16_t(8 | (247 << 8)), 0, 0, 0};
    for (const auto& p : points) {
        w.push_back(uint16_t(p.first));
        w.push_back(uint16_t(p.second));
    }
    w.insert(w.end(), column.begin(), column.end());
    return Bytes(w);
}

// Five dark 1920 x 1080 frames with a few hot pixels, a bright column and a hot 3 x 3 block.
std::vector<ProcessLibIf::Frame> DarkFrames()
{
    std::vector<ProcessLibIf::Frame> frames(5);
    for (size_t f = 0; f < frames.size(); ++f) {
        ProcessLibIf::Frame& frame = frames[f];
        frame.width = 1920;
        frame.height = 1080;
        frame.pixels.resize(size_t(1920) * 1080);
        // The background runs from 60 to 64 and shifts by one with f, so the five frames differ
        // from each other but are the same on each run.
        for (int r = 0; r < 1080; ++r)
            for (int c = 0; c < 1920; ++c)
                frame.pixels[size_t(r) * 1920 + size_t(c)] = uint16_t(60 + ((r * 7 + c * 3 + int(f)) % 5));
        for (auto [r, c] : {std::pair<int, int>{100, 200}, {500, 901}, {1000, 1700}})
            frame.pixels[size_t(r) * 1920 + size_t(c)] = 3000;
        // Added to the background, so column 1234 holds 460 to 464. The three hot pixels and the
        // block lie in other columns and keep their own levels.
        for (int r = 0; r < 1080; ++r)
            frame.pixels[size_t(r) * 1920 + 1234] += 400;
        for (int r = 700; r < 703; ++r)
            for (int c = 300; c < 303; ++c)
                frame.pixels[size_t(r) * 1920 + size_t(c)] = 2500;
    }
    return frames;
}

TEST(ProcessLibIf, VersionAndRefusedText)
{
    ProcessLibIf lib(ParameterText());
    EXPECT_EQ(lib.version(), "110");
    // No search has run yet, so the table has no bytes.
    EXPECT_EQ(lib.getBlemishData().second, 0u);
    try {
        ProcessLibIf leer("Log\r\nkein Block\r\n");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Couldnt read TextBuffer!");
    }
}

TEST(ProcessLibIf, ShippedParameterTextIsWhatTheLibraryWrites)
{
    const std::string text = ParameterText();
    std::unique_ptr<ProzessPrmListe2> liste(ProzessPrmListe2::Erzeuge());
    ASSERT_EQ(liste->LeseText(int32_t(text.size()), text.c_str()), 0);
    ASSERT_EQ(liste->count, 7);
    ProzessPrm block;
    const int32_t fpn[3] = {1007, 1000, 0};
    ASSERT_EQ(liste->HoleNachSchluessel(3, fpn, &block), 0);
    EXPECT_STREQ(block.name, "FpnStandard");
    EXPECT_EQ(std::vector<int>(block.IPrm, block.IPrm + block.IPrmLen), (std::vector<int>{14, 0, 10, 11, 4096, 0, 4, 255, 4}));
    const int32_t dunkel[3] = {0, 1, 0};
    ASSERT_EQ(liste->HoleNachSchluessel(3, dunkel, &block), 0);
    EXPECT_STREQ(block.name, "Dunkel");
    EXPECT_EQ(std::vector<double>(block.DPrm, block.DPrm + block.DPrmLen),
              (std::vector<double>{20, 20, 120, 50, 50, 50, 20, 40, 20, 40, 20}));

    // The reader puts each block in front, so a text read and written twice comes back whole.
    const std::filesystem::path ordner = std::filesystem::temp_directory_path() / "spotfinder_prm_test";
    std::filesystem::create_directories(ordner);
    // Both writes go to the same file name, so the text is returned as a string before the next
    // write replaces it.
    const auto schreibe = [&ordner](ProzessPrmListe2& l) {
        EXPECT_EQ(l.SchreibeDatei(ordner.string(), "VKIBPrm.txt"), 0);
        std::ifstream datei(ordner / "VKIBPrm.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(datei)), {});
    };
    // One read and write leaves the blocks in reverse order: A, B, C becomes C, B, A. Only the
    // second pass restores the order of the shipped text.
    const std::string einmal = schreibe(*liste);
    std::unique_ptr<ProzessPrmListe2> zweite(ProzessPrmListe2::Erzeuge());
    ASSERT_EQ(zweite->LeseText(int32_t(einmal.size()), einmal.c_str()), 0);
    const std::string geschrieben = schreibe(*zweite);
    std::filesystem::remove_all(ordner);
    // Cuts from the word Erzeugungszeit up to the carriage return, because a fresh write carries
    // its own creation time. A text without that word makes erase throw, which fails the test.
    const auto ohneZeitzeile = [](std::string s) {
        const size_t anfang = s.find("Erzeugungszeit");
        return s.erase(anfang, s.find('\r', anfang) - anfang);
    };
    EXPECT_EQ(ohneZeitzeile(geschrieben), ohneZeitzeile(text));
    EXPECT_NE(text.find("Log \t Erzeugungszeit (GM) : Fri Jul 15 06:49:44 2016\r\n"), std::string::npos);
}

TEST(ProcessLibIf, SearchWritesTheCameraTable)
{
    ProcessLibIf lib(ParameterText());
    std::vector<ProcessLibIf::Frame> frames = DarkFrames();
    ASSERT_TRUE(lib.searchSpotFinder(frames));
    const auto [data, size] = lib.getBlemishData();
    // 32 bytes are the 16 header words, the least that the reads below need.
    ASSERT_GE(size, 32u);
    const std::vector<uint8_t> table(data, data + size);
    EXPECT_EQ(Word(table, 0), 1);
    EXPECT_EQ(Word(table, 1), 2);
    EXPECT_EQ(Word(table, 10), 1080);
    EXPECT_EQ(Word(table, 11), 1920);
    const size_t p = Word(table, 4), c = Word(table, 5), dc = Word(table, 6), r = Word(table, 7), k = Word(table, 8),
                 m = Word(table, 9);
    // Points take 2 words, the three run kinds 3, clusters 4 and the last section 1. With 3
    // points, 1 column and 1 cluster that is 2 * (16 + 6 + 3 + 4 + m) = 58 + 2m bytes.
    EXPECT_EQ(size, 2 * (16 + 2 * p + 3 * (c + dc + r) + 4 * k + m));

    // Points are {column, row}, so the pixel in row 100, column 200 appears as {200, 100}. The
    // column defect is {column, first row}, while the cluster is {row, column} of the block's
    // first corner.
    const std::vector<ProcessLibIf::Blemish> expected{{ProcessLibIf::BlemishPoint, {200, 100}},
                                                      {ProcessLibIf::BlemishPoint, {901, 500}},
                                                      {ProcessLibIf::BlemishPoint, {1700, 1000}},
                                                      {ProcessLibIf::BlemishColumn, {1234, 0}},
                                                      {ProcessLibIf::BlemishCluster, {700, 300}}};
    EXPECT_EQ(lib.convertBlemishes(table), expected);
}

TEST(ProcessLibIf, ConversionSkipsTheOriginAndSortsEachKind)
{
    ProcessLibIf lib(ParameterText());
    // {0, 0} disappears, {5, 2} moves ahead of {5, 9} because equal columns sort by row, and the
    // column defect's last row 20 is not reported.
    const std::vector<uint8_t> table = Table(32, 64, {{5, 9}, {0, 0}, {3, 12}, {5, 2}}, {17, 4, 20});
    const std::vector<ProcessLibIf::Blemish> expected{{ProcessLibIf::BlemishPoint, {3, 12}},
                                                      {ProcessLibIf::BlemishPoint, {5, 2}},
                                                      {ProcessLibIf::BlemishPoint, {5, 9}},
                                                      {ProcessLibIf::BlemishColumn, {17, 4}}};
    EXPECT_EQ(lib.convertBlemishes(table), expected);

    // The same table big-endian reads the same; a version the library refuses gives nothing.
    std::vector<uint8_t> gross = table;
    for (size_t i = 0; i + 1 < gross.size(); i += 2)
        std::swap(gross[i], gross[i + 1]);
    EXPECT_EQ(lib.convertBlemishes(gross), expected);
    std::vector<uint8_t> version2 = table;
    // Byte 0 is the low byte of the version word, so this turns version 1 into 2.
    version2[0] = 2;
    EXPECT_TRUE(lib.convertBlemishes(version2).empty());
    EXPECT_TRUE(lib.convertBlemishes({}).empty());
}

TEST(ProcessLibIf, MergeKeepsTheTableOnAnotherImageSizeAndAddsNothingTwice)
{
    ProcessLibIf lib(ParameterText());
    std::vector<ProcessLibIf::Frame> frames(1);
    frames[0].width = 256;
    frames[0].height = 128;
    frames[0].pixels.assign(256 * 128, 60);
    // Index 10 * 256 + 20 is row 10, column 20, reported below as {20, 10}.
    frames[0].pixels[10 * 256 + 20] = 3000;
    ASSERT_TRUE(lib.searchSpotFinder(frames));
    // Copies the bytes, because the pointer from getBlemishData does not outlive the next merge.
    const auto tabelle = [&lib] {
        const auto [data, size] = lib.getBlemishData();
        return std::vector<uint8_t>(data, data + size);
    };
    const std::vector<uint8_t> gesucht = tabelle();
    ASSERT_FALSE(gesucht.empty());

    EXPECT_FALSE(lib.addBlemishes(Table(129, 256, {{1, 1}})));
    EXPECT_EQ(tabelle(), gesucht);
    // Three bytes hold one whole word, far short of a header; the merge must fail and keep the
    // table.
    EXPECT_FALSE(lib.addBlemishes({0x12, 0x34, 0x56}));
    EXPECT_EQ(tabelle(), gesucht);

    const std::vector<uint8_t> kamera = Table(128, 256, {{7, 3}});
    ASSERT_TRUE(lib.addBlemishes(kamera));
    const std::vector<ProcessLibIf::Blemish> einmal = lib.convertBlemishes(tabelle());
    EXPECT_EQ(einmal, (std::vector<ProcessLibIf::Blemish>{{ProcessLibIf::BlemishPoint, {7, 3}},
                                                          {ProcessLibIf::BlemishPoint, {20, 10}}}));
    // Merging the same camera table again must leave the two points as they are.
    ASSERT_TRUE(lib.addBlemishes(kamera));
    EXPECT_EQ(lib.convertBlemishes(tabelle()), einmal);
}

TEST(ProcessLibIf, SearchWithoutFramesFails)
{
    ProcessLibIf lib(ParameterText());
    std::vector<ProcessLibIf::Frame> keine;
    EXPECT_FALSE(lib.searchSpotFinder(keine));
    // Default frames have width 0, so the search returns before it calls the facade.
    std::vector<ProcessLibIf::Frame> leer(2);
    EXPECT_FALSE(lib.searchSpotFinder(leer));
    EXPECT_EQ(lib.getBlemishData().second, 0u);
}

} // namespace

/*
 * Checks how CimScanner turns the camera's property reply and its 512-byte calibration block into
 * position tables, and how it writes them back. start() puts both into the simulated camera and
 * creates the camera object the scanner is built on, so it comes first; setUp() then does the
 * reading. A damaged block is no error and leaves cleared tables, while an absent scanner or a
 * property reply of the wrong length gives an error code.
 */
#include "cimscanner.h"
#include "cameraclassfixture.h"

#include <cstring>

namespace {

// Builds the 48-byte reply: the presence word at byte 0, x at byte 20 and y at byte 24. The pair
// becomes the only entry of the single-position table.
std::vector<uint8_t> properties(uint32_t present, int32_t x, int32_t y)
{
    std::vector<uint8_t> reply(48, 0);
    std::memcpy(reply.data(), &present, 4);
    std::memcpy(reply.data() + 20, &x, 4);
    std::memcpy(reply.data() + 24, &y, 4);
    return reply;
}

// A calibration block: size, version, then header words set by the test.
struct Block
{
    // Words not listed are zero. From word 4 on, each grid has a header word followed by an x and
    // a y word per position: 2 x 2 starts at 4, 3 x 3 at 4 + 1 + 8 = 13, 4 x 4 at 13 + 1 + 18 = 32
    // and 5 x 5 at 32 + 1 + 32 = 65.
    uint16_t words[256] = {512, 256};
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> b(512);
        std::memcpy(b.data(), words, 512);
        return b;
    }
};

class CimScannerTest : public CameraClassFixture
{
protected:
    void start(const Block& block)
    {
        sim->properties[1] = properties(1, 7, -3);
        sim->dataBlocks[1024] = block.bytes();
        ASSERT_EQ(create(), 0);
        scanner = std::make_unique<CimScanner>(object, object->protocol());
    }
    void TearDown() override
    {
        // The scanner was built on the camera object and its protocol, so it goes before the base
        // fixture takes those down.
        scanner.reset();
        CameraClassFixture::TearDown();
    }
    uint16_t storedWord(int index)
    {
        uint16_t w;
        std::memcpy(&w, sim->dataBlocks[1024].data() + 2 * index, 2);
        return w;
    }
    // Every grid from 2 x 2 up cleared: calibrated, direction 1, zero offsets.
    void expectCleared()
    {
        for (int grid = 2; grid <= 6; ++grid) {
            // Tables are looked up by number of positions, not by grid width: the 3 x 3 table is
            // number 9.
            const auto* t = scanner->positionTable(grid * grid);
            EXPECT_EQ(t->calibrated, 1) << grid;
            EXPECT_EQ(t->scanWord, 1) << grid;
            for (int32_t v : t->x)
                EXPECT_EQ(v, 0);
        }
    }
    std::unique_ptr<CimScanner> scanner;
};

TEST_F(CimScannerTest, ReadsCalibratedTablesFromTheBlock)
{
    Block block;
    // Bit 0 of a header marks the mode as calibrated and the remaining bits are the direction
    // code: code 2 becomes scanWord 1, code 4 becomes scanWord 2.
    block.words[32] = 0x0003; // 4 x 4: calibrated, code 2
    // Even words are x and odd words are y, so position k gets x = 2k and y = -(2k + 1). Position
    // 15 is therefore (30, -31), with its y in word 64.
    for (int i = 0; i < 32; ++i)
        block.words[33 + i] = uint16_t(int16_t(i % 2 ? -i : i));
    block.words[4] = 0x0005; // 2 x 2: calibrated, code 4
    start(block);
    ASSERT_EQ(scanner->setUp(), 0);
    const auto* single = scanner->positionTable(1);
    EXPECT_EQ(single->calibrated, 1);
    EXPECT_EQ(single->x[0], 7);
    EXPECT_EQ(single->y[0], -3);
    const auto* t4 = scanner->positionTable(16);
    EXPECT_EQ(t4->calibrated, 1);
    EXPECT_EQ(t4->scanWord, 1);
    EXPECT_EQ(t4->x[0], 0);
    EXPECT_EQ(t4->y[0], -1);
    EXPECT_EQ(t4->x[15], 30);
    EXPECT_EQ(t4->y[15], -31);
    EXPECT_EQ(scanner->positionTable(4)->scanWord, 2);
    // Modes without bit 0 are not calibrated and go back with header 0.
    EXPECT_EQ(scanner->positionTable(9)->calibrated, 0);
    EXPECT_EQ(scanner->positionTable(9)->scanWord, 1);

    ScanCalibrationRecord record{};
    ASSERT_EQ(scanner->writeCalibrationToCamera(record), 0);
    EXPECT_EQ(storedWord(0), 512);
    EXPECT_EQ(storedWord(1), 256);
    EXPECT_EQ(storedWord(4), 0x0005);
    EXPECT_EQ(storedWord(13), 0);
    EXPECT_EQ(storedWord(32), 0x0003);
    EXPECT_EQ(storedWord(64), uint16_t(-31));
    // Reading and writing back without a change has to reproduce the block byte for byte.
    EXPECT_EQ(sim->dataBlocks[1024], block.bytes());
}

TEST_F(CimScannerTest, BadBlocksLeaveClearedTables)
{
    struct Case
    {
        const char* name;
        int word;
        uint16_t value;
    };
    // The bad code sits in the 5 x 5 header, which is reached after the 2 x 2 offsets were read.
    // Those must be wiped as well, so a block counts as a whole or not at all.
    for (const Case& c : {Case{"Version257", 1, 257}, Case{"Size511", 0, 511}, Case{"Code6In5x5", 65, 0x0007}}) {
        Block block;
        block.words[4] = 0x0003; // filled before the failing mode
        block.words[5] = 9;
        block.words[c.word] = c.value;
        sim->dataBlocks[1024] = block.bytes();
        // The camera is created in the first round only; later rounds swap the block and build a
        // new scanner on the same object.
        if (!object)
            start(block);
        scanner = std::make_unique<CimScanner>(object, object->protocol());
        EXPECT_EQ(scanner->setUp(), 0) << c.name;
        expectCleared();
    }
    // A block of the wrong length.
    sim->dataBlocks[1024].resize(500);
    scanner = std::make_unique<CimScanner>(object, object->protocol());
    EXPECT_EQ(scanner->setUp(), 0);
    expectCleared();
}

TEST_F(CimScannerTest, PropertiesDecideWhetherThereIsAScanner)
{
    start(Block{});
    sim->properties[1] = properties(0, 1, 1);
    EXPECT_EQ(scanner->setUp(), -114401);
    // 44 bytes instead of 48, which is reported differently from a reply that says there is no
    // scanner.
    sim->properties[1].resize(44);
    EXPECT_EQ(scanner->setUp(), -114402);

    // A camera that does not answer the command keeps (0, 0) and reads the block.
    sim->properties.erase(1);
    sim->faults[18] = SimFx3Camera::Fault::NegativeStatus;
    Block block;
    block.words[4] = 0x0003;
    block.words[5] = 11;
    sim->dataBlocks[1024] = block.bytes();
    scanner = std::make_unique<CimScanner>(object, object->protocol());
    ASSERT_EQ(scanner->setUp(), 0);
    EXPECT_EQ(scanner->positionTable(1)->calibrated, 1);
    EXPECT_EQ(scanner->positionTable(1)->x[0], 0);
    EXPECT_EQ(scanner->positionTable(4)->x[0], 11);
}

TEST_F(CimScannerTest, DirectionWithoutCodeIsNotWritten)
{
    start(Block{});
    ASSERT_EQ(scanner->setUp(), 0);
    // Marked as calibrated because other modes go back with header 0 and need no direction code.
    // Only directions 1 and 2 have one, so 3 must stop the write before the stored block changes.
    scanner->positionTable(4)->calibrated = 1;
    scanner->positionTable(4)->scanWord = 3;
    const auto before = sim->dataBlocks[1024];
    EXPECT_EQ(scanner->writeCalibrationToCamera(ScanCalibrationRecord{}), -114404);
    EXPECT_EQ(sim->dataBlocks[1024], before);
}

// Random calibration blocks give codes and sound tables, never a crash.
TEST_F(CimScannerTest, RandomBlocks)
{
    start(Block{});
    uint32_t seed = 105;
    for (int i = 0; i < 100; ++i) {
        Block block;
        for (int k = 0; k < 40; ++k) {
            seed = seed * 1103515245u + 12345u;
            // Hits words 2 to 201 only. Size and version stay valid, so the blocks get past those
            // two checks and the mode headers are really parsed.
            block.words[2 + (seed >> 8) % 200] = uint16_t(seed >> 16);
        }
        sim->dataBlocks[1024] = block.bytes();
        scanner = std::make_unique<CimScanner>(object, object->protocol());
        EXPECT_EQ(scanner->setUp(), 0);
    }
}

} // namespace

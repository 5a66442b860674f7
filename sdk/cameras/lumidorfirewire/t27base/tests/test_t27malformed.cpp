// Seeded random and cut camera input: frame headers, identification and calibration blocks,
// blemish areas, property limits, hex and FPGA texts. Every call answers with a code the
// camera classes define (or 0), nothing is written past a pool entry or the caller's buffer,
// and the camera keeps working afterwards.
#include "t27modelfixture.h"

#include "Vexcam.h"

#include "common/base/errortable.h"
#include "common/utils/internimage.h"
#include "firmwarehexinterpreter.h"
#include "firmwareimages.h"
#include "t27frameheader.h"
#include "t27images.h"
#include "t27supervisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kGuard = 0xA5;
constexpr size_t kGuardBytes = 64;

// A table code, a transport-range code of the FireWire classes, or success.
bool isKnownCode(int32_t result)
{
    if (result == 0 || (result <= -500001 && result >= -500077))
        return true;
    const char* text = nullptr;
    return lookupErrorCode(result, &text, nullptr) == 0;
}

bool guardIntact(const std::vector<uint8_t>& buffer, size_t from)
{
    return std::all_of(buffer.begin() + long(from), buffer.end(), [](uint8_t b) { return b == kGuard; });
}

// A valid compressed type-11 or type-16 header of w x h behind which the pixels follow.
std::vector<uint16_t> validHeader(uint16_t type, uint16_t w, uint16_t h)
{
    return {0xFFFF, type, 20, 0, 2, 1, 0, 0, 0, uint16_t((h - 1) & 0xFF), uint16_t((h - 1) >> 8), 0, 0,
            uint16_t(w & 0xFF), uint16_t(w >> 8), 0xE8, 3, 0, 0, 0};
}

TEST(T27MalformedInput, HeadersDecodeOrAreRefusedWithinTheirBuffer)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint16_t> words = validHeader(round % 2 ? 16 : 11, 64, 48);
        // Up to four words spoiled, both bytes random.
        const int spoiled = int(random() % 5);
        for (int i = 0; i < spoiled; ++i)
            words[random() % words.size()] = uint16_t(random());
        const size_t full = 40 + 2 * 64 * 48;
        const size_t capacity = round % 3 == 0 ? size_t(random() % (full + 1)) : full;
        std::vector<uint8_t> buffer(capacity + kGuardBytes, kGuard);
        for (size_t k = 0; k < words.size() && 2 * k + 1 < capacity; ++k) {
            buffer[2 * k] = uint8_t(words[k]);
            buffer[2 * k + 1] = uint8_t(words[k] >> 8);
        }
        T27FrameInfo info{};
        const int32_t result = decodeT27FrameHeader(buffer.data(), capacity, info);
        ASSERT_TRUE(result == 0 || result == -500058) << round << ": " << result;
        if (result == 0) {
            ASSERT_LE(info.headerBytes + 2ull * uint64_t(info.binnedWidth) * uint64_t(info.binnedHeight), capacity)
                << round;
            if (info.compression)
                expandT27Frame(buffer.data(), info);
        }
        ASSERT_TRUE(guardIntact(buffer, capacity)) << round;
    }
}

// Random characters of the hex alphabet and cut lines of the embedded firmware: one record
// reads as at most 16 data bytes or is refused; writing a whole text to no camera fails cleanly.
TEST(T27MalformedInput, HexRecordsAndFpgaTexts)
{
    std::mt19937 random(7);
    const std::string alphabet = ":0123456789ABCDEFabcdefxyz \r\n";
    const std::string firmware(kT27Firmware, 4000);
    FirmwareHexInterpreter hex(0);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        if (round % 2) {
            const size_t from = random() % firmware.size();
            text = firmware.substr(from, random() % 120);
            if (!text.empty())
                text[random() % text.size()] = alphabet[random() % alphabet.size()];
        } else {
            text.resize(random() % 80);
            for (char& c : text)
                c = alphabet[random() % alphabet.size()];
        }
        const char* position = text.data();
        FirmwareHexInterpreter::Record record{};
        const int32_t read = hex.readRecord(position, text.data() + text.size(), record);
        ASSERT_TRUE(read == 0 || read == -120202) << text;
        if (read == 0) {
            ASSERT_LE(record.count, 16) << text;
        }
        ASSERT_LE(position, text.data() + text.size());
        const int32_t written = hex.writeHexToFlash(text.data(), text.size());
        ASSERT_TRUE(written == 0 || written == -120201) << text;
        // FPGA text: any bytes make a bitstream of at most one bit per character.
        const std::vector<uint8_t> bits = fpgaTextToBitstream(text.data(), text.size());
        ASSERT_LE(bits.size(), text.size() / 8 + 1);
    }
}

class T27MalformedCamera : public T27ModelFixture
{
protected:
    std::mt19937 random{4711};

    std::vector<uint8_t> randomBytes(size_t maximum)
    {
        std::vector<uint8_t> bytes(random() % (maximum + 1));
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        return bytes;
    }
};

// Blemish areas of random size and content read into a buffer with a guard behind it.
TEST_F(T27MalformedCamera, BlemishAreasStayInTheCallersBuffer)
{
    ASSERT_EQ(model->init(), 0);
    for (int round = 0; round < 60; ++round) {
        sim->setBlemishAreaSize(round % 4 == 0 ? uint32_t(random()) : uint32_t(random() % 2048));
        std::vector<uint8_t> area = randomBytes(1100);
        if (area.size() >= 4 && round % 2) {
            area[0] = 0x45; // a valid tag with a random length
            area[1] = 0x23;
        }
        sim->setBlemishArea(area);
        const uint32_t room = uint32_t(random() % 1100);
        std::vector<uint8_t> buffer(room + kGuardBytes, kGuard);
        uint32_t size = room;
        const int32_t result = model->ReadBlemishEData(buffer.data(), &size);
        EXPECT_TRUE(isKnownCode(result)) << round << ": " << result;
        EXPECT_TRUE(guardIntact(buffer, room)) << round;
        if (result == 0) {
            EXPECT_LE(size, room);
        }
    }
}

// Random calibration blocks and property limits: set-up and open answer with codes, and the
// camera opens again once its own data are back.
TEST_F(T27MalformedCamera, CalibrationBlocksAndPropertyLimits)
{
    const std::vector<SimT27Camera::Property> properties = SimT27Camera::defaultProperties();
    for (int round = 0; round < 12; ++round) {
        std::vector<uint8_t> block = randomBytes(300);
        sim->setScanCalibration(block);
        std::vector<SimT27Camera::Property> spoiled = properties;
        for (int i = 0; i < 3; ++i) {
            SimT27Camera::Property& p = spoiled[random() % spoiled.size()];
            p.minimum = uint32_t(random());
            p.maximum = uint32_t(random()) >> (random() % 32);
            p.writable = uint32_t(random());
        }
        sim->setProperties(spoiled);
        if (round % 3 == 0)
            sim->setRowCount(int(random() % 6));
        const int32_t result = model->init();
        EXPECT_TRUE(isKnownCode(result)) << round << ": " << result;
        model.reset();
        model = std::make_unique<CamClassT27>(0, "Lumidor::T27plus::1207-20-0345", record);
    }
    const uint8_t directions[5] = {1, 0, 1, 0, 1};
    sim->setScanCalibration(SimT27Camera::scanCalibration(directions));
    sim->setProperties(properties);
    sim->setRowCount(4);
    EXPECT_EQ(model->init(), 0);
}

// Random identification records and calibration blocks (some cut short) on the bus: the
// listing answers with codes, and a camera with its own records back is listed again.
TEST(T27MalformedIdentification, ListingAnswersWithCodes)
{
    auto bus = SimBus::install();
    auto sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
    const CameraClassTable& table = t27CameraClassTable();
    ASSERT_EQ(table.initCameraClassLibrary(nullptr), 0);
    std::mt19937 random(99);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> identification(random() % 40);
        for (uint8_t& b : identification)
            b = uint8_t(random());
        sim->setIdentification(identification);
        std::vector<uint8_t> calibration(random() % 300);
        for (uint8_t& b : calibration)
            b = uint8_t(random() % 4);
        sim->setScanCalibration(calibration);
        ConnectedCameraList listed;
        const int32_t result = table.listConnectedCameras(1, &listed);
        EXPECT_TRUE(isKnownCode(result)) << round << ": " << result;
        for (const ConnectedCameraEntry& c : listed)
            EXPECT_LT(std::char_traits<char>::length(c.guid), sizeof c.guid);
    }
    sim->setIdentification(SimT27Camera::identification(0x43, 0x14, 12, 7, 345));
    const uint8_t directions[5] = {1, 0, 1, 0, 1};
    sim->setScanCalibration(SimT27Camera::scanCalibration(directions));
    ConnectedCameraList listed;
    ASSERT_EQ(table.listConnectedCameras(1, &listed), 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_STREQ(listed[0].guid, "Lumidor::T27plus::1207-20-0345");
    EXPECT_EQ(table.exitCameraClassLibrary(), 0);
    sim.reset();
    SimBus::uninstall();
}

// Frames whose header words the camera spoils at random: each is handed out or refused, never
// written past its pool entry, and the acquisition goes on with good frames.
TEST_F(T27MalformedCamera, SpoiledFramesLeaveTheAcquisitionWorking)
{
    ASSERT_EQ(model->init(), 0);
    const int32_t endless = 0;
    ASSERT_EQ(model->parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &endless, 0, 1), 0);
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 3; ++i)
            sim->setHeaderWord(int(1 + random() % 19), uint16_t(random()));
        ASSERT_EQ(model->startAcquisition(), 0);
        InternImage* image = nullptr;
        const int32_t result = model->getImage(&image, 2000);
        EXPECT_TRUE(result == 0 || result == -500058 || result == -3002) << round << ": " << result;
        if (result == 0) {
            ASSERT_EQ(model->releaseImage(image), 0);
        }
        sim->clearHeaderWords();
        int32_t good = -500058;
        for (int i = 0; i < 50 && good != 0; ++i)
            good = model->getImage(&image, 5000);
        ASSERT_EQ(good, 0) << round;
        ASSERT_EQ(model->releaseImage(image), 0);
        ASSERT_EQ(model->abortAcquisition(0), 0);
    }
}

} // namespace

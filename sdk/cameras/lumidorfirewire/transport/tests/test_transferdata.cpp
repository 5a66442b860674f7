/*
 * Moves blocks between host and camera and checks the request the camera saw, the bytes that
 * arrived, and how completion codes become results. Each test starts from a connected camera and
 * the number of address ranges that connection holds; a transfer, successful or not, must bring
 * the count back to it. Firmware takes a way of its own, as a series of commands, with the
 * ordinary transfer as its fallback.
 */
#include "adminfixture.h"

class TransferTest : public ConnectedFixture
{
protected:
    void SetUp() override
    {
        // The base connects the camera, so it runs first. The connection may hold ranges itself,
        // which makes this count, and not zero, the mark for a clean transfer.
        ConnectedFixture::SetUp();
        rangesAfterConnect = admin->ranges().entries().size();
    }
    size_t rangesAfterConnect = 0;
};

TEST_F(TransferTest, HostToCameraCarriesTheLengthAndRoundsTheRange)
{
    // The completion range is 8 bytes too: the 5-byte transfer logs two of them.
    struct Case { uint32_t length; std::string range; int ranges; };
    // 5 bytes are rounded up to 8 and 12 stay 12, but 65536 takes one word more, 65540.
    for (const Case& c : {Case{5, "range 0 8", 2}, Case{65536, "range 0 65540", 1}, Case{12, "range 0 12", 1}}) {
        std::vector<uint8_t> data(c.length);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7);
        bus->clearEvents();
        EXPECT_EQ(admin->WriteDataToCamera(id, c.length, data.data(), 85, 0, nullptr, 3000), 0) << c.length;
        // The request names the exact length, not the rounded size of the range.
        EXPECT_EQ(camera->lastDataRequest()[1], c.length);
        EXPECT_EQ(camera->lastDataRequest()[0], 0x5AAA5500u);
        EXPECT_EQ(bus->count(c.range), c.ranges) << c.length;
        EXPECT_EQ(camera->block(85), data);
        EXPECT_EQ(admin->ranges().entries().size(), rangesAfterConnect);
    }
}

TEST_F(TransferTest, CameraToHostReadsTheBlockAndTheValue)
{
    const std::vector<uint8_t> stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    camera->setBlock(86, stored);
    std::vector<uint8_t> buffer(10, 0);
    // The two words travel to the camera inside the request, as its words 6 and 7, even though the
    // data goes the other way.
    const uint32_t value[2] = {0x11223344, 0x55667788};
    EXPECT_EQ(admin->ReadDataFromCamera(id, 10, buffer.data(), 86, 0, const_cast<uint32_t*>(value), 3000), 0);
    EXPECT_EQ(buffer, stored);
    EXPECT_EQ(camera->lastDataRequest()[0], 0xCAAA5600u);
    EXPECT_EQ(camera->lastDataRequest()[6], 0x11223344u);
    EXPECT_EQ(camera->lastDataRequest()[7], 0x55667788u);
}

struct CompletionCase
{
    const char* name;
    // Filled by position in the table: none, code, wrongKind, length, shortWord.
    SimFireWireCamera::Completion completion;
    // 0 writes to the camera, any other value reads from it.
    int direction;
    int result;
};

class TransferCompletion : public TransferTest, public ::testing::WithParamInterface<CompletionCase>
{
};

TEST_P(TransferCompletion, CodesMapToResultsAndNothingStaysReserved)
{
    camera->setCompletion(GetParam().completion);
    // 6 is chosen because it rounds up to 8. A read that ends with 0xE12 and length 8 counts as
    // success, while length 6, or the same completion on a write, gives 21.
    std::vector<uint8_t> buffer(6, 0);
    const int r = GetParam().direction == 0
        ? admin->WriteDataToCamera(id, 6, buffer.data(), 85, 0, nullptr, 200)
        : admin->ReadDataFromCamera(id, 6, buffer.data(), 86, 0, nullptr, 200);
    EXPECT_EQ(r, GetParam().result);
    EXPECT_EQ(admin->ranges().entries().size(), rangesAfterConnect);
    // Back to normal completions: the same connection must carry a transfer right after the failed
    // one.
    camera->setCompletion({});
    EXPECT_EQ(admin->ReadDataFromCamera(id, 6, buffer.data(), 86, 0, nullptr, 3000), 0);
}

// 0xE85 is passed on as it is, and a code outside the known ones, 0x123, becomes 19. NoCompletion
// has to wait out its 200 ms and gives 6.
INSTANTIATE_TEST_SUITE_P(, TransferCompletion, ::testing::Values(
    CompletionCase{"E12RoundedLength", {false, 0xE12, false, 8, false}, 1, 0},
    CompletionCase{"E12OtherLength", {false, 0xE12, false, 6, false}, 1, 21},
    CompletionCase{"E12ToCamera", {false, 0xE12, false, 8, false}, 0, 21},
    CompletionCase{"KindEchoDiffers", {false, std::nullopt, true, std::nullopt, false}, 0, 19},
    CompletionCase{"E10", {false, 0xE10, false, std::nullopt, false}, 0, 20},
    CompletionCase{"E11", {false, 0xE11, false, std::nullopt, false}, 1, 22},
    CompletionCase{"E85", {false, 0xE85, false, std::nullopt, false}, 1, 0xE85},
    CompletionCase{"OtherCode", {false, 0x123, false, std::nullopt, false}, 1, 19},
    CompletionCase{"ShortWord", {false, std::nullopt, false, std::nullopt, true}, 1, 15},
    CompletionCase{"NoCompletion", {true, std::nullopt, false, std::nullopt, false}, 1, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, FirmwareGoesOutAsCommandDownloadAndFallsBackToATransfer)
{
    std::vector<uint8_t> image(5000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i);
    EXPECT_EQ(admin->WriteDataToCamera(id, uint32_t(image.size()), image.data(), 2, 0, nullptr, 60000), 0);
    EXPECT_EQ(camera->downloaded(), image);
    EXPECT_EQ(bus->count("largecommand 70"), 3); // 2040 + 2040 + 920
    // An empty block shows that the image went out by command alone.
    EXPECT_EQ(camera->block(2).size(), 0u);
    // Makes the camera answer command 0x70 with code 1, so the image must arrive as a block of
    // kind 2 instead.
    camera->setCommandAnswer(0x70, {1, true, false, false, {}});
    EXPECT_EQ(admin->WriteDataToCamera(id, uint32_t(image.size()), image.data(), 2, 0, nullptr, 60000), 0);
    EXPECT_EQ(camera->block(2), image);
}

TEST_F(TransferTest, UnpluggedCameraFailsTransfersAndTheNextConnectionWorks)
{
    bus->unplug(camera);
    std::vector<uint8_t> buffer(8);
    // Only failure is asked for, not a certain code. The ranges of the transfer go back at once,
    // those of the connection with the disconnect.
    EXPECT_NE(admin->ReadDataFromCamera(id, 8, buffer.data(), 86, 0, nullptr, 200), 0);
    EXPECT_EQ(admin->ranges().entries().size(), rangesAfterConnect);
    EXPECT_EQ(admin->DisconnectCamera(id), 0);
    EXPECT_TRUE(admin->ranges().entries().empty());
    // The test does not reset the registers before this plug, so the new connection must also cope
    // with what the old one left in them.
    bus->plug(camera);
    EXPECT_EQ(connect(id), 0);
    EXPECT_EQ(admin->ReadDataFromCamera(id, 8, buffer.data(), 86, 0, nullptr, 3000), 0);
}

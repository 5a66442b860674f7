#include "uusbcamerafixture.h"
#include "usbwireformat.h"

#include <atomic>
#include <regex>

namespace {

using UUsbCameraRecoveryTest = UUsbCameraFixture;

// Waits for a good image, passing over the errors a restart hands out meanwhile.
int32_t nextGoodImage(UUsbCamera* camera)
{
    int32_t result = -1;
    for (int i = 0; i < 50 && result != 0; ++i) {
        uint8_t* buffer = nullptr;
        result = camera->getImage(&buffer, nullptr);
        camera->releaseImage(buffer);
        if (result == -110101)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return result;
}

} // namespace

TEST_F(UUsbCameraRecoveryTest, WrongReadLengthRestartsLive)
{
    // The first two statuses promise more bytes than the image has.
    std::atomic<int> bad{2};
    sim->editStatus = [&bad](std::vector<uint8_t>& s) {
        if (bad > 0 && bad-- > 0)
            UsbWire::put32(s.data() + 12, UsbWire::get32(s.data() + 12) + 1000);
    };
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    const std::regex restart("   RESTART LIVE: tid=0x[0-9A-F]{8}, res=-111024,\n");
    const std::regex took("   RESTART time was [0-9]+ ms,\n");
    const auto restarts = [&] {
        int n = 0;
        for (const std::string& line : debugLines())
            n += std::regex_match(line, restart);
        return n;
    };
    ASSERT_TRUE(eventually([&] { return restarts() == 2 && std::regex_match(debugLines().back(), took); }));
    EXPECT_EQ(nextGoodImage(camera), 0);
    // Each restart line is answered by its time line before the next restart (flush lines may come
    // between them).
    std::string order;
    for (const std::string& line : debugLines())
        order += std::regex_match(line, restart) ? "R" : std::regex_match(line, took) ? "T" : "";
    EXPECT_EQ(order, "RTRT");
    EXPECT_EQ(restarts(), 2);
}

TEST_F(UUsbCameraRecoveryTest, OtherReceptionErrorsFlushTheImagePipe)
{
    std::atomic<int> bad{1};
    sim->editStatus = [&bad](std::vector<uint8_t>& s) {
        if (bad > 0 && bad-- > 0)
            s[17] = 8; // significant bits that do not fit the transfer
    };
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    const std::regex flush("   handleFailedImageTransfer => FLUSH  tid=0x[0-9A-F]{8}, res=-111019,\n");
    ASSERT_TRUE(eventually([&] {
        for (const std::string& line : debugLines()) {
            if (std::regex_match(line, flush))
                return true;
        }
        return false;
    }));
    // The error reaches getImage once, then images flow again.
    uint8_t* buffer = nullptr;
    EXPECT_EQ(camera->getImage(&buffer, nullptr), -110114);
    EXPECT_EQ(nextGoodImage(camera), 0);
}

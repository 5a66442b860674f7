#include "uusbcamerafixture.h"
#include "usbwireformat.h"

#include <atomic>
#include <cctype>

namespace {

bool restartLine(const std::string& line);

// The simulator's hooks outlive a test body until the camera is released: their state lives here.
class UUsbCameraRecoveryTest : public UUsbCameraFixture
{
protected:
    int restartCount()
    {
        int n = 0;
        for (const std::string& line : debugLines())
            n += restartLine(line);
        return n;
    }
    std::atomic<int> badFrames{0};
};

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

// head, eight upper-case hex digits, tail: the debug lines' "tid=0x%08X" form.
bool tidLine(const std::string& line, const std::string& head, const std::string& tail)
{
    if (line.size() != head.size() + 8 + tail.size() || line.compare(0, head.size(), head) != 0
        || line.compare(head.size() + 8, tail.size(), tail) != 0)
        return false;
    for (size_t i = head.size(); i < head.size() + 8; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(line[i])) || std::islower(static_cast<unsigned char>(line[i])))
            return false;
    }
    return true;
}

bool restartLine(const std::string& line)
{
    return tidLine(line, "   RESTART LIVE: tid=0x", ", res=-111024,\n");
}

bool tookLine(const std::string& line)
{
    const std::string head = "   RESTART time was ";
    const std::string tail = " ms,\n";
    if (line.size() <= head.size() + tail.size() || line.compare(0, head.size(), head) != 0
        || line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (size_t i = head.size(); i < line.size() - tail.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
    }
    return true;
}

} // namespace

TEST_F(UUsbCameraRecoveryTest, WrongReadLengthRestartsLive)
{
    const auto restarts = [this] { return restartCount(); };
    // Statuses promise more bytes than the image has until two restarts were logged (a bad status
    // that a restart flushes away does not count).
    sim->editStatus = [this](std::vector<uint8_t>& s) {
        if (restartCount() < 2)
            UsbWire::put32(s.data() + 12, UsbWire::get32(s.data() + 12) + 1000);
    };
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    ASSERT_TRUE(eventually([&] { return restarts() == 2 && tookLine(debugLines().back()); }));
    EXPECT_EQ(nextGoodImage(camera), 0);
    // Each restart line is answered by its time line before the next restart (flush lines may come
    // between them).
    std::string order;
    for (const std::string& line : debugLines())
        order += restartLine(line) ? "R" : tookLine(line) ? "T" : "";
    EXPECT_EQ(order, "RTRT");
    EXPECT_EQ(restarts(), 2);
}

TEST_F(UUsbCameraRecoveryTest, OtherReceptionErrorsFlushTheImagePipe)
{
    badFrames = 1;
    sim->editStatus = [this](std::vector<uint8_t>& s) {
        if (badFrames > 0 && badFrames-- > 0)
            s[17] = 8; // significant bits that do not fit the transfer
    };
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    ASSERT_TRUE(eventually([&] {
        for (const std::string& line : debugLines()) {
            if (tidLine(line, "   handleFailedImageTransfer => FLUSH  tid=0x", ", res=-111019,\n"))
                return true;
        }
        return false;
    }));
    // The error reaches getImage once, then images flow again.
    uint8_t* buffer = nullptr;
    EXPECT_EQ(camera->getImage(&buffer, nullptr), -110114);
    EXPECT_EQ(nextGoodImage(camera), 0);
}

// Every status promises more bytes than its image has, so live restarts without end and a stop
// mostly comes while a restart waits to start the camera again: the stop still ends the
// acquisition (the next start is no "already capturing") and returns.
TEST_F(UUsbCameraRecoveryTest, StopDuringRestartsEndsTheAcquisition)
{
    sim->editStatus = [](std::vector<uint8_t>& s) {
        UsbWire::put32(s.data() + 12, UsbWire::get32(s.data() + 12) + 1000);
    };
    openCamera();
    for (int round = 0; round < 10; ++round) {
        ASSERT_EQ(camera->startLive(true), 0) << round;
        const int before = restartCount();
        ASSERT_TRUE(eventually([&] { return restartCount() > before; })) << round;
        EXPECT_EQ(camera->stopLive(), 0) << round;
    }
}

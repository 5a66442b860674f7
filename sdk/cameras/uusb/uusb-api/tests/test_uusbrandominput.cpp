/*
 * Damages the simulator's messages at random while the camera is used in six different ways, and
 * checks that the camera recovers. In each round the damage is switched on, one kind of use runs
 * with errors merely counted, live mode is stopped, and the damage is switched off again. A plain
 * parameter read must then succeed. At the end the camera is closed, opened again and must deliver
 * an image.
 */
#include "uusbcamerafixture.h"

#include <atomic>
#include <random>

namespace {

// The cast to unsigned comes first, as a negative id would otherwise spread its sign bits over the
// group in the upper half.
constexpr uint64_t key(int32_t id)
{
    return uint64_t(1) << 32 | uint32_t(id);
}

using UUsbRandomInputTest = UUsbCameraFixture;

} // namespace

// Replies, data phases, event and status packets and images get random lengths and bytes; every
// call must return, and with clean input the next command must work.
TEST_F(UUsbRandomInputTest, EveryCallReturnsAndTheNextCommandWorks)
{
    std::mutex rngLock;
    // A fixed seed repeats the same sequence of numbers; which message gets which number still
    // depends on thread timing.
    std::mt19937 rng(20);
    std::atomic<bool> on{false};
    sim->mangle = [&](uint8_t, std::vector<uint8_t>& message) {
        if (!on)
            return;
        std::lock_guard<std::mutex> lock(rngLock);
        switch (rng() % 4) {
        case 0:
            break;
        case 1:
            // Cuts the message or lengthens it by up to 69 bytes, all with the same random value.
            // The added 70 also keeps the divisor above zero for an empty message.
            message.resize(rng() % (message.size() + 70), uint8_t(rng()));
            break;
        case 2:
            for (size_t n = 1 + rng() % 4; n > 0 && !message.empty(); --n)
                message[rng() % message.size()] = uint8_t(rng());
            break;
        default:
            // Replaces everything: a new length from 0 to twice the old one plus 15, and every
            // byte random.
            message.resize(rng() % (2 * message.size() + 16));
            for (uint8_t& b : message)
                b = uint8_t(rng());
            break;
        }
    };
    openCamera();
    int failures = 0;
    // Hands the result through, so that a call can be counted and tested in the same condition.
    const auto note = [&failures](int32_t result) {
        failures += result < 0;
        return result;
    };
    for (int round = 0; round < 24; ++round) {
        on = true;
        int32_t value = 0;
        uint8_t* buffer = nullptr;
        UUsbImageRecord record{};
        char text[37];
        uint32_t length = sizeof text;
        std::vector<UUsbFrameSetting> settings;
        uint32_t version[17] = {};
        uint32_t versionLength = sizeof version;
        // 24 rounds take each of the six branches four times.
        switch (round % 6) {
        case 0:
            note(camera->getIntParameter(key(201), value, 0));
            note(camera->setIntParameter(key(202), 70000));
            break;
        case 1:
            note(camera->ioctl(0x1007, text, &length, nullptr, nullptr));
            note(camera->ioctl(0x3002, version, &versionLength, nullptr, nullptr));
            note(camera->getAllFrameSettings(settings));
            break;
        case 2:
        case 3:
            // An image is released only if getImage() delivered one; an error is a permitted
            // outcome here.
            if (note(camera->shot(1)) == 0 && note(camera->getImage(&buffer, &record)) == 0)
                camera->releaseImage(buffer);
            break;
        case 4:
            if (note(camera->startLive(true)) == 0) {
                for (int i = 0; i < 3; ++i) {
                    if (note(camera->getImage(&buffer, &record)) == 0)
                        camera->releaseImage(buffer);
                }
            }
            break;
        default: {
            std::vector<uint8_t> data(rng() % 60);
            for (uint8_t& b : data)
                b = uint8_t(rng());
            sim->sendEvent(bus, deviceId, uint16_t(rng() % 3 == 0 ? 1 : 0x101), data);
            note(camera->setIntParameter(key(201), 5000));
            break;
        }
        }
        // Runs in every round, started or not, and while the damage is still on, so stopping has
        // to cope with bad replies too.
        note(camera->stopLive());
        on = false;
        EXPECT_EQ(camera->getIntParameter(key(201), value, 0), 0) << round;
    }
    EXPECT_GT(failures, 10); // the input was bad indeed
    EXPECT_EQ(camera->close(), 0);
    ASSERT_EQ(camera->open(nullptr), 0);
    ASSERT_EQ(camera->shot(1), 0);
    uint8_t* buffer = nullptr;
    EXPECT_EQ(camera->getImage(&buffer, nullptr), 0);
    camera->releaseImage(buffer);
    // The hook refers to this test's locals: it goes before they do.
    camera->release();
    camera = nullptr;
    sim->mangle = nullptr;
}

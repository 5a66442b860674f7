#pragma once

#include "fakelibusb.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A simulated FX3 camera on the fake bus: answers command headers on the reply endpoint, takes
// host-to-camera data phases as the message after their header, sends image-status packets on the
// event endpoint and image bytes on the image endpoint. Configure it before the host opens it.
class SimFx3Camera : public FakeLibUsb::Device
{
public:
    struct Register
    {
        int32_t value = 0;
        bool readOnly = false;
    };

    // One 12-byte entry of the sensor-mode list.
    struct SensorMode
    {
        uint8_t acquisitionMode;
        uint8_t resolutionIndex;
        uint16_t width;
        uint16_t height;
        uint8_t value;
        uint8_t significantBits;
        uint8_t transferBits;
        uint8_t nibbles[2];
        uint8_t compressed;
    };

    enum class Fault
    {
        None,
        WrongEcho,
        NegativeStatus,   // answers faultStatus
        ShortReply,       // one byte less than the reply should have
        LongReply,        // one byte more
        WrongDataHeader,  // camera-to-host data phase with another code
        WrongDataLength,  // camera-to-host data phase whose header says 4 bytes more
        StaleBytes,       // an extra 8-byte message left behind the reply
    };

    enum class FrameFault
    {
        None,
        ShortImage,        // 100 bytes less than the status says
        StalledImage,      // status, but the image never comes
        StatusLength,      // status packet of 40 bytes
        ImageWithoutStatus,
    };

    uint32_t maxDataLength = 504;
    std::vector<uint16_t> commands{1, 2, 3, 4, 16, 17, 18, 32, 48, 257, 258, 264, 272, 0x1000, 0x1005, 0x1010,
                                   0x1100, 0xF000, 0x2000};
    std::string text = "SimFx3 camera";
    std::map<uint32_t, Register> registers;
    // Item 2: the bit count and three values.
    uint32_t whiteBits = 16;
    uint32_t whiteValues[3] = {0x1000, 0x2000, 0x3000};
    // Item 7 as 36 bytes, 24 bytes or (0) not answered.
    uint32_t item7Length = 36;
    uint32_t item7[9] = {10, 2000000, 10, 65536, 4194304, 4096, 65536, 655360, 16384};
    uint32_t blackLineCapacity = 4; // item 8
    // Command 258 answers the registers in reverse order.
    bool reorderReadReplies = false;
    // Command 16.
    std::vector<SensorMode> sensorModes{{0, 0, 64, 32, 0, 12, 16, {0, 0}, 0},
                                        {1, 0, 32, 16, 0, 12, 16, {2, 2}, 0},
                                        {2, 0, 64, 32, 0, 12, 8, {0, 0}, 1}};
    // Command 18 index 0: 0 lets image reads go without the global lock.
    uint32_t imageLockProperty = 1;
    // Command 18 replies by property index, taken before the built-in ones (2 illumination, 3 focus).
    std::map<uint32_t, std::vector<uint8_t>> properties;
    // Command 0x2000 data blocks by id, read and written.
    std::map<uint32_t, std::vector<uint8_t>> dataBlocks;
    // Firmware read back (command 0x1000) stops after this many bytes (0: all).
    uint32_t firmwareReadLimit = 0;
    // Frames of a shot when no frame-settings list is active.
    uint32_t shotFrames = 1;
    uint32_t livePeriodMs = 5;
    uint32_t blackLines = 0;
    int32_t faultStatus = -7;
    std::map<uint16_t, Fault> faults;
    FrameFault frameFault = FrameFault::None;

    // False: acquisition commands are answered but no frame is sent (frames held back).
    bool sendFrames = true;
    // The firmware version the version record (command 4) reports.
    uint16_t firmwareMajor = 1;
    uint16_t firmwareMinor = 2;
    // The next read or write of the defect table (data block 768) answers faultStatus.
    bool refuseNextDefectRead = false;
    bool refuseNextDefectWrite = false;
    // What the sensor sees: without a scene, frames carry a counting pattern; with one, every
    // pixel reads level and the hot pixels {row, column} read hotValue.
    struct Scene
    {
        uint16_t level = 0;
        std::vector<std::pair<int, int>> hotPixels;
        uint16_t hotValue = 0;
    };
    bool useScene = false;
    Scene scene;
    // Changes a status packet before it goes out (test hook).
    std::function<void(std::vector<uint8_t>&)> editStatus;

    // Changes any message before it goes out on an IN endpoint (random-input tests); called from
    // the command path and from the frame thread.
    std::function<void(uint8_t endpoint, std::vector<uint8_t>& message)> mangle;

    // A register file with every register the parameters use.
    SimFx3Camera();
    ~SimFx3Camera() override;

    void onBulkOut(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length) override;
    int onControl(FakeLibUsb& bus, int deviceId, uint8_t requestType, uint8_t request, const uint8_t* data,
                  int length) override;

    // What the camera keeps.
    std::vector<uint8_t> firmware() const;
    std::vector<uint8_t> frameSettings() const;
    bool eventsOn() const;
    uint32_t framesSent() const { return m_frameId.load(); }
    // Event packets as a test hook: {type, data length, data}.
    void sendEvent(FakeLibUsb& bus, int deviceId, uint16_t type, const std::vector<uint8_t>& data);
    // Queues one frame now: the status packet and the image.
    void sendFrame(FakeLibUsb& bus, int deviceId);
    void stopLive();

private:
    // Answer data and status for one command; data is the host-to-camera data phase, if any.
    // dataLength: the data-phase length the header announces, its own 8-byte header included (for
    // reads, what the host takes).
    int16_t answer(uint16_t code, const uint8_t* params, uint32_t paramLength, uint32_t dataLength,
                   const std::vector<uint8_t>& data, std::vector<uint8_t>& out, std::vector<uint8_t>& phase,
                   FakeLibUsb& bus, int deviceId);
    void handle(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length, bool replyOnPipe);
    int16_t answerItem(uint32_t item, std::vector<uint8_t>& out);
    int16_t answerStore(const uint8_t* params, uint32_t paramLength, std::vector<uint8_t>& out);
    void reply(FakeLibUsb& bus, int deviceId, uint16_t code, int16_t status, std::vector<uint8_t> payload,
               std::vector<uint8_t> phase, bool hasPhase);
    void send(FakeLibUsb& bus, int deviceId, uint8_t endpoint, std::vector<uint8_t> message);
    void acquisition(FakeLibUsb& bus, int deviceId, uint32_t mode);
    uint32_t activeFrames() const;

    mutable std::mutex m_mutex;
    // The header of a command whose host-to-camera data phase is the next message.
    std::vector<uint8_t> m_pendingHeader;
    std::vector<uint8_t> m_firmware;
    std::vector<uint8_t> m_frameSettings;
    std::map<std::string, std::vector<uint8_t>> m_store;
    std::map<uint32_t, uint32_t> m_f000;
    bool m_events = false;
    std::atomic<uint32_t> m_frameId{0};
    std::thread m_live;
    std::mutex m_liveMutex;
    std::condition_variable m_liveChanged;
    bool m_liveRunning = false;
};

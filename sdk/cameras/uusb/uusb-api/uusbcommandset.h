#pragma once

#include <cstdint>
#include <vector>

class UsbDriverIf;

// What open reads from command 17, items 0 to 4 and 7.
struct UUsbCameraInformation
{
    double matrix[9];
    uint32_t value1;
    uint16_t values16[3];
    uint32_t level;
    uint32_t pair[2];
    // {minimum, maximum, step} for parameters 201, 202 and 205.
    uint32_t triples[9];
};

// One entry of the camera's sensor-mode list (command 16).
struct UUsbSensorMode
{
    int32_t acquisitionMode;
    int32_t resolutionIndex;
    int32_t width;
    int32_t height;
    int32_t value;
    int32_t significantBits;
    int32_t transferBits;
    int32_t low9;  // byte 9, low and high half
    int32_t high9;
    int32_t low10; // byte 10, low and high half
    int32_t high10;
    int32_t compressed;
};

// One per-frame setting as the camera class hands it over: parameter key (group in the high 32 bits,
// id in the low 32), frame index, up to four values and their count, flag.
#pragma pack(push, 4)
struct UUsbFrameSetting
{
    uint64_t key;
    int32_t frameIndex;
    int32_t values[4];
    int32_t numValues;
    bool flag;
};
#pragma pack(pop)
static_assert(sizeof(UUsbFrameSetting) == 36, "frame-setting entries are 36 bytes");

// The camera's command set over a USB transport: the command list, register reads and writes and
// the camera-information items.
class UUsbCommandSet
{
public:
    // Most registers one command 257 or 258 carries within the 500-byte parameter and 504-byte reply limits.
    static constexpr uint32_t kMaxRegistersPerCommand = 62;

    explicit UUsbCommandSet(UsbDriverIf& driver);

    // Commands 1 and 2: the maximum data length and the list of command codes.
    int32_t readCommandList();
    bool isListed(uint16_t code) const;
    uint32_t maxDataLength() const { return m_maxDataLength; }
    // Command 3: the 36-byte camera text, terminated in text[36].
    int32_t readCameraText(char (&text)[37]);
    // Command 258; values in request order.
    int32_t readRegisters(const uint32_t* ids, uint32_t count, int32_t* values);
    // Command 257.
    int32_t writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count);
    // Command 17: with a capacity the received length lies between minimum and capacity (updated),
    // without one it equals minimum; else -110113.
    int32_t readCameraInfoItem(uint32_t index, uint8_t* buffer, uint32_t minimum, uint32_t* capacity);
    // Command 4 into the caller's 68-byte version record: component index in, status word out, the
    // two 16-byte fields, the eight uint16 widened to int32; -110109 when the camera does not list it.
    static constexpr uint32_t kVersionRecordSize = 68;
    int32_t readVersion(uint8_t* record);
    // Command 272: camera events on or off.
    int32_t setEvents(bool on);
    // Command 16: at most capacity entries, no more than the maximum data length asks for and never
    // more whole entries than the reply holds.
    int32_t readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity);
    // Command 264, host to camera: one item per register of each entry's key.
    int32_t configureFrameSettings(const std::vector<UUsbFrameSetting>& entries);
    // Command 264, camera to host: one entry per item, its register mapped back to a key.
    int32_t getAllFrameSettings(std::vector<UUsbFrameSetting>& entries);
    // Items 0, 1, 2, 3, 4, 7 in that order; 3, 4 and 7 fall back to their defaults.
    int32_t readCameraInformation(UUsbCameraInformation& info);

private:
    UsbDriverIf& m_driver;
    uint32_t m_maxDataLength = 0;
    std::vector<uint16_t> m_commands;
};

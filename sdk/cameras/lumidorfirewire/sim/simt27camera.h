#pragma once

// The T27 and R27 personality of the simulated FireWire camera: node ids of the line, the
// identification and calibration blocks, version records, FPGA status and bitstream load, the
// blemish area, pins, cooling and scanner commands. Tests set the camera's answers here and
// inject faults per command.
#include "simbus.h"
#include "simfirewirecamera.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class SimT27Camera
{
public:
    enum class Model
    {
        T27,
        R27,
    };
    // A version record's fields.
    struct Version
    {
        uint8_t high = 0;
        uint8_t low = 0;
        uint8_t day = 0;
        uint8_t month = 0;
        uint16_t year = 0;
    };

    // Node id (company << 40) | model base | serial, the model base 0x188000 (T27) or 0x178000
    // (R27).
    static uint64_t nodeIdOf(Model model, uint16_t serial, uint64_t company);

    SimT27Camera(const std::shared_ptr<SimBus>& bus, Model model, uint16_t serial, uint64_t company);

    SimFireWireCamera& camera() { return *m_camera; }
    const std::shared_ptr<SimFireWireCamera>& shared() const { return m_camera; }
    uint64_t nodeId() const { return m_camera->nodeId(); }

    // Component 0 (firmware) and 1 (FPGA) as command 0B reports them.
    void setVersion(int component, const Version& version);
    // FPGA status of the status record (2: a design is loaded); a bitstream written sets status 2
    // and the FPGA version to loadedVersion.
    void setFpgaStatus(uint8_t status);
    void setLoadedFpgaVersion(const Version& version);
    // The FPGA bitstream last loaded, by download or by block transfer (empty when none).
    std::vector<uint8_t> bitstream() const;

    // The 28-byte identification record (block 0x55): code C in bytes 16-19, serial parts in
    // 21, 22 and 23 (the last one also code B), the serial number big-endian in 24-25, code A
    // in 26. By default 1207-20-0345 with the model's codes (T27: 0x43/0x14, R27: 0x6D/0x19).
    static std::vector<uint8_t> identification(uint8_t codeA, uint8_t codeB, uint8_t part1, uint8_t part2,
                                               uint16_t number, uint32_t codeC = 0);
    void setIdentification(std::vector<uint8_t> record);

    // The 256-byte scan calibration block (block 0x60). By default the 2 x 2, 4 x 4 and 6 x 6
    // grids are calibrated (direction 1) with positions (i, 2i) for image i.
    void setScanCalibration(std::vector<uint8_t> block);
    static std::vector<uint8_t> scanCalibration(const uint8_t directions[5]);

    // Size of the blemish area (command 25) and its content (block 0x56).
    void setBlemishAreaSize(uint32_t bytes);
    std::vector<uint8_t> blemishArea() const;
    void setBlemishArea(std::vector<uint8_t> bytes);

    // Pin levels byte (output pins, two bits per pin) and input level.
    void setOutputLevels(uint8_t levels);
    uint8_t outputLevels() const;
    void setInputLevel(uint8_t level);

    // The camera's property words: the list's order is their position in every row. By default
    // the properties of the T27 line, sensor area (0, 0, 1392, 1040) in 64-67 and active area
    // (16, 8, 1376, 1032) in 68-71 (minimum of the start, maximum of the end).
    struct Property
    {
        uint8_t number;
        uint32_t minimum;
        uint32_t maximum;
        uint32_t writable;
    };
    void setProperties(std::vector<Property> properties);
    std::vector<Property> properties() const;
    static std::vector<Property> defaultProperties();
    // The camera's rows (4 by default), each word starting at its property's minimum; request 12
    // writes them. A query of a missing row answers 17.
    void setRowCount(int rows);
    uint32_t rowWord(int row, uint8_t number) const;
    void setRowWord(int row, uint8_t number, uint32_t value);
    // The feature classes (high bytes) the camera lists and the write options it accepts.
    void setFeatureClasses(std::vector<uint8_t> classes);
    void setWriteOptions(std::vector<uint8_t> options);

    // Gain: the raw value of factor 1.0, the high bits and the second value ('R' on channel 2);
    // the current gain starts there. 'Q' writes (value 1, value 2) are kept in order.
    void setGain(uint16_t reference, uint8_t highBits, uint16_t second);
    std::vector<std::pair<uint16_t, uint16_t>> gainWrites() const;

    // --- frames ---
    // Request 0 answers per frame id (a row) the row's repetitions (property 52, 0 counts as 1)
    // as its segment count and one segment of header plus pixels: the ROI of properties 64-67
    // (68-71 when property 18 bit 0 is set), binning from property 1, the clock from property
    // 0 bits 5-7, one byte per pixel unless property 0 bit 8 asks for 16 bits. Every segment
    // then carries a header of this type (11 or 16, long format optional) built from the row's
    // words, then pixels of byte 100 (2519 once expanded) or 16-bit words 2519.
    void setHeaderType(uint8_t type, bool longFormat = false);
    // Bad headers: word k of every header replaced by value (both bytes), until cleared.
    void setHeaderWord(int k, uint16_t value);
    void clearHeaderWords();
    static constexpr uint16_t kPixelValue = 2519;
    static constexpr uint8_t kCompressedPixel = 100;

    // The command answers with this echo or status instead (the personality steps aside).
    void failCommand(uint8_t code, const SimFireWireCamera::CommandAnswer& answer);

    // --- boot loader ---
    // A camera in loader mode answers E1 with "1394" at bytes 12..15 (unless told otherwise)
    // and the flash commands; FB makes an application camera leave and return as a loader, FA a
    // loader leave and return as an application, each after restartMs (real time). A loader
    // that never returns leaves at FA for good.
    void setLoaderMode(bool loader);
    bool loaderMode() const;
    void setLoaderIdentifies(bool with1394);
    void setRestartDelay(int restartMs);
    void setNeverReturns(bool never);
    struct FlashWrite
    {
        uint32_t address;
        std::vector<uint8_t> data;
    };
    std::vector<FlashWrite> flashed() const;
    // The first four bytes of every command the camera received, in order.
    std::vector<std::array<uint8_t, 4>> commands() const;
    // The first eight bytes of the last command with this code (zeros when none came).
    std::array<uint8_t, 8> lastCommand(uint8_t code) const;

private:
    struct State
    {
        mutable std::mutex mutex;
        std::array<Version, 2> versions{};
        uint8_t fpgaStatus = 2;
        Version loadedFpga{};
        uint32_t blemishArea = 4096;
        uint8_t outputs = 0x15;
        uint8_t input = 1;
        std::vector<uint8_t> failing;
        bool loader = false;
        bool identifies = true;
        int restartMs = 20;
        bool neverReturns = false;
        std::vector<FlashWrite> flash;
        std::vector<std::array<uint8_t, 4>> commands;
        std::array<std::array<uint8_t, 8>, 256> last{};
        std::vector<Property> properties = defaultProperties();
        std::vector<std::vector<uint32_t>> rows;
        std::vector<uint8_t> classes{0x00, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x10, 0x11};
        std::vector<uint8_t> options{0, 1, 2};
        uint16_t gainReference = 200;
        uint16_t gainRaw = 200;
        uint8_t gainHighBits = 0;
        uint16_t gainSecond = 100;
        uint16_t currentSecond = 100;
        std::vector<std::pair<uint16_t, uint16_t>> gainWrites;
        uint8_t headerType = 11;
        bool longFormat = false;
        std::vector<std::pair<int, uint16_t>> headerWords;
        uint16_t packetSize = 4096;
        // The segment layout of each frame id, fixed when the frame transfer opens.
        struct Segment
        {
            uint8_t id;
            uint32_t bytes;
            std::vector<uint16_t> header;
        };
        std::vector<Segment> segments;
        std::weak_ptr<SimBus> bus;
        // Position of a property number, -1 when absent.
        int position(uint8_t number) const;
        void resetRows(int count);
    };
    static bool answer(State& state, SimFireWireCamera& camera, const uint8_t* command, uint8_t* payload);
    // Frame requests: the property queries.
    static bool answerFrameRequest(State& state, const uint8_t* request, uint8_t& result, std::vector<uint8_t>& data);
    // Request 0: the segments of the asked rows; the camera's stream follows them.
    static std::vector<SimFireWireCamera::SequenceEntry> openFrames(State& state, const uint8_t* request,
                                                                uint16_t* packetSize);
    static void frameContent(State& state, int frame, uint8_t id, std::vector<uint8_t>& data);
    // The node leaves after its answer went out and returns in the other mode.
    static void restart(const std::shared_ptr<State>& state, SimFireWireCamera& camera, bool asLoader);

    std::shared_ptr<SimFireWireCamera> m_camera;
    std::shared_ptr<State> m_state;
};

#pragma once

#include "fakelibusb.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A simulated FX3 camera on the fake bus: answers the command header on the reply endpoint as the
// camera would. Covers the start-up, register and camera-information commands.
class SimFx3Camera : public FakeLibUsb::Device
{
public:
    struct Register
    {
        int32_t value = 0;
        bool readOnly = false;
    };

    uint32_t maxDataLength = 504;
    std::vector<uint16_t> commands{1, 2, 3, 4, 16, 17, 257, 258};
    std::string text = "SimFx3 camera";
    std::map<uint32_t, Register> registers;
    // Item 2: the bit count and three values.
    uint32_t whiteBits = 16;
    uint32_t whiteValues[3] = {0x1000, 0x2000, 0x3000};
    // Item 7 as 36 bytes, 24 bytes or (0) not answered.
    uint32_t item7Length = 36;
    uint32_t item7[9] = {10, 2000000, 10, 65536, 4194304, 4096, 65536, 655360, 16384};
    // Command 258 answers the registers in reverse order.
    bool reorderReadReplies = false;

    void onBulkOut(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length) override;
    int onControl(FakeLibUsb& bus, int deviceId, uint8_t requestType, uint8_t request, const uint8_t* data,
                  int length) override;

private:
    // Answer data and status for one command.
    int16_t answer(uint16_t code, const uint8_t* params, uint32_t paramLength, std::vector<uint8_t>& out);
    int16_t answerItem(uint32_t item, std::vector<uint8_t>& out);
};

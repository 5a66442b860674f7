#pragma once

// The images a FireWire camera is updated with: firmware text (header with its version, then
// Intel HEX), FPGA design as text of 0 and 1 characters, and the ID-ROM text that names the
// FPGA design's version. Parsing yields the camera's 128-byte version record.
#include <cstddef>
#include <cstdint>
#include <vector>

// Version record: byte 4 high, byte 5 low, byte 8 day, byte 9 month, bytes 10-11 year.
constexpr size_t kFireWireVersionRecordSize = 128;

enum class FireWireImageKind
{
    Firmware, // holds "FIRMWARE" and no "FPGA"
    Fpga,     // holds "FPGA" and no "FIRMWARE"
    Unknown,
};

FireWireImageKind classifyFireWireImage(const char* text);

// Both parse terminated text; items that are missing stay 0 in record.
void parseFirmwareVersion(const char* text, uint8_t* record);
void parseIdRomVersion(const char* text, uint8_t* record);

// The version record of an image a caller passes for component 0 (firmware) or 1 (FPGA):
// -120104 for a firmware asked as FPGA, -120105 the other way round, -120106 for anything else.
// The caller's buffer is only read; its last byte takes no part, as a terminator would.
int32_t versionFromImage(int32_t component, const void* buffer, size_t length, uint8_t* record);

// Bits of the lines' leading 0 and 1 characters, least significant bit first.
std::vector<uint8_t> fpgaTextToBitstream(const char* text, size_t length);

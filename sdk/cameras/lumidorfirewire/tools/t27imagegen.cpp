// Writes the three images the FireWire cameras' library carries, deterministically and at their
// fixed lengths: the application firmware (header and Intel HEX), the FPGA bitstream and the
// FPGA's ID-ROM text. Comment lines and bitstream bytes fill them to length.
//   t27imagegen <firmware.txt> <fpga.bit> <idrom.coe>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr size_t kFirmwareBytes = 499228;
constexpr size_t kBitstreamBytes = 234456;
constexpr size_t kIdRomBytes = 889;

struct Lcg
{
    uint32_t state;
    uint8_t next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<uint8_t>(state >> 24);
    }
};

std::string hexRecord(uint8_t type, uint16_t address, const uint8_t* data, uint8_t count)
{
    char text[64];
    int n = std::snprintf(text, sizeof text, ":%02X%04X%02X", count, address, type);
    uint8_t sum = static_cast<uint8_t>(count + (address >> 8) + (address & 0xFF) + type);
    for (uint8_t i = 0; i < count; ++i) {
        n += std::snprintf(text + n, sizeof text - n, "%02X", data[i]);
        sum = static_cast<uint8_t>(sum + data[i]);
    }
    std::snprintf(text + n, sizeof text - n, "%02X\r\n", static_cast<uint8_t>(-sum));
    return text;
}

// Comment lines of the given prefix that fill exactly bytes (at least the shortest line).
std::string padding(size_t bytes, const std::string& prefix)
{
    std::string out;
    if (bytes > 0 && bytes < prefix.size() + 2)
        return std::string(bytes, ' '); // never reached with the lengths above
    const size_t shortest = prefix.size() + 2;
    while (bytes > 0) {
        const size_t line = bytes >= 2 * 80 ? 80 : bytes;
        out += prefix + std::string(line - shortest, '-') + "\r\n";
        bytes -= line;
    }
    return out;
}

std::string firmware()
{
    const std::string head = "/* Application FIRMWARE of the Lumidor T27 camera line */\r\n"
                             "#define VERSION_HIGH 2\r\n"
                             "#define VERSION_LOW 14\r\n"
                             "#define _ACTUAL_DATE_INCLUDED\r\n"
                             "#define VERSION_DAY \"14\"\r\n"
                             "#define VERSION_MONTH \"12\"\r\n"
                             "#define VERSION_YEAR \"2026\"\r\n";
    const std::string end = ":00000001FF\r\n";
    Lcg random{27};
    std::string records;
    uint32_t address = 0;
    uint8_t data[16];
    // Data records, each 64 KB segment behind its extended linear address record, while the
    // next record and a minimal comment line still fit.
    for (;;) {
        std::string next;
        if ((address & 0xFFFF) == 0) {
            const uint8_t base[2] = {static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16)};
            next += hexRecord(4, 0, base, 2);
        }
        for (uint8_t& b : data)
            b = random.next();
        next += hexRecord(0, static_cast<uint16_t>(address), data, 16);
        if (head.size() + records.size() + next.size() + end.size() + 6 > kFirmwareBytes)
            break;
        records += next;
        address += 16;
    }
    const size_t fill = kFirmwareBytes - head.size() - records.size() - end.size();
    return head + padding(fill, "//") + records + end;
}

std::string idRom()
{
    std::string head = "; ID ROM of the Lumidor T27 FPGA design, 64 x 8\r\n"
                       "; Version\r\n"
                       "; 14.12.2026\r\n";
    std::string body = "memory_initialization_radix = 16;\r\n"
                       "memory_initialization_vector = ,\r\n";
    // Version low 3, high 2, then the design's identification bytes.
    const uint8_t values[64] = {3, 2, 0x27, 0x14, 0x12, 0x26};
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 8; ++i) {
            char number[4];
            std::snprintf(number, sizeof number, "%02X", values[line * 8 + i]);
            body += (i ? " " : "") + std::string(number);
        }
        body += " ,\r\n";
    }
    return head + padding(kIdRomBytes - head.size() - body.size(), ";") + body;
}

bool write(const char* path, const std::string& bytes, size_t expected)
{
    if (bytes.size() != expected) {
        std::cerr << path << ": " << bytes.size() << " bytes instead of " << expected << "\n";
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: t27imagegen <firmware.txt> <fpga.bit> <idrom.coe>\n";
        return 2;
    }
    std::string bitstream(kBitstreamBytes, '\0');
    Lcg random{1394};
    for (char& c : bitstream)
        c = static_cast<char>((random.next() & 0x7F) | 1); // embedded as text: no zero, no high bit
    const bool ok = write(argv[1], firmware(), kFirmwareBytes) && write(argv[2], bitstream, kBitstreamBytes)
                    && write(argv[3], idRom(), kIdRomBytes);
    return ok ? 0 : 1;
}

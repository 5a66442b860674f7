// Reference data as a client hands it to the SDK: the input's first byte chooses the reader, the
// rest is the buffer. 0: a shading data buffer through the check every reference passes; its
// samples are then read. 1: an extended black reference record; once accepted, black images are
// predicted from it for several exposures, gains and black-line levels and read, and the stored
// record is read back and must pass the same check.
//
// With KESTRIX_SHADING_SEED_OUT naming a folder, the seeds are written there instead, made by the
// project's own record writer through the processing tests' builders (how the seeds were made).
#include "blackrecord.h"
#include "cameras/common/cameraguid.h"
#include "processing/blackshadingdataext.h"
#include "processing/loadstoreshadingdata.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr char kCamera[] = "SynthCam::SynthCam::00000000";

void writeSeeds(const char* folder)
{
    const auto write = [folder](const char* name, uint8_t reader, const std::vector<uint8_t>& body) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.put(char(reader));
        out.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
    };
    write("shading_buffer", 0, shadingBuffer(kCamera, 6, 4, 1000, 20000));
    write("black_record", 1, flatBlackRecord(kCamera, 8, 6));
    const std::vector<uint16_t> image(8 * (6 + 2), 300);
    write("black_record_warm_up", 1,
          extendedRecord(kCamera, 8, 6,
                         {{1000, 1.0, 200.0, 200.0, 200.0, {}}, {4000000, 1.0, 300.0, 300.0, 300.0, image},
                          {1000, 5.0, 400.0, 400.0, 400.0, {}}, {4000000, 5.0, 900.0, 900.0, 900.0, image}},
                         2));
}

uint64_t sum(const uint16_t* samples, std::size_t count)
{
    uint64_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += samples[i];
    return total;
}

void readShadingBuffer(const uint8_t* data, uint32_t size)
{
    const CameraGuid camera = CameraGuid::fromText(kCamera);
    ShadingDataHeader header{};
    const uint16_t* samples = nullptr;
    if (LoadStoreShadingData::extractDataAndCheck(data, size, header, samples, &camera) != 0)
        return;
    volatile uint64_t total = sum(samples, std::size_t(header.width) * header.height);
    (void)total;
}

void readBlackRecord(const uint8_t* data, uint32_t size)
{
    CBlackRefData record;
    if (record.setData(data, size) != 0)
        return;
    record.checkCamera(CameraGuid::fromText(kCamera));
    const struct { int32_t exposureUs; double gain; double blackLine; } frames[] = {
        {1000, 1.0, 0.0}, {2000000, 2.5, 0.0}, {4000000, 5.0, 900.0}, {60000000, 8.0, 20000.0}, {0, 0.5, 1.0}};
    for (const auto& f : frames) {
        I2Matrix* image = nullptr;
        int32_t maximum = 0, blackLevel = 0, computed = 0;
        double median = 0.0;
        if (record.calcBlackReference(f.exposureUs, f.gain, f.blackLine, &image, &maximum, &blackLevel, &median,
                                      &computed) == 0
            && image && image->pixels) {
            volatile uint64_t total = sum(image->pixels, std::size_t(image->rows) * std::size_t(image->columns));
            (void)total;
        }
    }
    uint32_t length = 0;
    if (record.getData(nullptr, length) != 0)
        return;
    std::vector<uint8_t> stored(length);
    bool warmUp = false;
    if (record.getData(stored.data(), length) != 0 || CBlackRefData::checkRecord(stored.data(), length, warmUp) < 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const char* out = std::getenv("KESTRIX_SHADING_SEED_OUT")) {
        writeSeeds(out);
        return 0;
    }
    if (size < 1 || size > (16u << 20))
        return 0;
    // The readers work on the caller's buffer in place, as the exports hand it over.
    const std::vector<uint8_t> body(data + 1, data + size);
    if (data[0] % 2 == 0)
        readShadingBuffer(body.data(), uint32_t(body.size()));
    else
        readBlackRecord(body.data(), uint32_t(body.size()));
    return 0;
}

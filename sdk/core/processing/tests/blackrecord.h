#pragma once

// Extended black reference records and plain shading buffers for tests, built as the black
// reference job builds them.

#include "cameras/common/cameraguid.h"
#include "processing/blackreference/blackrefdatacreate.h"
#include "processing/loadstoreshadingdata.h"

#include <cstring>
#include <vector>

// One dark setting of a record: the flat level stands for entries 0 and 2, the image for 1 and 3.
struct DarkSetting
{
    int32_t exposureUs;
    double gain;
    double mean;
    double blackLevel;
    double blackLineLevel = 0.0;
    std::vector<uint16_t> image; // width x (height + black-line rows), empty: none
};

inline std::vector<uint8_t> extendedRecord(const char* identifier, int32_t width, int32_t height,
                                           const std::vector<DarkSetting>& settings, int32_t blackLineRows = 0,
                                           int32_t imageSlots = 2)
{
    BlackRefDataCreate record;
    if (record.create(width, height, blackLineRows, static_cast<int32_t>(settings.size()), imageSlots) != 0)
        return {};
    record.setIdentification(identifier);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const DarkSetting& s = settings[i];
        record.setEntry(static_cast<int32_t>(i), s.exposureUs, s.gain, s.mean, s.blackLevel, s.mean,
                        s.blackLineLevel, s.image.empty() ? nullptr : s.image.data());
    }
    return std::vector<uint8_t>(record.data(), record.data() + record.size());
}

// Four settings at gains 1 and 5, 1000 us and 4 s, flat short entries and flat long images.
inline std::vector<uint8_t> flatBlackRecord(const char* identifier, int32_t width, int32_t height)
{
    const std::vector<uint16_t> longImage(static_cast<std::size_t>(width) * height, 300);
    const std::vector<uint16_t> longImageHigh(static_cast<std::size_t>(width) * height, 900);
    return extendedRecord(identifier, width, height,
                          {{1000, 1.0, 200.0, 200.0, 0.0, {}},
                           {4000000, 1.0, 300.0, 300.0, 0.0, longImage},
                           {1000, 5.0, 400.0, 400.0, 0.0, {}},
                           {4000000, 5.0, 900.0, 900.0, 0.0, longImageHigh}});
}

// A plain shading data buffer of one level (kind field 0).
inline std::vector<uint8_t> shadingBuffer(const char* identifier, uint32_t width, uint32_t height, uint16_t level,
                                          uint32_t exposureUs, uint32_t blackLevel = 0)
{
    namespace LS = LoadStoreShadingData;
    std::vector<uint8_t> b(static_cast<std::size_t>(LS::bufferSize(width, height)), 0);
    LS::writeField(b.data(), LS::kHeaderMagic);
    LS::writeField(b.data() + 4, LS::kVersion);
    LS::writeField(b.data() + 8, LS::kHeaderSize);
    if (identifier)
        std::memcpy(b.data() + 12, CameraGuid::fromText(identifier).bytes, CameraGuid::kSize);
    LS::writeField(b.data() + 144, width);
    LS::writeField(b.data() + 148, height);
    LS::writeField(b.data() + 152, blackLevel);
    LS::writeField(b.data() + 156, 65535);
    LS::writeField(b.data() + 160, exposureUs);
    LS::writeField(b.data() + 172, LS::kDataMagic);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i)
        std::memcpy(b.data() + 176 + 2 * i, &level, 2);
    LS::writeField(b.data() + b.size() - 4, LS::kEndMagic);
    return b;
}

/*
 * Builds test firmware images: 40 filler bytes, then each text with its NUL and 40 more filler
 * bytes, so no text touches the next or either end.
 */
#pragma once

#include "common/utils/miscfunctions.h"

#include <cstdint>
#include <string>
#include <vector>

// A firmware image: its texts, each NUL-terminated, between filler bytes.
inline std::vector<uint8_t> firmwareImage(const std::vector<std::string>& texts, bool appendCrc = false)
{
    std::vector<uint8_t> image(40, 0xA5);
    for (const std::string& t : texts) {
        image.insert(image.end(), t.begin(), t.end());
        image.push_back(0);
        image.insert(image.end(), 40, 0x5A);
    }
    if (appendCrc) {
        // Covers all bytes before it and is appended low byte first.
        const uint32_t crc = crc32Update(0, image.data(), image.size());
        for (int i = 0; i < 4; ++i)
            image.push_back(uint8_t(crc >> (8 * i)));
    }
    return image;
}

inline const std::string kVersionText = "FIRMWARE_VERSION 2.015";
inline const std::string kDateText = "DATE: Feb 20 2019 TIME: 23:30:44";

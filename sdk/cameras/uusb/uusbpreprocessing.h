#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CBlemishPixel2;
class CBlemishPixelPur;
struct InternImageMetaData;
struct SImageModeParameter;
struct UUsbImageRecord;

// What the camera object hands the pre-processing with every raw frame.
struct UUsbPreProcessingFrame
{
    uint8_t* pixels;             // behind any black lines, in the protocol object's buffer
    int32_t colourChannels;      // 1 monochrome, 4 Bayer
    const UUsbImageRecord* record;
    InternImageMetaData* metadata;
    const SImageModeParameter* mode;
    const uint16_t* decodingTable = nullptr; // out: set for frames that stay compressed
    uint64_t extraOffset = 0;                // out: bytes from pixels to the result
};

// The raw-frame pre-processing of a USB camera: holds the camera's defect list; the plain camera
// leaves its frames as they are.
class UUsbPreProcessing
{
public:
    UUsbPreProcessing();
    virtual ~UUsbPreProcessing();

    // A 16-bit defect table for all later frames; on failure the previous list stays.
    int32_t setDefectData(const uint8_t* data, uint32_t length);
    virtual int32_t process(UUsbPreProcessingFrame& frame);

protected:
    // Held while a frame reads the lists; a new table is swapped in under it.
    std::mutex m_defectLock;
    std::vector<uint16_t> m_words;
    std::unique_ptr<CBlemishPixel2> m_defects;
    std::unique_ptr<CBlemishPixelPur> m_plainDefects;
};

#pragma once

#include "common/base/classexport.h"
#include "common/utils/internimagemetadata.h"
#include "common/utils/linearizationlut.h"

#include <cstdint>
#include <memory>

// The SDK's raw image: the pixels of one frame as a camera class delivers them, either in memory
// the image allocated itself (internal) or in an outside buffer attached to it (assigned), with
// the frame's metadata, an optional linearisation table and optional black-line data.
// Pixel memory an image allocated itself, handed back for a later image of its camera.
struct InternImageMemory
{
    std::unique_ptr<uint8_t[]> bytes;
    int64_t size = 0;
};

class VEXCAM_CLASS_API InternImage
{
public:
    InternImage();
    ~InternImage();
    InternImage(const InternImage&) = delete;
    InternImage& operator=(const InternImage&) = delete;

    // The bytes of width x height pixels of the given bits: one each up to 8 bits, two from 9.
    static int64_t pixelBytes(int32_t width, int32_t height, int32_t bits);
    // Allocates internal memory: width x height bytes up to 8 bits, twice that for 9 to 16; reuse,
    // when it holds as many bytes or more, becomes that memory instead. -10104 when memory is
    // present, -10101 for more than 16 bits, -10109 when the allocation fails; every refusal is
    // logged.
    int32_t createImage(int32_t width, int32_t height, int32_t bits, int32_t format, void* userData,
                        InternImageMemory reuse = {});
    // Attaches an outside buffer: -10103 for invalid metadata, -10105 when memory is present,
    // -10106 for a null buffer.
    int32_t assignImage(void* buffer, int32_t width, int32_t height, int32_t bits, int32_t format,
                        void* userData, int32_t offset);
    // Detaches an assigned buffer and clears the mandatory metadata; -10107 for internal memory
    // or when nothing is attached.
    int32_t removeImage();
    // Frees internal memory and leaves the image empty.
    void freeImage();
    // Hands internal memory out and leaves the image empty; nothing for an assigned buffer.
    InternImageMemory takeMemory();

    int32_t setBlackLines(void* data, int32_t count);
    int32_t getBlackLines(void** data, int32_t* width, int32_t* count) const;

    // Bytes of the pixels, by the table's input bits when a table is configured.
    int64_t getBufferSize() const;
    int32_t getBitsPerPixel() const;
    void* getAssignedBuffer() const { return m_internalMemory ? nullptr : m_buffer; }
    void* getPixelData() const { return m_buffer ? m_buffer + m_pixelOffset : nullptr; }

    bool hasInternalMemory() const { return m_internalMemory; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t bits() const { return m_bits; }
    int32_t format() const { return m_format; }
    void* userData() const { return m_userData; }
    InternImage* core() const { return m_core; }

    // 1 for a monochrome sensor, more for a colour sensor.
    int32_t colorChannels() const { return m_colorChannels; }
    void setColorChannels(int32_t channels) { m_colorChannels = channels; }
    // The next raw image of the same frame; null at the end of the chain.
    InternImage* nextInFrame() const { return m_nextInFrame; }
    void setNextInFrame(InternImage* next) { m_nextInFrame = next; }
    // Set before the image is handed back after processing.
    bool processed() const { return m_processed != 0; }
    void setProcessed(bool processed) { m_processed = processed ? 1 : 0; }

    InternImageMetaData& metaData() { return m_metaData; }
    const InternImageMetaData& metaData() const { return m_metaData; }
    LinearizationLut& linearizationLut() { return m_lut; }
    const LinearizationLut& linearizationLut() const { return m_lut; }

private:
    uint8_t* m_buffer = nullptr;
    int32_t m_pixelOffset = 0;
    bool m_internalMemory = true;
    int64_t m_capacity = 0; // bytes of internal memory
    InternImageMetaData m_metaData{};
    LinearizationLut m_lut;
    int64_t m_reserved = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_bits = 0;
    int32_t m_format = 0;
    void* m_userData = nullptr;
    void* m_reserved2 = nullptr;
    InternImage* m_core;
    void* m_blackLines = nullptr;
    int32_t m_blackLineCount = 0;
    InternImage* m_nextInFrame = nullptr;
    uint8_t m_processed = 0;
    int32_t m_colorChannels = 1;
};

#pragma once

// The extended black reference buffer: a shading buffer of version 0x10001 (0x10002 with extra
// rows such as black lines) that carries several dark images with their exposure times and
// fixed-point coefficients, as the black-reference job fills it.

#include "common/utils/cbuffer.h"

#include <cstddef>
#include <cstdint>

class BlackRefDataCreate
{
public:
    static constexpr uint32_t kMagic = 0x53484153;
    static constexpr uint32_t kVersion = 0x10001;
    static constexpr uint32_t kVersionExtraRows = 0x10002;
    static constexpr int32_t kKind = 4;
    static constexpr int32_t kKindExtraRows = 5;
    static constexpr size_t kFixedHeaderSize = 248;
    static constexpr size_t kEntrySize = 64;
    static constexpr size_t kIdentificationOffset = 16;
    static constexpr size_t kIdentificationSize = 128;
    static constexpr size_t kEntryCountOffset = 244;

    // Allocates and zeroes the buffer for entryCount entries and imageCount images and writes the
    // header. -6501 when it cannot be allocated, -1008 for a geometry or size out of range (both
    // logged; the buffer is then empty).
    int32_t create(int32_t width, int32_t height, int32_t extraRows, int32_t entryCount, int32_t imageCount);
    // The camera identification: at most 127 characters and a terminating zero.
    void setIdentification(const char* text);
    // Fills an entry; with an image, stores it in the entry's slot or, when it no longer fits
    // there, in the first free slot. 0; 1 without buffer or for a bad index; 2 when no slot fits
    // (the entry is then left without image).
    int32_t setEntry(int32_t index, int32_t exposureUs, double first, double second, double blackLevel, double third,
                     double fourth, const uint16_t* image);
    // The three further coefficients of an entry that carries extra rows; 1 for a bad index or
    // without buffer.
    int32_t setEntryExtra(int32_t index, double c1, double c2, double c3);

    uint8_t* data() { return m_buffer.data(); }
    const uint8_t* data() const { return m_buffer.data(); }
    size_t size() const { return m_buffer.size(); }
    size_t imageSize() const { return m_imageSize; }
    size_t headerSize() const { return m_headerSize; }
    void release() { m_buffer.free(); }

private:
    uint8_t* entry(int32_t index);

    CBuffer m_buffer;
    int32_t m_entryCount = 0;
    int32_t m_extraRows = 0;
    size_t m_headerSize = 0;
    size_t m_imageSize = 0;
};

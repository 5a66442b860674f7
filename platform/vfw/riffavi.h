#pragma once

// The AVI 1.0 (RIFF) file of one uncompressed video stream: the writer appends frames and
// completes index and sizes on close; the reader checks every chunk against its parent and the
// file before it reads a frame.
#include "vfw.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vfw {

// The 40-byte BITMAPINFOHEADER fields the files carry, read from and written as bytes.
struct DibFormat
{
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t colours = 0;
    // Row length aligned to 4 bytes × |height|, for uncompressed formats; 0 for others.
    uint64_t imageSize = 0;
};
constexpr uint32_t dibHeaderSize = 40;
// Reads the header of `size` bytes; false when it is too short, its palette does not fit or the
// image is not a plausible one.
bool parseDibFormat(const uint8_t* bytes, size_t size, DibFormat& format);

class AviWriter
{
public:
    ~AviWriter();
    HRESULT open(const std::string& path);
    void setStream(const AVISTREAMINFOA& info) { m_info = info; m_hasStream = true; }
    bool hasStream() const { return m_hasStream; }
    HRESULT setFormat(const uint8_t* format, size_t size);
    HRESULT write(const void* frame, size_t size);
    LONG length() const { return LONG(m_frames.size()); }
    const AVISTREAMINFOA& info() const { return m_info; }
    // Writes the index and the sizes; the file is then complete.
    HRESULT close();

private:
    bool writeAt(uint64_t offset, const void* bytes, size_t size);
    bool writeHeaders();

    std::FILE* m_file = nullptr;
    AVISTREAMINFOA m_info{};
    bool m_hasStream = false;
    std::vector<uint8_t> m_format;
    DibFormat m_dib;
    uint64_t m_moviStart = 0; // offset of the "movi" list's type
    uint64_t m_end = 0;
    std::vector<uint32_t> m_frames; // chunk offsets relative to m_moviStart
};

class AviReader
{
public:
    ~AviReader();
    // AVIERR_FILEOPEN when the file cannot be opened, AVIERR_BADFORMAT when it is not a sound AVI
    // file, AVIERR_NODATA without a stream of the type.
    HRESULT open(const std::string& path, DWORD type, LONG n);
    const AVISTREAMINFOA& info() const { return m_info; }
    const std::vector<uint8_t>& format() const { return m_format; }
    const DibFormat& dib() const { return m_dib; }
    // The largest frame chunk: no frame holds more than this many bytes.
    uint32_t largestFrame() const { return m_largestFrame; }
    LONG length() const { return LONG(m_frames.size()); }
    // The frame's bytes (its chunk's data, at most `size` of them); false for an empty frame or a
    // failed read.
    bool readFrame(LONG index, uint8_t* out, size_t size);

private:
    struct Frame
    {
        uint64_t offset;
        uint32_t size;
    };
    bool walkHeaders(uint64_t begin, uint64_t end, DWORD type, LONG n, int depth);
    bool walkStreamList(uint64_t begin, uint64_t end, DWORD type, LONG n);
    bool walkMovi(uint64_t begin, uint64_t end, int depth);
    bool readAt(uint64_t offset, void* bytes, size_t size);

    std::FILE* m_file = nullptr;
    uint64_t m_fileSize = 0;
    int m_streamsSeen = 0;
    int m_typeSeen = 0;
    int m_chosen = -1;
    uint16_t m_chunkTag = 0; // the two digits of the chosen stream's chunk ids
    AVISTREAMINFOA m_info{};
    std::vector<uint8_t> m_format;
    DibFormat m_dib;
    std::vector<Frame> m_frames;
    uint32_t m_largestFrame = 0;
};

} // namespace vfw

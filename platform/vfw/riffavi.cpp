/*
 * Writes and reads AVI files made of RIFF chunks, with numbers stored low byte first. The writer
 * keeps one uncompressed video stream: setFormat() must come before write(), which appends frames,
 * and close() adds the index and writes the headers again with the final sizes. The reader's
 * open() walks the chunks, chooses one video stream and lists where its frames lie, without using
 * the index; readFrame() then reads from that list. Both sides rely on parseDibFormat() for the
 * bitmap's format and image size.
 */
#include "riffavi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace vfw {
namespace {

constexpr DWORD idRiff = mmioFOURCC('R', 'I', 'F', 'F');
constexpr DWORD idAvi = mmioFOURCC('A', 'V', 'I', ' ');
constexpr DWORD idList = mmioFOURCC('L', 'I', 'S', 'T');
constexpr DWORD idHdrl = mmioFOURCC('h', 'd', 'r', 'l');
constexpr DWORD idAvih = mmioFOURCC('a', 'v', 'i', 'h');
constexpr DWORD idStrl = mmioFOURCC('s', 't', 'r', 'l');
constexpr DWORD idStrh = mmioFOURCC('s', 't', 'r', 'h');
constexpr DWORD idStrf = mmioFOURCC('s', 't', 'r', 'f');
constexpr DWORD idMovi = mmioFOURCC('m', 'o', 'v', 'i');
constexpr DWORD idRec = mmioFOURCC('r', 'e', 'c', ' ');
constexpr DWORD idIdx1 = mmioFOURCC('i', 'd', 'x', '1');
constexpr DWORD idFrame0 = mmioFOURCC('0', '0', 'd', 'b');
// The last two characters of a frame's chunk id, as they stand in the upper half of the 32-bit id.
constexpr uint16_t suffixDb = uint16_t('d' | ('b' << 8));
constexpr uint16_t suffixDc = uint16_t('d' | ('c' << 8));
constexpr uint32_t avifHasIndex = 0x10;
constexpr size_t mainHeaderSize = 56;
constexpr size_t streamHeaderSize = 56;
constexpr size_t streamHeaderMinimum = 48; // older writers leave out the frame rectangle
// Bounds the memory that a size field in a file can make the reader allocate.
constexpr size_t formatLimit = 1u << 20;
constexpr int32_t sideLimit = 65536;
constexpr int nestingLimit = 4;

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters.
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// Limits instead of wrapping: 40000 becomes 32767, not a negative number.
int16_t clamp16(LONG v) { return int16_t(std::clamp<LONG>(v, -32768, 32767)); }

} // namespace

// Checks a bitmap header with its colour table. `format` is changed only on success.
bool parseDibFormat(const uint8_t* bytes, size_t size, DibFormat& format)
{
    if (size < dibHeaderSize)
        return false;
    DibFormat f;
    f.headerSize = get32(bytes);
    f.width = int32_t(get32(bytes + 4));
    f.height = int32_t(get32(bytes + 8));
    f.bits = get16(bytes + 14);
    f.compression = get32(bytes + 16);
    const uint32_t clrUsed = get32(bytes + 32);
    if (f.headerSize < dibHeaderSize || f.headerSize > size)
        return false;
    // A negative height marks a bitmap stored from the top row down, so it is allowed, within the
    // same limit.
    if (f.width <= 0 || f.width > sideLimit || f.height == 0 || f.height < -sideLimit || f.height > sideLimit)
        return false;
    if (f.bits == 0 || f.bits > 32)
        return false;
    if (f.bits <= 8) {
        // Zero used colours means a full table: 4 bits give 16 entries, and a count of 17 is
        // refused.
        const uint32_t most = 1u << f.bits;
        f.colours = clrUsed ? clrUsed : most;
        if (f.colours > most)
            return false;
    } else {
        f.colours = clrUsed;
        if (f.colours > 256)
            return false;
    }
    // The 64-bit sum cannot wrap, however large the header size; a 40-byte header with 256 colours
    // needs 1064 bytes.
    if (f.headerSize + uint64_t(f.colours) * 4 > size)
        return false;
    if (f.compression == 0) {
        if (f.bits != 1 && f.bits != 4 && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
            return false;
        // Rows are filled up to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, giving
        // (120 + 31) / 32 * 4 = 16 bytes. With a height of -10 the image takes 160 bytes.
        const uint64_t row = (uint64_t(f.width) * f.bits + 31) / 32 * 4;
        f.imageSize = row * uint64_t(std::abs(int64_t(f.height)));
    }
    format = f;
    return true;
}

// ---- writer ----

AviWriter::~AviWriter() { close(); }

// Nothing is written until setFormat(); closed without a format, the file stays empty.
HRESULT AviWriter::open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "wb");
    return m_file ? AVIERR_OK : AVIERR_FILEOPEN;
}

// Leaves the file position just behind the bytes written, where write() goes on with the frame's
// data.
bool AviWriter::writeAt(uint64_t offset, const void* bytes, size_t size)
{
    return fseeko(m_file, off_t(offset), SEEK_SET) == 0 && std::fwrite(bytes, 1, size, m_file) == size;
}

HRESULT AviWriter::setFormat(const uint8_t* format, size_t size)
{
    if (!m_file)
        return AVIERR_BADHANDLE;
    if (!m_format.empty()) {
        // The format of an AVI 1.0 stream is fixed; setting the same one again is harmless.
        const bool same = m_format.size() == size && std::equal(format, format + size, m_format.begin());
        return same ? AVIERR_OK : AVIERR_UNSUPPORTED;
    }
    DibFormat dib;
    if (!format || !parseDibFormat(format, size, dib))
        return AVIERR_BADFORMAT;
    if (dib.compression != 0)
        return AVIERR_UNSUPPORTED;
    // Both are set before writeHeaders(), which reads them. The headers written now hold no frames
    // yet, but fix where the first one goes.
    m_dib = dib;
    m_format.assign(format, format + size);
    if (!writeHeaders()) {
        // An empty m_format makes write() refuse frames and lets setFormat() be tried again.
        m_format.clear();
        return AVIERR_FILEWRITE;
    }
    return AVIERR_OK;
}

// Runs once from setFormat() and again from close(). The length of the headers depends only on the
// format's size, so the second run covers the first exactly and leaves the frames behind it alone.
bool AviWriter::writeHeaders()
{
    const uint32_t formatSize = uint32_t(m_format.size());
    const uint32_t formatPadded = formatSize + (formatSize & 1);
    const uint32_t strlSize = 4 + 8 + streamHeaderSize + 8 + formatPadded;
    const uint32_t hdrlSize = 4 + 8 + mainHeaderSize + 8 + strlSize;
    // The position of the word 'movi', from which the index counts its offsets. With a 40-byte
    // format strlSize is 116 and hdrlSize 192, so this is 12 + 8 + 192 + 8 = 220, and the first
    // frame's chunk starts at 224.
    m_moviStart = 12 + 8 + hdrlSize + 8;
    const uint32_t frames = uint32_t(m_frames.size());
    if (m_end < m_moviStart + 4)
        m_end = m_moviStart + 4;
    // Counts the word 'movi' itself, so it is 4 without frames.
    const uint64_t moviSize = m_end - m_moviStart;
    // Must agree with close(), which writes an index of 8 bytes plus 16 per frame, and none when
    // there are no frames.
    const uint64_t fileEnd = frames ? m_end + 8 + uint64_t(frames) * 16 : m_end;

    std::vector<uint8_t> h;
    h.reserve(size_t(m_moviStart + 4));
    put32(h, idRiff);
    put32(h, uint32_t(fileEnd - 8));
    put32(h, idAvi);
    put32(h, idList);
    put32(h, hdrlSize);
    put32(h, idHdrl);

    const AVISTREAMINFOA& s = m_info;
    put32(h, idAvih);
    put32(h, mainHeaderSize);
    // Microseconds per frame: a rate of 25 with scale 1 gives 40000, and 30000 with 1001 gives
    // 33367.
    put32(h, s.dwRate ? uint32_t(std::lround(1e6 * s.dwScale / s.dwRate)) : 0);
    // Bytes per second, worked out in 64 bits and capped below, because a large buffer at a high
    // rate exceeds the 32-bit field.
    const uint64_t perSecond = s.dwRate && s.dwScale ? uint64_t(s.dwSuggestedBufferSize) * s.dwRate / s.dwScale : 0;
    put32(h, uint32_t(std::min<uint64_t>(perSecond, std::numeric_limits<uint32_t>::max())));
    put32(h, 0);
    put32(h, avifHasIndex);
    put32(h, frames);
    put32(h, 0);
    put32(h, 1);
    put32(h, s.dwSuggestedBufferSize);
    put32(h, uint32_t(m_dib.width));
    // The main header gets the height without its sign; the format chunk keeps the sign.
    put32(h, uint32_t(std::abs(m_dib.height)));
    for (int i = 0; i < 4; ++i)
        put32(h, 0);

    put32(h, idList);
    put32(h, strlSize);
    put32(h, idStrl);
    put32(h, idStrh);
    put32(h, streamHeaderSize);
    put32(h, s.fccType);
    put32(h, s.fccHandler);
    put32(h, s.dwFlags);
    put16(h, s.wPriority);
    put16(h, s.wLanguage);
    put32(h, s.dwInitialFrames);
    put32(h, s.dwScale);
    put32(h, s.dwRate);
    put32(h, s.dwStart);
    // The stream's length comes from the frames written, not from m_info.
    put32(h, frames);
    put32(h, s.dwSuggestedBufferSize);
    put32(h, s.dwQuality);
    put32(h, s.dwSampleSize);
    for (LONG v : {s.rcFrame.left, s.rcFrame.top, s.rcFrame.right, s.rcFrame.bottom})
        put16(h, uint16_t(clamp16(v)));
    put32(h, idStrf);
    put32(h, formatSize);
    h.insert(h.end(), m_format.begin(), m_format.end());
    // The pad byte is counted in strlSize but not in the chunk's own size.
    if (formatSize & 1)
        h.push_back(0);

    put32(h, idList);
    put32(h, uint32_t(moviSize));
    put32(h, idMovi);
    return writeAt(0, h.data(), h.size());
}

// Appends one frame, which must be exactly as large as the format's image.
HRESULT AviWriter::write(const void* frame, size_t size)
{
    if (!m_file)
        return AVIERR_BADHANDLE;
    if (m_format.empty())
        return AVIERR_BADFORMAT;
    if (!frame || size != m_dib.imageSize)
        return AVIERR_BADSIZE;
    const uint64_t padded = size + (size & 1);
    // Chunks start at even offsets: a frame of 5 bytes takes 8 + 6, though its size field says 5.
    const uint64_t end = m_end + 8 + padded;
    // The RIFF size field, index included, must hold the whole file.
    if (end + 8 + (m_frames.size() + 1) * 16 - 8 > std::numeric_limits<uint32_t>::max())
        return AVIERR_FILEWRITE;
    std::vector<uint8_t> header;
    put32(header, idFrame0);
    put32(header, uint32_t(size));
    static const uint8_t pad = 0;
    if (!writeAt(m_end, header.data(), header.size()) || std::fwrite(frame, 1, size, m_file) != size
        || ((size & 1) && std::fwrite(&pad, 1, 1, m_file) != 1))
        return AVIERR_FILEWRITE;
    // Recorded only once the whole chunk is written. The first frame gets 4, the length of the
    // word 'movi'. After a failure m_end has not moved, so the next frame overwrites the
    // incomplete one.
    m_frames.push_back(uint32_t(m_end - m_moviStart));
    m_end = end;
    return AVIERR_OK;
}

// Finishes the file. A second call does nothing and succeeds, so the destructor can follow an
// explicit close; only the explicit call shows the caller a failure.
HRESULT AviWriter::close()
{
    if (!m_file)
        return AVIERR_OK;
    bool ok = true;
    if (!m_format.empty()) {
        std::vector<uint8_t> index;
        index.reserve(8 + m_frames.size() * 16);
        put32(index, idIdx1);
        put32(index, uint32_t(m_frames.size() * 16));
        for (uint32_t offset : m_frames) {
            // Four fields of 16 bytes in all. Each frame is a key frame, since uncompressed images
            // do not depend on one another.
            put32(index, idFrame0);
            put32(index, AVIIF_KEYFRAME);
            put32(index, offset);
            put32(index, uint32_t(m_dib.imageSize));
        }
        ok = (m_frames.empty() || writeAt(m_end, index.data(), index.size())) && writeHeaders();
    }
    // fclose() stands first so that it runs even after an earlier failure; it also writes out
    // buffered data and can fail itself.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    return ok ? AVIERR_OK : AVIERR_FILEWRITE;
}

// ---- reader ----

namespace {

// Calls `visit` (id, data offset, size) for each chunk between begin and end; false as soon as a
// chunk runs past end or `visit` refuses.
bool forEachChunk(std::FILE* file, uint64_t begin, uint64_t end,
                  const std::function<bool(uint32_t, uint64_t, uint32_t)>& visit)
{
    uint64_t pos = begin;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored.
    while (pos + 8 <= end) {
        uint8_t header[8];
        // Seeks every time, because `visit` may have moved the file position by reading or by
        // walking a nested list.
        if (fseeko(file, off_t(pos), SEEK_SET) != 0 || std::fread(header, 1, 8, file) != 8)
            return false;
        const uint32_t size = get32(header + 4);
        const uint64_t data = pos + 8;
        if (data + size > end)
            return false;
        if (!visit(get32(header), data, size))
            return false;
        // Skips the pad byte: a chunk at 100 with 5 bytes of data is followed by one at 114. If
        // the last pad byte is missing, pos passes end by one and the loop simply stops.
        pos = data + size + (size & 1);
    }
    return true;
}

} // namespace

AviReader::~AviReader()
{
    if (m_file)
        std::fclose(m_file);
}

bool AviReader::readAt(uint64_t offset, void* bytes, size_t size)
{
    return fseeko(m_file, off_t(offset), SEEK_SET) == 0 && std::fread(bytes, 1, size, m_file) == size;
}

// Opens the file and chooses video stream n, counted from 0 among the video streams alone. A type
// of 0 also means video. After a failure the file stays open until the destructor closes it.
HRESULT AviReader::open(const std::string& path, DWORD type, LONG n)
{
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        return AVIERR_FILEOPEN;
    uint8_t riff[12];
    if (fseeko(m_file, 0, SEEK_END) != 0)
        return AVIERR_FILEREAD;
    m_fileSize = uint64_t(ftello(m_file));
    if (!readAt(0, riff, sizeof riff) || get32(riff) != idRiff || get32(riff + 8) != idAvi)
        return AVIERR_BADFORMAT;
    // The size field does not count the first 8 bytes. A file shorter than it claims is refused,
    // and whatever follows the RIFF chunk is not looked at.
    const uint64_t riffEnd = 8 + uint64_t(get32(riff + 4));
    if (riffEnd > m_fileSize)
        return AVIERR_BADFORMAT;
    if (type != 0 && type != streamtypeVIDEO)
        return AVIERR_NODATA;
    if (!walkHeaders(12, riffEnd, type, n, 0))
        return AVIERR_BADFORMAT;
    if (m_chosen < 0)
        return AVIERR_NODATA;
    // Uncompressed frames must hold a whole image. Empty ones are let through and keep their place
    // in the count, but readFrame() answers false for them.
    if (m_dib.compression == 0) {
        for (const Frame& frame : m_frames) {
            if (frame.size != 0 && frame.size < m_dib.imageSize)
                return AVIERR_BADFORMAT;
        }
    }
    // The length is the number of frames found, whatever the stream's header says.
    m_info.dwLength = DWORD(m_frames.size());
    return AVIERR_OK;
}

// Handles the body of the RIFF chunk at depth 0 and header lists below it. The frame list is only
// remembered during the walk and read afterwards, because its chunks can be told apart only once a
// stream is chosen.
bool AviReader::walkHeaders(uint64_t begin, uint64_t end, DWORD type, LONG n, int depth)
{
    bool moviSeen = false;
    uint64_t moviBegin = 0;
    uint64_t moviEnd = 0;
    const bool ok = forEachChunk(m_file, begin, end, [&](uint32_t id, uint64_t data, uint32_t size) {
        if (id != idList || size < 4)
            return true;
        uint8_t listType[4];
        if (!readAt(data, listType, 4))
            return false;
        const uint32_t kind = get32(listType);
        if (kind == idHdrl && depth < nestingLimit)
            return walkHeaders(data + 4, data + size, type, n, depth + 1);
        if (kind == idStrl)
            return walkStreamList(data + 4, data + size, type, n);
        if (kind == idMovi && !moviSeen) {
            moviSeen = true;
            moviBegin = data + 4;
            moviEnd = data + size;
        }
        return true;
    });
    if (!ok)
        return false;
    if (depth == 0) {
        // Without a chosen stream the caller reports no data; a stream without frames is unsound.
        if (m_chosen < 0)
            return true;
        if (!moviSeen)
            return false;
        const char tens = char('0' + m_chosen / 10);
        const char ones = char('0' + m_chosen % 10);
        // The first character goes into the low byte, as get32() reads ids: stream 12 gives '1'
        // low and '2' high. walkStreamList() chooses no index above 99, so two digits suffice.
        m_chunkTag = uint16_t(uint8_t(tens) | (uint8_t(ones) << 8));
        return walkMovi(moviBegin, moviEnd, 0);
    }
    return true;
}

// Reads one stream's header and format, and takes the stream if it is the one asked for. Answers
// false only for unsound data; a stream passed over is still a success.
bool AviReader::walkStreamList(uint64_t begin, uint64_t end, DWORD type, LONG n)
{
    // Counts streams of every kind, since frame ids number them all, while m_typeSeen counts video
    // only. With sound first and video second, n = 0 chooses index 1, whose frames are "01db" or
    // "01dc".
    const int index = m_streamsSeen++;
    std::vector<uint8_t> header;
    std::vector<uint8_t> format;
    const bool ok = forEachChunk(m_file, begin, end, [&](uint32_t id, uint64_t data, uint32_t size) {
        // The first chunk of each kind with any data counts; later ones are ignored.
        std::vector<uint8_t>* target = id == idStrh ? &header : id == idStrf ? &format : nullptr;
        if (!target || !target->empty())
            return true;
        if (size > formatLimit)
            return false;
        target->resize(size);
        return size == 0 || readAt(data, target->data(), size);
    });
    if (!ok || header.size() < streamHeaderMinimum)
        return false;
    const uint8_t* h = header.data();
    if (get32(h) != streamtypeVIDEO || m_chosen >= 0)
        return true;
    // Counts this video stream even when it is not the one wanted. A negative n matches none, and
    // open() then reports no data.
    if (m_typeSeen++ != n)
        return true;
    (void)type;
    DibFormat dib;
    if (index > 99 || !parseDibFormat(format.data(), format.size(), dib))
        return false;
    m_chosen = index;
    m_dib = dib;
    m_format = std::move(format);
    AVISTREAMINFOA& s = m_info;
    s = AVISTREAMINFOA{};
    s.fccType = get32(h);
    s.fccHandler = get32(h + 4);
    s.dwFlags = get32(h + 8);
    s.wPriority = get16(h + 12);
    s.wLanguage = get16(h + 14);
    s.dwInitialFrames = get32(h + 16);
    s.dwScale = get32(h + 20);
    s.dwRate = get32(h + 24);
    s.dwStart = get32(h + 28);
    // The length field at offset 32 is left out, as open() sets dwLength itself.
    s.dwSuggestedBufferSize = get32(h + 36);
    s.dwQuality = get32(h + 40);
    s.dwSampleSize = get32(h + 44);
    // A shorter header leaves the rectangle at zero from the reset above.
    if (header.size() >= streamHeaderSize) {
        s.rcFrame.left = int16_t(get16(h + 48));
        s.rcFrame.top = int16_t(get16(h + 50));
        s.rcFrame.right = int16_t(get16(h + 52));
        s.rcFrame.bottom = int16_t(get16(h + 54));
    }
    return true;
}

// Collects the chosen stream's chunks in file order, which becomes the frame number. Frames may
// also lie in nested 'rec ' lists; other lists, and those nested too deeply, are skipped.
bool AviReader::walkMovi(uint64_t begin, uint64_t end, int depth)
{
    return forEachChunk(m_file, begin, end, [&](uint32_t id, uint64_t data, uint32_t size) {
        if (id == idList) {
            uint8_t listType[4];
            if (size < 4 || !readAt(data, listType, 4))
                return false;
            if (get32(listType) == idRec && depth < nestingLimit)
                return walkMovi(data + 4, data + size, depth + 1);
            return true;
        }
        // The id's low half holds the stream digits, its high half the kind of data.
        const uint16_t suffix = uint16_t(id >> 16);
        if (uint16_t(id) == m_chunkTag && (suffix == suffixDb || suffix == suffixDc)) {
            m_frames.push_back(Frame{data, size});
            m_largestFrame = std::max(m_largestFrame, size);
        }
        return true;
    });
}

// Reads the first `size` bytes of a frame into `out`, which must have room for them. A frame with
// fewer bytes is refused before anything is read.
bool AviReader::readFrame(LONG index, uint8_t* out, size_t size)
{
    if (!m_file || index < 0 || index >= length())
        return false;
    const Frame& frame = m_frames[size_t(index)];
    if (frame.size == 0 || frame.size < size)
        return false;
    return readAt(frame.offset, out, size);
}

} // namespace vfw

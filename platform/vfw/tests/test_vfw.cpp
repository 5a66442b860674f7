/*
 * Writes small AVI files through the public Video for Windows calls, reads them back and compares
 * headers, palettes, pixels and results. Builders make a bitmap header, a frame pattern and a
 * stream description; writeAvi runs the whole recording sequence with them, and the tests reopen
 * its output. For malformed input a sound file is written first, then loaded, changed at one spot
 * and stored again, so a refusal can be traced to that change. The fixture gives each test its own
 * directory and clears the scripted dialog state, which is shared by the whole process.
 */
#include "vfw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A BITMAPINFOHEADER with a grey palette for up to 8 bits.
std::vector<uint8_t> dibHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0)
{
    // Fields not set below stay zero, among them the image size at offset 20, which the round-trip
    // test expects the frame reader to fill in.
    std::vector<uint8_t> h(40, 0);
    // Stores the low `bytes` bytes of v, least significant first, whatever the byte order of the
    // host.
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            h[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // The palette is full for its depth: 8 bits give 256 entries of 4 bytes, so the header grows
    // from 40 to 1064 bytes. Above 8 bits there is none.
    const uint32_t colours = bits <= 8 ? 1u << bits : 0;
    put(0, 40, 4);
    put(4, uint32_t(width), 4);
    put(8, uint32_t(height), 4);
    put(12, 1, 2);
    put(14, bits, 2);
    put(16, compression, 4);
    put(32, colours, 4);
    for (uint32_t i = 0; i < colours; ++i) {
        // Spreads the entries evenly from black to white: at 8 bits entry i is grey i, at 4 bits
        // entry 1 is 17 and entry 15 is 255.
        const uint8_t grey = uint8_t(i * 255 / (colours - 1));
        h.insert(h.end(), {grey, grey, grey, 0});
    }
    return h;
}

// Rows are rounded up to whole 32-bit words. Width 5 at 24 bits is 120 bits: (120 + 31) / 32 = 4
// words, so 16 bytes with one of padding, and 48 bytes for 3 rows. The sign of the height gives
// the row order and does not count here.
size_t imageSize(int32_t width, int32_t height, int bits)
{
    return size_t((width * bits + 31) / 32 * 4) * size_t(std::abs(height));
}

// The frame number shifts the whole pattern, so two frames less than 256 apart differ in every
// byte and a swapped or repeated frame shows up. Frame 0 starts 0, 7, 14; frame 1 starts 31, 38,
// 45.
std::vector<uint8_t> frameBytes(size_t size, int frame)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + size_t(frame) * 31);
    return bytes;
}

// Rate over scale is the frame rate, here 30 / 1. The rectangle takes the height without its sign,
// since a negative height is just the mark of top-down rows.
AVISTREAMINFOA videoInfo(int32_t width, int32_t height, size_t frameSize)
{
    AVISTREAMINFOA info{};
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    info.dwRate = 30;
    info.dwSuggestedBufferSize = DWORD(frameSize);
    info.rcFrame.right = width;
    info.rcFrame.bottom = std::abs(height);
    return info;
}

// Writes as the recorder does: file, raw stream, uncompressed "DIB " stream, format, frames.
HRESULT writeAvi(const std::string& path, const std::vector<uint8_t>& header, int32_t width, int32_t height,
                 int bits, int frames, bool releaseFileFirst = true)
{
    const size_t size = imageSize(width, height, bits);
    PAVIFILE file = nullptr;
    HRESULT result = AVIFileOpen(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr);
    if (result != AVIERR_OK)
        return result;
    AVISTREAMINFOA info = videoInfo(width, height, size);
    PAVISTREAM raw = nullptr;
    PAVISTREAM compressed = nullptr;
    AVICOMPRESSOPTIONS options{};
    options.fccHandler = comptypeDIB;
    options.dwFlags = AVICOMPRESSF_VALID;
    result = AVIFileCreateStream(file, &raw, &info);
    // From here each step runs only if the one before succeeded, while the releases below run in
    // either case; releasing a stream that was not made is harmless because a null pointer is
    // accepted.
    if (result == AVIERR_OK)
        result = AVIMakeCompressedStream(&compressed, raw, &options, nullptr);
    if (result == AVIERR_OK)
        result = AVIStreamSetFormat(compressed, 0, const_cast<uint8_t*>(header.data()), LONG(header.size()));
    for (int i = 0; i < frames && result == AVIERR_OK; ++i) {
        std::vector<uint8_t> frame = frameBytes(size, i);
        LONG written = 0;
        result = AVIStreamWrite(compressed, i, 1, frame.data(), LONG(size), 0, &written, nullptr);
        if (result == AVIERR_OK && written != 1)
            result = AVIERR_FILEWRITE;
    }
    // Both release orders must give a complete file. The compressed stream holds the raw one and
    // the raw one holds the file, so with the file released first it lives on until the compressed
    // stream goes; otherwise the last AVIFileRelease ends it.
    if (releaseFileFirst)
        AVIFileRelease(file);
    AVIStreamRelease(raw);
    AVIStreamRelease(compressed);
    if (!releaseFileFirst)
        AVIFileRelease(file);
    return result;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test opens it again.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Returns the offset of the first match at or after `from`, or npos. Adding 4 to i rather than
// subtracting it from the size keeps the loop from wrapping round on a vector shorter than 4
// bytes.
size_t find(const std::vector<uint8_t>& bytes, const char* fourcc, size_t from = 0)
{
    for (size_t i = from; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, fourcc, 4) == 0)
            return i;
    }
    return std::string::npos;
}

// Overwrites four bytes in place, least significant first as RIFF stores its numbers; the vector
// must already reach to at + 4.
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}
uint32_t get32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t v = 0;
    // Goes from the highest byte down, so each shift makes room for the next lower one: bytes 10
    // 02 00 00 give 0x0210.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes[at + size_t(i)];
    return v;
}

class VfwTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, which would otherwise make a nested
        // directory.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test runs that go on side by side apart; the removal below clears
        // what an earlier run with the same id may have left.
        m_dir = fs::temp_directory_path() / ("vfw-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        vfwClearSaveOptions();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

// One row of the round-trip table. A negative height asks for top-down rows, and releaseFileFirst
// picks the release order in writeAvi.
struct RoundTrip
{
    const char* name;
    int32_t width;
    int32_t height;
    uint16_t bits;
    int frames;
    bool releaseFileFirst;
};

class VfwRoundTrip : public VfwTest, public ::testing::WithParamInterface<RoundTrip>
{
};

} // namespace

TEST_P(VfwRoundTrip, FramesReadBackAsWritten)
{
    const RoundTrip& c = GetParam();
    const std::string file = path("clip.avi");
    const std::vector<uint8_t> header = dibHeader(c.width, c.height, c.bits);
    ASSERT_EQ(writeAvi(file, header, c.width, c.height, c.bits, c.frames, c.releaseFileFirst), AVIERR_OK);

    PAVISTREAM stream = nullptr;
    ASSERT_EQ(AVIStreamOpenFromFile(&stream, file.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_OK);
    const size_t size = imageSize(c.width, c.height, c.bits);
    AVISTREAMINFOA info{};
    ASSERT_EQ(AVIStreamInfo(stream, &info, sizeof info), AVIERR_OK);
    EXPECT_EQ(info.fccType, streamtypeVIDEO);
    EXPECT_EQ(info.dwScale, 1u);
    EXPECT_EQ(info.dwRate, 30u);
    EXPECT_EQ(info.dwLength, DWORD(c.frames));
    EXPECT_EQ(info.dwSuggestedBufferSize, size);
    EXPECT_EQ(info.rcFrame.right, c.width);
    EXPECT_EQ(info.rcFrame.bottom, std::abs(c.height));
    EXPECT_EQ(AVIStreamLength(stream), c.frames);
    // One sample is 1000 / 30 = 33.3 ms, rounded to 33; thirty samples are exactly one second.
    EXPECT_EQ(AVIStreamSampleToTime(stream, 1), 33);
    EXPECT_EQ(AVIStreamSampleToTime(stream, 30), 1000);

    PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
    ASSERT_NE(frames, nullptr);
    for (int i = 0; i < c.frames; ++i) {
        const auto* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(frames, i));
        ASSERT_NE(dib, nullptr) << "frame " << i;
        // Header and palette as written, with the image size filled in; then the pixels.
        std::vector<uint8_t> expected = header;
        put32(expected, 20, uint32_t(size));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dib)) << "frame " << i;
        const std::vector<uint8_t> pixels = frameBytes(size, i);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), dib + header.size())) << "frame " << i;
    }
    // Positions on either side of the valid range 0 to frames - 1 give null. With no frames both
    // calls fall outside it.
    EXPECT_EQ(AVIStreamGetFrame(frames, -1), nullptr);
    EXPECT_EQ(AVIStreamGetFrame(frames, c.frames), nullptr);
    EXPECT_EQ(AVIStreamGetFrameClose(frames), AVIERR_OK);
    // The count reaches zero because closing the frame reader has already given back the reference
    // it held.
    EXPECT_EQ(AVIStreamRelease(stream), 0u);
}

// The rows cover both row orders, both release orders, a palette, 32-bit pixels, rows that need
// padding (5 pixels are 15 bytes, stored as 16) and a file without any frame.
INSTANTIATE_TEST_SUITE_P(
    Formats, VfwRoundTrip,
    ::testing::Values(RoundTrip{"Rgb24TopDown", 64, -48, 24, 3, true},
                      RoundTrip{"Rgb24BottomUpStreamsReleasedFirst", 64, 48, 24, 2, false},
                      RoundTrip{"Grey8WithPalette", 16, -8, 8, 4, true},
                      RoundTrip{"Rgb32", 8, 8, 32, 1, true},
                      RoundTrip{"Rgb24PaddedRowsOddFrameSize", 5, -3, 24, 3, true},
                      RoundTrip{"NoFrames", 8, -8, 24, 0, true}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST_F(VfwTest, FfprobeReadsRawVideoAtThirtyFramesPerSecond)
{
    if (!fs::exists("/usr/bin/ffprobe"))
        GTEST_SKIP() << "ffprobe (package ffmpeg) is not installed";
    const std::string file = path("rec.avi");
    ASSERT_EQ(writeAvi(file, dibHeader(640, -480, 24), 640, -480, 24, 60), AVIERR_OK);
    // Each frame takes 640 * 480 * 3 = 921600 bytes, an 8-byte chunk header and a 16-byte index
    // entry. The rest is paid once: the RIFF header (12), the header list (8 + 4), the main header
    // (64), the stream list (12), the stream header (64), the format (48), the movie list (12) and
    // the index header (8).
    EXPECT_EQ(fs::file_size(file), 60 * (921600 + 8 + 16) + 12 + 8 + 4 + 64 + 12 + 64 + 48 + 12 + 8);
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 '"
                                + file + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose waits for the program and returns its exit status, so a failed run is told apart from
    // one with unexpected output.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_NE(output.find("codec_name=rawvideo\n"), std::string::npos) << output;
    // The file was written with height -480; the reader must report the plain size and not the
    // sign.
    EXPECT_NE(output.find("width=640\nheight=480\n"), std::string::npos) << output;
    EXPECT_NE(output.find("r_frame_rate=30/1\n"), std::string::npos) << output;
    EXPECT_NE(output.find("nb_read_frames=60\n"), std::string::npos) << output;
}

namespace {

// One way to spoil a sound file: `damage` edits its bytes in memory, and `result` is what opening
// the edited file must return.
struct Malformed
{
    const char* name;
    HRESULT result;
    std::function<void(std::vector<uint8_t>&)> damage;
};

class VfwMalformed : public VfwTest, public ::testing::WithParamInterface<Malformed>
{
};

} // namespace

TEST_P(VfwMalformed, IsRefusedWithoutReadingPastTheFile)
{
    const std::string file = path("bad.avi");
    ASSERT_EQ(writeAvi(file, dibHeader(8, -8, 24), 8, -8, 24, 3), AVIERR_OK);
    std::vector<uint8_t> bytes = readFile(file);
    GetParam().damage(bytes);
    writeFile(file, bytes);
    // Starts as a non-null pointer that is not a stream, so the last check proves that a failed
    // open stores null rather than leaving the variable alone.
    PAVISTREAM stream = reinterpret_cast<PAVISTREAM>(&bytes);
    EXPECT_EQ(AVIStreamOpenFromFile(&stream, file.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), GetParam().result);
    EXPECT_EQ(stream, nullptr);
}

// The sound file has three frames of 8 * 3 * 8 = 192 bytes. Offsets after a found chunk id skip
// its 8-byte header: in "strf", + 8 + 4 is the width and + 8 + 32 the palette count. Width 16
// makes the image 384 bytes, more than a frame holds; 200 colours need 800 bytes that the 40-byte
// format lacks. Cutting 50 bytes before "idx1" lands inside the last frame.
INSTANTIATE_TEST_SUITE_P(
    Files, VfwMalformed,
    ::testing::Values(
        Malformed{"Empty", AVIERR_BADFORMAT, [](std::vector<uint8_t>& b) { b.clear(); }},
        Malformed{"NotRiff", AVIERR_BADFORMAT, [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        Malformed{"TruncatedInLastFrame", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { b.resize(find(b, "idx1") - 50); }},
        Malformed{"RiffSizePastTheFile", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { put32(b, 4, get32(b, 4) + 2); }},
        Malformed{"FrameChunkPastTheMovieList", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) {
                      // Each inner search starts 4 bytes past the previous match, so this reaches
                      // the third and last frame chunk.
                      const size_t last = find(b, "00db", find(b, "00db", find(b, "00db") + 4) + 4);
                      put32(b, last + 4, 0x7FFFFFF0u);
                  }},
        Malformed{"FramesSmallerThanTheImage", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { put32(b, find(b, "strf") + 8 + 4, 16); }},
        Malformed{"PaletteDoesNotFitTheFormat", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { put32(b, find(b, "strf") + 8 + 32, 200); }},
        Malformed{"ZeroWidth", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { put32(b, find(b, "strf") + 8 + 4, 0); }},
        Malformed{"StreamHeaderCut", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { put32(b, find(b, "strh") + 4, 20); }},
        Malformed{"NoVideoStream", AVIERR_NODATA,
                  [](std::vector<uint8_t>& b) { std::memcpy(&b[find(b, "strh") + 8], "auds", 4); }},
        Malformed{"NoMovieList", AVIERR_BADFORMAT,
                  [](std::vector<uint8_t>& b) { std::memcpy(&b[find(b, "movi")], "junk", 4); }}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST_F(VfwTest, MissingFileAndCompressedFramesAreNotRead)
{
    PAVISTREAM stream = nullptr;
    EXPECT_EQ(AVIStreamOpenFromFile(&stream, path("none.avi").c_str(), streamtypeVIDEO, 0, OF_READ, nullptr),
              AVIERR_FILEOPEN);

    // A compressed stream opens, but no decompressor is there for its frames.
    const std::string file = path("mjpg.avi");
    ASSERT_EQ(writeAvi(file, dibHeader(8, -8, 24), 8, -8, 24, 1), AVIERR_OK);
    std::vector<uint8_t> bytes = readFile(file);
    // Offset 16 of the format is the compression code. The frame bytes stay as they were, as the
    // stream is refused by its code before a frame is read.
    std::memcpy(&bytes[find(bytes, "strf") + 8 + 16], "MJPG", 4);
    writeFile(file, bytes);
    ASSERT_EQ(AVIStreamOpenFromFile(&stream, file.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_OK);
    EXPECT_EQ(AVIStreamLength(stream), 1);
    EXPECT_EQ(AVIStreamGetFrameOpen(stream, nullptr), nullptr);
    AVIStreamRelease(stream);
}

TEST_F(VfwTest, WriterRefusesWhatAnUncompressedFileCannotHold)
{
    EXPECT_EQ(writeAvi(path("no/such/folder.avi"), dibHeader(8, 8, 24), 8, 8, 24, 1), AVIERR_FILEOPEN);

    PAVIFILE file = nullptr;
    ASSERT_EQ(AVIFileOpen(&file, path("w.avi").c_str(), OF_CREATE | OF_WRITE, nullptr), AVIERR_OK);
    // 192 bytes is one 8 by 8 image at 24 bits: rows of 24 bytes need no padding.
    AVISTREAMINFOA info = videoInfo(8, 8, 192);
    PAVISTREAM raw = nullptr;
    PAVISTREAM second = nullptr;
    ASSERT_EQ(AVIFileCreateStream(file, &raw, &info), AVIERR_OK);
    EXPECT_EQ(AVIFileCreateStream(file, &second, &info), AVIERR_UNSUPPORTED);
    EXPECT_EQ(second, nullptr);

    AVICOMPRESSOPTIONS options{};
    options.fccHandler = mmioFOURCC('M', 'J', 'P', 'G');
    PAVISTREAM compressed = nullptr;
    EXPECT_EQ(AVIMakeCompressedStream(&compressed, raw, &options, nullptr), AVIERR_NOCOMPRESSOR);
    EXPECT_EQ(compressed, nullptr);

    std::vector<uint8_t> frame(192);
    // No format has been set yet, so the size of a frame is unknown and the write is refused.
    EXPECT_EQ(AVIStreamWrite(raw, 0, 1, frame.data(), 192, 0, nullptr, nullptr), AVIERR_BADFORMAT);
    std::vector<uint8_t> mjpg = dibHeader(8, 8, 24, mmioFOURCC('M', 'J', 'P', 'G'));
    EXPECT_EQ(AVIStreamSetFormat(raw, 0, mjpg.data(), LONG(mjpg.size())), AVIERR_UNSUPPORTED);
    std::vector<uint8_t> header = dibHeader(8, 8, 24);
    // Only 20 of the 40 header bytes are offered.
    EXPECT_EQ(AVIStreamSetFormat(raw, 0, header.data(), 20), AVIERR_BADFORMAT);
    ASSERT_EQ(AVIStreamSetFormat(raw, 0, header.data(), LONG(header.size())), AVIERR_OK);
    // Setting the same format again is accepted, but a different one is refused once the first is
    // in place.
    EXPECT_EQ(AVIStreamSetFormat(raw, 0, header.data(), LONG(header.size())), AVIERR_OK);
    std::vector<uint8_t> other = dibHeader(16, 8, 24);
    EXPECT_EQ(AVIStreamSetFormat(raw, 0, other.data(), LONG(other.size())), AVIERR_UNSUPPORTED);

    // One byte short of the image, then a position past the end: both fail and add no frame, so
    // the count is still 0 for the next write.
    EXPECT_EQ(AVIStreamWrite(raw, 0, 1, frame.data(), 191, 0, nullptr, nullptr), AVIERR_BADSIZE);
    EXPECT_EQ(AVIStreamWrite(raw, 3, 1, frame.data(), 192, 0, nullptr, nullptr), AVIERR_UNSUPPORTED);
    // Position -1 appends. The write after it names position 1, which is then the current length
    // and so also appends.
    EXPECT_EQ(AVIStreamWrite(raw, -1, 1, frame.data(), 192, 0, nullptr, nullptr), AVIERR_OK);
    EXPECT_EQ(AVIStreamWrite(raw, 1, 1, frame.data(), 192, 0, nullptr, nullptr), AVIERR_OK);
    EXPECT_EQ(AVIStreamLength(raw), 2);
    AVIStreamRelease(raw);
    AVIFileRelease(file);

    PAVISTREAM read = nullptr;
    ASSERT_EQ(AVIStreamOpenFromFile(&read, path("w.avi").c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_OK);
    EXPECT_EQ(AVIStreamLength(read), 2);
    EXPECT_EQ(AVIStreamWrite(read, 2, 1, frame.data(), 192, 0, nullptr, nullptr), AVIERR_READONLY);
    EXPECT_EQ(AVIStreamSetFormat(read, 0, header.data(), LONG(header.size())), AVIERR_READONLY);
    AVIStreamRelease(read);
}

TEST_F(VfwTest, CompressionDialogAnswersAsScripted)
{
    AVICOMPRESSOPTIONS options{};
    LPAVICOMPRESSOPTIONS list[1] = {&options};
    // A made-up handle: it is recorded and compared, not used as a window.
    HWND window = reinterpret_cast<HWND>(0x1234);
    // With no answer queued the dialog counts as cancelled, yet the call is recorded.
    EXPECT_EQ(AVISaveOptions(window, ICMF_CHOOSE_KEYFRAME, 1, nullptr, list), FALSE);

    vfwQueueSaveOptionsChoice(comptypeDIB);
    vfwQueueSaveOptionsCancel();
    EXPECT_EQ(AVISaveOptions(window, 0, 1, nullptr, list), TRUE);
    EXPECT_EQ(options.fccType, streamtypeVIDEO);
    EXPECT_EQ(options.fccHandler, comptypeDIB);
    EXPECT_EQ(options.dwFlags, AVICOMPRESSF_VALID);
    // Takes the queued cancel; answers are used up in the order they were queued.
    EXPECT_EQ(AVISaveOptions(window, 0, 1, nullptr, list), FALSE);

    const std::vector<VfwSaveOptionsCall> calls = vfwSaveOptionsCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].window, window);
    EXPECT_EQ(calls[0].flags, ICMF_CHOOSE_KEYFRAME);
    EXPECT_EQ(calls[0].streams, 1);
}

TEST_F(VfwTest, InitialisationCountNeverGoesBelowZero)
{
    // Other code in the process may have raised the count already, so the checks are relative to
    // it, and the floor at zero is tested only if the count began there.
    const int before = vfwInitCount();
    AVIFileInit();
    AVIFileInit();
    EXPECT_EQ(vfwInitCount(), before + 2);
    AVIFileExit();
    AVIFileExit();
    EXPECT_EQ(vfwInitCount(), before);
    if (before == 0) {
        AVIFileExit();
        EXPECT_EQ(vfwInitCount(), 0);
    }
    EXPECT_EQ(VideoForWindowsVersion() >> 16, 0x010Au);
}

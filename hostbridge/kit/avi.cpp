/*
 * Records frames into numbered AVI files and plays an AVI file back into the image, through the
 * Video for Windows calls. For writing, Create sets the image size, Save opens the next file with
 * its streams, and Draw appends one frame per call, going back through Create and Save when the
 * size limit is near. For reading, Load opens the stream and GetFrame decodes from it. Destroy
 * ends either use but keeps the file counter and base name, which carries the numbering from one
 * file to the next.
 */
#include "avi.h"

#include "win32system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// The numbered name: "(n)" before the last ".avi" (matched ignoring case, the path keeps its
// case), or "(n).avi" appended to a base without one, so numbered files never overwrite each other.
std::string numberedName(const std::string& base, int counter)
{
    const std::string number = "(" + std::to_string(counter) + ")";
    // Searches backwards from the last position where four characters fit; a name shorter than
    // that skips the loop. "run.avi" with counter 2 is split at position 3 and gives "run(2).avi".
    for (size_t at = base.size() >= 4 ? base.size() - 4 + 1 : 0; at-- > 0;) {
        if (strncasecmp(base.c_str() + at, ".avi", 4) == 0)
            return base.substr(0, at) + number + base.substr(at);
    }
    return base + number + ".avi";
}

// Bytes of the colour table behind a header. A zero biClrUsed stands for the full table up to 8
// bits: 8 bits give 256 entries of 4 bytes, 1024 in all, and 24 bits give 0.
size_t paletteBytes(const BITMAPINFOHEADER& header)
{
    const DWORD colours = header.biClrUsed ? header.biClrUsed : header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
    return size_t(colours) * sizeof(RGBQUAD);
}

} // namespace

Avi::~Avi() { Destroy(); }

void Avi::initialise()
{
    if (!m_initialised) {
        AVIFileInit();
        m_initialised = true;
    }
}

bool Avi::Acquire()
{
    m_timer.Update();
    return true;
}

// Closes whatever is open and clears the pointers, so it also works on a half-built recording, as
// fail needs, and can run twice. The frame decoder is closed before the stream it reads from.
void Avi::releaseStreams()
{
    m_recording = 0;
    if (m_file)
        AVIFileRelease(m_file);
    if (m_frames)
        AVIStreamGetFrameClose(m_frames);
    if (m_readStream)
        AVIStreamRelease(m_readStream);
    if (m_rawStream)
        AVIStreamRelease(m_rawStream);
    if (m_compressedStream)
        AVIStreamRelease(m_compressedStream);
    m_file = nullptr;
    m_frames = nullptr;
    m_readStream = nullptr;
    m_rawStream = nullptr;
    m_compressedStream = nullptr;
}

void Avi::Destroy()
{
    releaseStreams();
    if (m_initialised) {
        AVIFileExit();
        m_initialised = false;
    }
    m_sampleIndex = 0;
    m_currentFrame = 0;
    Dib::Destroy();
}

// Tears down first, so nothing stays half open while the message box waits for the user. The image
// goes too: a caller must call Create again before the next Save.
bool Avi::fail(const char* message)
{
    Destroy();
    MessageBoxA(nullptr, message, nullptr, MB_OK);
    return false;
}

bool Avi::Create(int width, int height, int bits, int, int, int)
{
    Destroy();
    // Dib's Create destroys through the virtual Destroy first, so the library is entered after it.
    const bool created = Dib::Create(width, height, bits);
    initialise();
    return created;
}

void Avi::ResetTimer()
{
    // With the counter at 0, the next Save takes its path as the new base name and numbers from
    // "(1)".
    m_fileCounter = 0;
    m_timer.Reset();
}

bool Avi::Save(const char* path, void* compressorDialog)
{
    if (m_readStream)
        return Dib::Save(path, nullptr);
    if (!path || !m_header)
        return false;
    // Only the first file after a reset sets the base name; a path given later is not used. The
    // counter moves before the file is opened, so a failed attempt uses up its number.
    if (m_fileCounter++ == 0)
        m_baseName = path;
    m_recordingFile = numberedName(m_baseName, m_fileCounter);

    m_vfwVersion = VideoForWindowsVersion() >> 16;
    initialise();
    if (AVIFileOpen(&m_file, m_recordingFile.c_str(), OF_CREATE | OF_WRITE, nullptr) != AVIERR_OK) {
        m_file = nullptr;
        Destroy();
        return false;
    }
    const int width = Width();
    const int height = Height();
    m_info = AVISTREAMINFOA{};
    m_info.fccType = streamtypeVIDEO;
    m_info.fccHandler = 0;
    m_info.dwScale = 1;
    // Rate over scale is a fixed 30 frames per second, whatever the pace of the Draw calls: 900
    // frames play for 30 seconds.
    m_info.dwRate = 30;
    // Draw writes this many bytes per frame: 640 x 480 at 24 bits is 3 * 480 * 640 = 921600.
    m_info.dwSuggestedBufferSize = DWORD(BitsPerPixel() / 8) * DWORD(height) * DWORD(width);
    m_info.rcFrame.right = width;
    m_info.rcFrame.bottom = height;
    if (AVIFileCreateStream(m_file, &m_rawStream, &m_info) != AVIERR_OK)
        return fail("error: Avi:AVIFileOpen");

    m_options = AVICOMPRESSOPTIONS{};
    if (compressorDialog) {
        LPAVICOMPRESSOPTIONS options[1] = {&m_options};
        // A headless session has no foreground window to own the dialog.
        if (!AVISaveOptions(nullptr, 0, 1, &m_rawStream, options))
            return fail("error: Avi:AVISaveOptions\n(compressor don't exists)");
    } else {
        m_options.fccType = streamtypeVIDEO;
        m_options.fccHandler = comptypeDIB;
        m_options.dwFlags = AVICOMPRESSF_VALID;
    }
    if (AVIMakeCompressedStream(&m_compressedStream, m_rawStream, &m_options, nullptr) != AVIERR_OK)
        return fail("error: Avi:CompressedStream\ncan't make stream");
    const LONG formatSize = LONG(m_header->biSize + paletteBytes(*m_header));
    if (AVIStreamSetFormat(m_compressedStream, 0, m_header, formatSize) != AVIERR_OK)
        return fail("error: Avi:StreamSetFormat");
    m_recording = 1;
    return true;
}

int Avi::Draw(HDC dc, void* pixels, const RECT* rect)
{
    if (!m_recording || !m_compressedStream || !m_rawStream || !pixels)
        return 0;
    const LONG frameSize = LONG(m_info.dwSuggestedBufferSize);
    if (AVIStreamWrite(m_compressedStream, m_sampleIndex, 1, pixels, frameSize, 0, nullptr, nullptr) != AVIERR_OK)
        return 0;
    // Reached only after a successful write, so a failed one leaves no gap in the sample numbers.
    ++m_sampleIndex;
    // The index now equals the frames written, and the test asks whether one more would reach the
    // limit. With 921600 bytes per frame it is due at 2330, since 2331 * 921600 = 2148249600 is
    // past 2147483647.
    if (RollOverDue(m_sampleIndex, frameSize, m_sizeLimit)) {
        const int width = Width();
        const int height = Height();
        const int bits = BitsPerPixel();
        const std::string base = m_baseName;
        if (!Create(width, height, bits) || !Save(base.c_str(), nullptr))
            return 0;
    }
    return dc ? Dib::Draw(dc, pixels, rect) : 1;
}

bool Avi::Load(const char* path)
{
    releaseStreams();
    struct stat info;
    if (!path || ::stat(path, &info) != 0 || info.st_size == 0) {
        Destroy();
        return false;
    }
    initialise();
    // Opened into locals: a new image size below recreates the image, whose Destroy would
    // otherwise release the streams just opened.
    PAVISTREAM stream = nullptr;
    if (AVIStreamOpenFromFile(&stream, path, streamtypeVIDEO, 0, OF_READ, nullptr) != AVIERR_OK)
        return fail((std::string("error: Avi:OpenFile\n") + path).c_str());
    PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
    if (!frames) {
        AVIStreamRelease(stream);
        return fail("error: Avi:StreamGetFrameOpen\n(VideoCompressor missing need download ffdshow codec)");
    }
    AVISTREAMINFOA streamInfo{};
    if (AVIStreamInfo(stream, &streamInfo, sizeof streamInfo) != AVIERR_OK) {
        AVIStreamGetFrameClose(frames);
        AVIStreamRelease(stream);
        return fail("error: Avi:AVIStreamInfo");
    }
    m_streamLength = AVIStreamLength(stream);
    const LONG frameTime = AVIStreamSampleToTime(stream, 1);
    m_frameTime = frameTime ? float(frameTime) : 1.0f;

    const auto* first = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(frames, 0));
    bool result = first != nullptr;
    if (first && (first->biWidth != Width() || std::abs(first->biHeight) != Height()
                  || first->biBitCount != BitsPerPixel()))
        result = Dib::Create(first->biWidth, first->biHeight, first->biBitCount);
    // Recreating the image ran Destroy, which left the library; this enters it again and does
    // nothing if the image was kept.
    initialise();
    m_readStream = stream;
    m_frames = frames;
    m_info = streamInfo;
    return result;
}

int Avi::Command(int code)
{
    switch (code) {
    case 10:
        return 16777215;
    case -20:
        m_currentFrame = m_streamLength - 1;
        return 1;
    case -10:
        m_currentFrame = 0;
        return 1;
    case -6:
        return m_currentFrame;
    case -5:
        return m_streamLength;
    case -4:
        m_currentFrame -= 2;
        return 1;
    case -3:
        m_currentFrame = 0;
        return 0;
    case 4:
    case -30:
        return 1;
    default:
        // Compared as unsigned, so an unlisted negative code becomes huge and yields the stream
        // length: with 100 frames, 30 gives 30 and -7 gives 100.
        return int(std::min(uint32_t(code), uint32_t(m_streamLength)));
    }
}

// Wraps n into the stream from both ends: with 10 frames, 12 gives 2 and -1 gives 9. When nothing
// is decoded, the image keeps its earlier picture although the frame index moves.
uint8_t* Avi::GetFrame(int n, int mode)
{
    // An empty stream decodes nothing and stays at frame 0.
    const int32_t frame = m_streamLength > 0 ? ((n % m_streamLength) + m_streamLength) % m_streamLength : 0;
    m_currentFrame = frame;
    if (m_readStream && m_frames && m_streamLength > 0) {
        if (auto* dib = static_cast<BITMAPINFOHEADER*>(AVIStreamGetFrame(m_frames, frame))) {
            // The decoder's header is changed in place, so the sign is stripped before the one for
            // this mode is set.
            const LONG rows = std::abs(dib->biHeight);
            dib->biHeight = mode == 111 ? -rows : rows;
            const auto* pixels = reinterpret_cast<const uint8_t*>(dib) + dib->biSize + paletteBytes(*dib);
            FromPackedDib(pixels, dib);
        }
    }
    SetFrameIndex(frame);
    return m_bits;
}

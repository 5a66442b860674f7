/*
 * Implements the Video for Windows file, stream and frame calls on top of AviWriter and AviReader.
 * The handles are reference-counted objects: a compressed stream holds its source, a written
 * stream holds its file, and the file owns the writer, so calls on any stream of the chain reach
 * one writer and the last release ends it. A read stream owns a reader of its own and needs no
 * file object. A frame reader holds its stream and hands out a buffer with header, palette and
 * pixels. The compression dialog shows no window: it takes queued answers and records its calls,
 * both under one lock.
 */
#include "vfw.h"

#include "riffavi.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class IAVIFile
{
public:
    // The first reference belongs to the caller who receives the new object.
    std::atomic<ULONG> references{1};
    // Kept because AVIFileGetStream opens the file again for each read stream.
    std::string path;
    std::unique_ptr<vfw::AviWriter> writer; // null when opened for reading
};

// Just one of file, source and reader is set, and it decides the kind of stream: written,
// compressed or read.
class IAVIStream
{
public:
    std::atomic<ULONG> references{1};
    IAVIFile* file = nullptr;                // holds a reference: written streams
    IAVIStream* source = nullptr;            // holds a reference: compressed streams pass frames to it
    std::unique_ptr<vfw::AviReader> reader;  // read streams
};

class IGetFrame
{
public:
    IAVIStream* stream = nullptr; // holds a reference
    std::vector<uint8_t> header;  // header and palette as handed out
    // A copy of the header followed by the pixels, or the header's length alone when no frame of
    // the file can fill the image.
    std::vector<uint8_t> dib;
};

namespace {

std::atomic<int> initCount{0};

// Guards the two containers below.
std::mutex scriptLock;
// An entry without a value stands for a cancelled dialog.
std::deque<std::optional<DWORD>> scriptedAnswers;
std::vector<VfwSaveOptionsCall> saveOptionsCalls;

template <class T>
ULONG addReference(T* object)
{
    return object ? ++object->references : 0;
}

// The references left; the last one goes through `last`.
template <class T, class Last>
ULONG releaseReference(T* object, Last last)
{
    if (!object)
        return 0;
    // The result of the decrement itself is tested, not a second read: when two threads release at
    // once, only one of them sees 0 and destroys the object.
    const ULONG left = --object->references;
    if (left == 0)
        last(object);
    return left;
}

// Follows the sources down to the stream that holds the file, through any number of compressed
// streams. Gives null for a null or a read stream.
IAVIStream* writtenStream(IAVIStream* stream)
{
    while (stream && stream->source)
        stream = stream->source;
    return stream && stream->file ? stream : nullptr;
}

void putField(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
}

} // namespace

DWORD VideoForWindowsVersion() { return 0x010A0000u; }

void AVIFileInit() { ++initCount; }

void AVIFileExit()
{
    int count = initCount.load();
    // A failed exchange loads the current value into count, so the test for zero is repeated
    // before each new try. A plain decrement could go below zero when calls to exit outnumber
    // those to init.
    while (count > 0 && !initCount.compare_exchange_weak(count, count - 1)) {
    }
}

HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR path, UINT mode, const void*)
{
    if (!file || !path)
        return AVIERR_BADPARAM;
    *file = nullptr;
    // Owned here until the end, so an early return frees the object and the caller's pointer stays
    // null.
    auto opened = std::make_unique<IAVIFile>();
    opened->path = path;
    if (mode & (OF_WRITE | OF_CREATE)) {
        opened->writer = std::make_unique<vfw::AviWriter>();
        if (const HRESULT result = opened->writer->open(path); result != AVIERR_OK)
            return result;
    } else {
        // The probe checks that the file is sound and is then dropped. AVIERR_NODATA passes, since
        // a file without a matching stream is still a file that opens; the stream is chosen later.
        vfw::AviReader probe;
        const HRESULT result = probe.open(path, 0, 0);
        if (result != AVIERR_OK && result != AVIERR_NODATA)
            return result;
    }
    *file = opened.release();
    return AVIERR_OK;
}

ULONG AVIFileAddRef(PAVIFILE file) { return addReference(file); }

ULONG AVIFileRelease(PAVIFILE file)
{
    // The writer completes the file as it goes.
    return releaseReference(file, [](IAVIFile* last) { delete last; });
}

HRESULT AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, AVISTREAMINFOA* info)
{
    if (!file || !stream || !info)
        return AVIERR_BADPARAM;
    *stream = nullptr;
    if (!file->writer)
        return AVIERR_READONLY;
    if (file->writer->hasStream() || info->fccType != streamtypeVIDEO)
        return AVIERR_UNSUPPORTED;
    // Marks the writer as having its stream, which makes a second call fail with
    // AVIERR_UNSUPPORTED above.
    file->writer->setStream(*info);
    auto created = new IAVIStream;
    created->file = file;
    // Lets the caller release the file before the stream, in which case the file ends with the
    // stream.
    AVIFileAddRef(file);
    *stream = created;
    return AVIERR_OK;
}

HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG n)
{
    if (!file || !stream)
        return AVIERR_BADPARAM;
    *stream = nullptr;
    if (file->writer)
        return AVIERR_UNSUPPORTED;
    // Each stream gets its own reader and holds no reference to the file object, so it may outlive
    // it.
    auto reader = std::make_unique<vfw::AviReader>();
    if (const HRESULT result = reader->open(file->path, type, n); result != AVIERR_OK)
        return result;
    auto opened = new IAVIStream;
    opened->reader = std::move(reader);
    *stream = opened;
    return AVIERR_OK;
}

HRESULT AVIStreamOpenFromFileA(PAVISTREAM* stream, LPCSTR path, DWORD type, LONG n, UINT mode, const void* handler)
{
    if (!stream)
        return AVIERR_BADPARAM;
    *stream = nullptr;
    if (mode & (OF_WRITE | OF_CREATE))
        return AVIERR_UNSUPPORTED;
    PAVIFILE file = nullptr;
    HRESULT result = AVIFileOpenA(&file, path, mode, handler);
    if (result != AVIERR_OK)
        return result;
    result = AVIFileGetStream(file, stream, type, n);
    // The stream does not need the file object, so it goes at once, whether or not a stream was
    // found.
    AVIFileRelease(file);
    return result;
}

ULONG AVIStreamAddRef(PAVISTREAM stream) { return addReference(stream); }

ULONG AVIStreamRelease(PAVISTREAM stream)
{
    return releaseReference(stream, [](IAVIStream* last) {
        // Dropping the source may in turn end that stream and its file. For a stream without a
        // source or file the pointer is null and the call does nothing.
        AVIStreamRelease(last->source);
        AVIFileRelease(last->file);
        delete last;
    });
}

HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size)
{
    if (!stream || !info || size < 0)
        return AVIERR_BADPARAM;
    AVISTREAMINFOA filled{};
    if (stream->reader) {
        filled = stream->reader->info();
    } else if (IAVIStream* written = writtenStream(stream)) {
        filled = written->file->writer->info();
        // The description given at creation does not know the frame count, so the number written
        // so far is put in.
        filled.dwLength = DWORD(written->file->writer->length());
        if (stream->source)
            filled.fccHandler = comptypeDIB;
    } else {
        return AVIERR_BADHANDLE;
    }
    // Copies no more than the caller's size, so a caller with a shorter structure gets its leading
    // fields.
    std::memcpy(info, &filled, std::min<size_t>(size_t(size), sizeof filled));
    return AVIERR_OK;
}

LONG AVIStreamLength(PAVISTREAM stream)
{
    if (stream && stream->reader)
        return stream->reader->length();
    if (IAVIStream* written = writtenStream(stream))
        return written->file->writer->length();
    return -1;
}

LONG AVIStreamSampleToTime(PAVISTREAM stream, LONG sample)
{
    AVISTREAMINFOA info;
    if (AVIStreamInfoA(stream, &info, sizeof info) != AVIERR_OK)
        return -1;
    if (info.dwRate == 0)
        return 0;
    // Milliseconds, rounded to the nearest as the system's MulDiv does.
    const int64_t scaled = int64_t(sample) * info.dwScale * 1000;
    // Half the rate is added away from zero because the division cuts towards zero. At 30 / 1
    // sample 2 gives (2000 + 15) / 30 = 67, and sample -1 gives (-1000 - 15) / 30 = -33.
    const int64_t half = int64_t(info.dwRate / 2);
    return LONG((scaled >= 0 ? scaled + half : scaled - half) / int64_t(info.dwRate));
}

HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG size)
{
    if (!stream || size < 0)
        return AVIERR_BADPARAM;
    if (stream->reader)
        return AVIERR_READONLY;
    IAVIStream* written = writtenStream(stream);
    if (!written)
        return AVIERR_BADHANDLE;
    if (position != 0)
        return AVIERR_UNSUPPORTED;
    // The raw stream and a compressed one made from it share this writer, so a format set through
    // either holds for both.
    return written->file->writer->setFormat(static_cast<const uint8_t*>(format), size_t(size));
}

HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG size, DWORD,
                       LONG* samplesWritten, LONG* bytesWritten)
{
    // Both counts are cleared before any check, so they read 0 after every failure.
    if (samplesWritten)
        *samplesWritten = 0;
    if (bytesWritten)
        *bytesWritten = 0;
    if (!stream || size < 0)
        return AVIERR_BADPARAM;
    if (stream->reader)
        return AVIERR_READONLY;
    IAVIStream* written = writtenStream(stream);
    if (!written)
        return AVIERR_BADHANDLE;
    vfw::AviWriter& writer = *written->file->writer;
    // Frames are appended; an AVI 1.0 file has no room to insert or replace one.
    if (samples != 1 || (start != -1 && start != writer.length()))
        return AVIERR_UNSUPPORTED;
    const HRESULT result = writer.write(buffer, size_t(size));
    if (result == AVIERR_OK) {
        if (samplesWritten)
            *samplesWritten = 1;
        if (bytesWritten)
            *bytesWritten = size;
    }
    return result;
}

HRESULT AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source, AVICOMPRESSOPTIONS* options, const void*)
{
    if (!compressed || !source || !options)
        return AVIERR_BADPARAM;
    *compressed = nullptr;
    // Frames are stored uncompressed, so only no handler or "DIB " can be served.
    if (options->fccHandler != 0 && options->fccHandler != comptypeDIB)
        return AVIERR_NOCOMPRESSOR;
    // Refuses read streams; the source must lead to a file being written.
    if (!writtenStream(source))
        return AVIERR_UNSUPPORTED;
    auto made = new IAVIStream;
    made->source = source;
    // The caller may release the source right after this call.
    AVIStreamAddRef(source);
    *compressed = made;
    return AVIERR_OK;
}

INT_PTR AVISaveOptions(HWND window, UINT flags, int streams, PAVISTREAM*, LPAVICOMPRESSOPTIONS* options)
{
    std::optional<DWORD> answer;
    {
        std::lock_guard<std::mutex> lock(scriptLock);
        // Recorded before the answer is looked up, so cancelled and unanswered calls are listed
        // too.
        saveOptionsCalls.push_back(VfwSaveOptionsCall{window, flags, streams});
        if (!scriptedAnswers.empty()) {
            answer = scriptedAnswers.front();
            scriptedAnswers.pop_front();
        }
    }
    // An empty queue and a queued cancel end alike, with the options untouched. An answer is used
    // up even when options is null.
    if (!answer || !options)
        return FALSE;
    for (int i = 0; i < streams; ++i) {
        if (!options[i])
            continue;
        *options[i] = AVICOMPRESSOPTIONS{};
        options[i]->fccType = streamtypeVIDEO;
        options[i]->fccHandler = *answer;
        options[i]->dwFlags = AVICOMPRESSF_VALID;
    }
    return TRUE;
}

PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const void* wanted)
{
    // No conversion is offered, so asking for a particular output format fails.
    if (!stream || !stream->reader || wanted)
        return nullptr;
    const vfw::AviReader& reader = *stream->reader;
    const vfw::DibFormat& dib = reader.dib();
    // Only uncompressed frames decode.
    if (dib.compression != 0)
        return nullptr;
    auto frames = new IGetFrame;
    frames->stream = stream;
    AVIStreamAddRef(stream);
    const std::vector<uint8_t>& format = reader.format();
    const size_t palette = size_t(dib.colours) * 4;
    // The header handed out has exactly 40 bytes. With a 124-byte header in the file, bytes 40 to
    // 123 are left out and the palette is taken from offset 124; the size field must then be
    // rewritten to 40, or callers would look for the palette and pixels too far on.
    frames->header.assign(format.begin(), format.begin() + vfw::dibHeaderSize);
    frames->header.insert(frames->header.end(), format.begin() + dib.headerSize,
                          format.begin() + dib.headerSize + palette);
    putField(frames->header, 0, vfw::dibHeaderSize);
    putField(frames->header, 20, uint32_t(dib.imageSize));
    putField(frames->header, 32, dib.colours);
    // Room for the pixels only when a frame holds them: the header may claim any image size.
    const bool decodable = reader.largestFrame() >= dib.imageSize;
    frames->dib.resize(frames->header.size() + (decodable ? size_t(dib.imageSize) : 0));
    return frames;
}

LPVOID AVIStreamGetFrame(PGETFRAME frames, LONG position)
{
    if (!frames)
        return nullptr;
    const size_t headerSize = frames->header.size();
    // No room was made for pixels when the frames were opened, so there is nothing to decode into.
    if (frames->dib.size() == headerSize)
        return nullptr;
    // Callers may change the header they were handed (the row order), so it is renewed each time.
    std::memcpy(frames->dib.data(), frames->header.data(), headerSize);
    if (!frames->stream->reader->readFrame(position, frames->dib.data() + headerSize, frames->dib.size() - headerSize))
        return nullptr;
    // The buffer belongs to the frame reader: the next call overwrites it and closing frees it.
    return frames->dib.data();
}

HRESULT AVIStreamGetFrameClose(PGETFRAME frames)
{
    if (!frames)
        return AVIERR_BADHANDLE;
    // The stream was kept alive until now, even if the caller had released it.
    AVIStreamRelease(frames->stream);
    delete frames;
    return AVIERR_OK;
}

int vfwInitCount() { return initCount.load(); }

void vfwQueueSaveOptionsChoice(DWORD handler)
{
    std::lock_guard<std::mutex> lock(scriptLock);
    scriptedAnswers.emplace_back(handler);
}

void vfwQueueSaveOptionsCancel()
{
    std::lock_guard<std::mutex> lock(scriptLock);
    scriptedAnswers.emplace_back(std::nullopt);
}

std::vector<VfwSaveOptionsCall> vfwSaveOptionsCalls()
{
    std::lock_guard<std::mutex> lock(scriptLock);
    // Returns a copy made under the lock, so later dialogs do not change it.
    return saveOptionsCalls;
}

// Drops unused answers as well as the recorded calls, so one test's script cannot reach the next.
void vfwClearSaveOptions()
{
    std::lock_guard<std::mutex> lock(scriptLock);
    scriptedAnswers.clear();
    saveOptionsCalls.clear();
}

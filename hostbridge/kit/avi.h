#pragma once

// A Dib extended by an AVI file. Written: every frame handed to Draw goes into numbered files
// "<base>(n).avi", uncompressed or through the compressor chosen in the compression dialog, and a
// new file starts before one would reach 2 GB. Read: the first video stream of a file, any frame
// of which decodes into the image. Not locked: the recorder's owner stops the capture thread
// before it creates, saves or destroys.
#include "dib.h"
#include "vfw.h"

#include <cstdint>
#include <string>

class Avi : public Dib
{
public:
    // The largest size (bytes of frames) of a written file.
    static constexpr int64_t SizeLimit = 2147483647;

    Avi() = default;
    ~Avi();

    bool Acquire() override;
    int Draw(HDC dc, void* pixels, const RECT* rect) override;
    // The second argument, non-null, asks for the compression dialog.
    bool Save(const char* path, void* compressorDialog) override;
    bool Create(int width, int height, int bits, int = 0, int = 0, int = 0) override;
    void Destroy() override;
    void ResetTimer() override;
    bool Load(const char* path) override;
    int Command(int code) override;
    // Mode 111 keeps the frame top-down, any other mode draws it bottom-up.
    uint8_t* GetFrame(int n, int mode) override;

    // Once the sample index has reached this, the next file is due.
    static bool RollOverDue(int64_t sampleIndex, int64_t frameSize, int64_t limit = SizeLimit)
    {
        return (sampleIndex + 1) * frameSize >= limit;
    }
    // Test hook: a lower limit makes roll-over testable with a few frames.
    void SetSizeLimitForTest(int64_t limit) { m_sizeLimit = limit; }

    bool Recording() const { return m_recording != 0; }
    int FileCounter() const { return m_fileCounter; }
    // The file being written, or the last one written.
    const std::string& RecordingFile() const { return m_recordingFile; }
    float FrameTime() const { return m_frameTime; }

private:
    void releaseStreams();
    bool fail(const char* message);
    void initialise();

    PAVISTREAM m_readStream = nullptr;
    PGETFRAME m_frames = nullptr;
    AVISTREAMINFOA m_info{};
    PAVIFILE m_file = nullptr;
    PAVISTREAM m_rawStream = nullptr;
    AVICOMPRESSOPTIONS m_options{};
    PAVISTREAM m_compressedStream = nullptr;
    DWORD m_vfwVersion = 0;
    int32_t m_sampleIndex = 0;
    int32_t m_streamLength = 1;
    int32_t m_currentFrame = 0;
    std::string m_baseName;
    float m_frameTime = 0.0f;
    uint8_t m_recording = 0;
    int32_t m_fileCounter = 0;

    bool m_initialised = false; // AVIFileInit called and not yet matched by AVIFileExit
    int64_t m_sizeLimit = SizeLimit;
    std::string m_recordingFile;
};

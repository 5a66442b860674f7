// An AVI file as a recording or a user's file arrives: the reader opens its video stream and
// decodes the first, middle and last frame without reading past the file.
#include "vfw.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

void readAvi(const std::string& path, size_t fileSize)
{
    PAVISTREAM stream = nullptr;
    if (AVIStreamOpenFromFile(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr) != AVIERR_OK) {
        if (stream)
            abort();
        return;
    }
    AVISTREAMINFOA info;
    const LONG length = AVIStreamLength(stream);
    if (length < 0 || AVIStreamInfo(stream, &info, sizeof info) != AVIERR_OK || info.dwLength != DWORD(length))
        abort();
    AVIStreamSampleToTime(stream, 1);
    if (PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr)) {
        for (const LONG n : {LONG(0), length / 2, length - 1}) {
            const auto* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(frames, n));
            if (!dib)
                continue;
            uint32_t imageSize;
            uint32_t colours;
            std::memcpy(&imageSize, dib + 20, 4);
            std::memcpy(&colours, dib + 32, 4);
            // Every pixel of the frame came from the file.
            if (imageSize == 0 || imageSize > fileSize || colours > 256)
                abort();
            volatile uint8_t last = dib[40 + colours * 4 + imageSize - 1];
            (void)last;
        }
        AVIStreamGetFrameClose(frames);
    }
    AVIStreamRelease(stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where the system offers it.
    std::string path = access("/dev/shm", W_OK) == 0 ? "/dev/shm/kestrix-avi-XXXXXX" : "/tmp/kestrix-avi-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == ssize_t(size);
    close(fd);
    if (written)
        readAvi(path, size);
    unlink(path.c_str());
    return 0;
}

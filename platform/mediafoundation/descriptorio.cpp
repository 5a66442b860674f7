/*
 * Lets FFmpeg read, write and seek on a plain file descriptor through an AVIOContext. The openers
 * share makeContext, which ties the context to a heap-allocated Descriptor that FFmpeg passes back
 * to the callbacks as their opaque pointer. The write and seek callbacks record their first
 * failure there, and closeDescriptorIo reports it after the last flush, so a context has to be
 * closed through that function.
 */
#include "descriptorio.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {

// As FFmpeg's own file protocol buffers.
constexpr int kBufferBytes = 32768;

struct Descriptor
{
    int fd = -1;
    bool owned = false;
    // Where reads see the end; negative for the file's own end.
    int64_t length = -1;
    // The first write or seek that failed: a muxer that seeks back to mend its header does not
    // look at every seek's result.
    int error = 0;

    // Returns the code it was given even when an earlier one is kept, so a callback can record and
    // report in one expression.
    int failed(int code)
    {
        if (error == 0)
            error = code;
        return code;
    }
};

int readDescriptor(void* opaque, uint8_t* buffer, int size)
{
    auto* d = static_cast<Descriptor*>(opaque);
    // A bounded reader clips each request: with length 1000 and the position at 900, a request for
    // 32768 bytes becomes 100, and at 1000 it is the end of the file.
    if (d->length >= 0) {
        const off_t at = ::lseek(d->fd, 0, SEEK_CUR);
        if (at < 0)
            return AVERROR(errno);
        if (at >= d->length)
            return AVERROR_EOF;
        size = int(std::min<int64_t>(size, d->length - at));
    }
    for (;;) {
        const ssize_t got = ::read(d->fd, buffer, size_t(size));
        if (got > 0)
            return int(got);
        if (got == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

// All of it or an error: FFmpeg takes no short writes.
int writeDescriptor(void* opaque, uint8_t* buffer, int size)
{
    auto* d = static_cast<Descriptor*>(opaque);
    int left = size;
    while (left > 0) {
        const ssize_t put = ::write(d->fd, buffer, size_t(left));
        if (put < 0 && errno == EINTR)
            continue;
        // A write that returns zero sets no errno, so it is reported as EIO instead of being
        // repeated forever.
        if (put <= 0)
            return d->failed(AVERROR(put < 0 ? errno : EIO));
        buffer += put;
        left -= int(put);
    }
    return size;
}

int64_t seekDescriptor(void* opaque, int64_t offset, int whence)
{
    auto* d = static_cast<Descriptor*>(opaque);
    // FFmpeg asks for the size through the seek callback; fstat answers without moving the
    // position.
    if (whence & AVSEEK_SIZE) {
        struct stat info {};
        if (::fstat(d->fd, &info) != 0)
            return d->failed(AVERROR(errno));
        return d->length >= 0 ? std::min<int64_t>(info.st_size, d->length) : int64_t(info.st_size);
    }
    // AVSEEK_FORCE is FFmpeg's own flag and unknown to lseek, so it is masked off.
    const off_t at = ::lseek(d->fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? d->failed(AVERROR(errno)) : int64_t(at);
}

// Writing (length -1) or reading.
AVIOContext* makeContext(int fd, bool owned, int64_t length)
{
    if (fd < 0)
        return nullptr;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    auto* d = buffer ? new Descriptor{fd, owned, length} : nullptr;
    AVIOContext* io = d ? avio_alloc_context(buffer, kBufferBytes, length < 0 ? 1 : 0, d, readDescriptor,
                                             writeDescriptor, seekDescriptor)
                        : nullptr;
    // Null is fine for both frees. The descriptor stays open even when owned is set, so openFileIo
    // closes it itself.
    if (!io) {
        av_free(buffer);
        delete d;
    }
    return io;
}

} // namespace

AVIOContext* openDescriptorWriter(int fd)
{
    return makeContext(fd, false, -1);
}

AVIOContext* openDescriptorReader(int fd, int64_t length)
{
    // A negative length would make makeContext build a writer, so it becomes 0, a reader that is
    // at its end at once.
    return makeContext(fd, false, std::max<int64_t>(length, 0));
}

int openFileIo(AVIOContext** io, const char* path)
{
    *io = nullptr;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return AVERROR(errno);
    *io = makeContext(fd, true, -1);
    if (!*io) {
        ::close(fd);
        return AVERROR(ENOMEM);
    }
    return 0;
}

int descriptorOf(const AVIOContext* io)
{
    // The write callback is the mark of a context made here, readers included; opaque may be cast
    // only after that test.
    return io && io->write_packet == writeDescriptor ? static_cast<const Descriptor*>(io->opaque)->fd : -1;
}

int closeDescriptorIo(AVIOContext** io)
{
    if (!io || !*io)
        return 0;
    // Flushing can still fail inside writeDescriptor, so it has to come before the error is read.
    avio_flush(*io);
    auto* d = static_cast<Descriptor*>((*io)->opaque);
    int code = d->error != 0 ? d->error : std::min((*io)->error, 0);
    if (d->owned && ::close(d->fd) != 0 && code == 0)
        code = AVERROR(errno);
    // Freed through the context, because FFmpeg may have replaced the buffer it was given and
    // avio_context_free leaves it alone.
    av_freep(&(*io)->buffer);
    avio_context_free(io);
    delete d;
    return code;
}

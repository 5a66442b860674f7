#pragma once

#include "devhubevents.h"
#include "rkimage.h"

#include <memory>
#include <mutex>
#include <vector>

// Frame buffers of the live view, all of one format: a frame's buffer comes back when whoever
// holds its record deletes it, so a live run at a stable format allocates nothing per frame
// (except while a tool takes the frames over). A new format frees the idle buffers at once and
// the lent ones as they come back. Any thread.
class LiveFramePool : public std::enable_shared_from_this<LiveFramePool>
{
public:
    explicit LiveFramePool(int capacity);
    ~LiveFramePool();
    LiveFramePool(const LiveFramePool&) = delete;
    LiveFramePool& operator=(const LiveFramePool&) = delete;

    // A buffer of this format, content undefined; null when all are lent (the frame is dropped).
    RkImage* take(int width, int height, int channels, RkImage::BitDepth depth);
    // Back from a record, or unused after take.
    void give(RkImage* image);
    // A record that lends the image (status 1) and gives it back here when deleted.
    TransferData* makeRecord(RkImage* image);
    // A record that owns the image (status 0): the buffer leaves the pool for good.
    TransferData* handOver(RkImage* image);
    // Frees the idle buffers.
    void trim();
    // Buffers allocated since the pool was made.
    int allocations() const;

private:
    struct Format
    {
        int width = 0;
        int height = 0;
        int channels = 0;
        RkImage::BitDepth depth = RkImage::Depth8;
        bool operator==(const Format& other) const
        {
            return width == other.width && height == other.height && channels == other.channels &&
                   depth == other.depth;
        }
    };
    static bool hasFormat(const RkImage& image, const Format& format);

    const int m_capacity;
    mutable std::mutex m_lock;
    Format m_format;
    std::vector<RkImage*> m_idle;
    int m_lent = 0;
    int m_allocations = 0;
};

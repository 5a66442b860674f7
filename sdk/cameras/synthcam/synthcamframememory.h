#pragma once

#include "common/utils/internimage.h"

#include <cstdint>
#include <mutex>
#include <vector>

// The pixel memory of the synthetic camera's released images, kept for its next ones: a fresh
// block for every frame cost the image thread a page fault on each of its pages.
class SynthCamFrameMemory
{
public:
    // The images a live run has in flight at most times (up to five raw frames may wait when the
    // development lags); each block is a whole frame, so the rest are allocated.
    static constexpr std::size_t kKeptBlocks = 3;

    // A kept block of exactly size bytes, else nothing.
    InternImageMemory take(int64_t size);
    // Keeps the block while fewer than kKeptBlocks are kept; blocks of another size go, so a
    // changed ROI does not hold the old frames' memory.
    void give(InternImageMemory memory);

private:
    std::mutex m_mutex;
    std::vector<InternImageMemory> m_blocks;
};

/*
 * Passes pixel blocks from released images to new ones by moving them in and out of one list under
 * one mutex.
 */
#include "synthcamframememory.h"

#include <algorithm>
#include <utility>

InternImageMemory SynthCamFrameMemory::take(int64_t size)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // Looking at the last block is enough, since give leaves blocks of a single size in the list.
    if (m_blocks.empty() || m_blocks.back().size != size)
        return {};
    InternImageMemory memory = std::move(m_blocks.back());
    m_blocks.pop_back();
    return memory;
}

void SynthCamFrameMemory::give(InternImageMemory memory)
{
    if (!memory.bytes)
        return;
    std::lock_guard<std::mutex> locker(m_mutex);
    m_blocks.erase(std::remove_if(m_blocks.begin(), m_blocks.end(),
                                  [&](const InternImageMemory& kept) { return kept.size != memory.size; }),
                   m_blocks.end());
    if (m_blocks.size() < kKeptBlocks)
        m_blocks.push_back(std::move(memory));
}

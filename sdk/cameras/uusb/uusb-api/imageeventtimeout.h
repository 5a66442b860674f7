#pragma once

#include <cstdint>
#include <list>
#include <mutex>

// How long the image thread waits for the next image status: the longest exposure still in
// flight plus one second. A shortened exposure keeps the longer one for the images already
// exposed with it.
class ImageEventTimeout
{
public:
    explicit ImageEventTimeout(int32_t defaultCount);
    virtual ~ImageEventTimeout();

    void getWaitTime(uint32_t& milliseconds);
    void set(uint32_t timeMicroseconds, bool keep);

private:
    struct Entry
    {
        uint32_t timeMicroseconds;
        int32_t remainingWaits;
    };

    int32_t m_defaultCount;
    std::list<Entry> m_entries;
    std::mutex m_lock;
};

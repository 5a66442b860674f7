#include "imageeventtimeout.h"

#include <algorithm>

ImageEventTimeout::ImageEventTimeout(int32_t defaultCount)
    : m_defaultCount(defaultCount)
    , m_entries{{0, 0}}
{
}

ImageEventTimeout::~ImageEventTimeout() = default;

void ImageEventTimeout::getWaitTime(uint32_t& milliseconds)
{
    std::lock_guard<std::mutex> guard(m_lock);
    uint64_t maximum = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        maximum = std::max<uint64_t>(maximum, it->timeMicroseconds);
        if (it->remainingWaits > 0)
            --it->remainingWaits;
        if (it->remainingWaits == 0 && m_entries.size() >= 2)
            it = m_entries.erase(it);
        else
            ++it;
    }
    milliseconds = uint32_t((maximum + 1000000) / 1000);
}

void ImageEventTimeout::set(uint32_t timeMicroseconds, bool keep)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (keep)
        m_entries.remove_if([timeMicroseconds](const Entry& e) { return e.timeMicroseconds <= timeMicroseconds; });
    else
        m_entries.clear();
    m_entries.push_back({timeMicroseconds, m_defaultCount});
}

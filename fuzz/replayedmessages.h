#pragma once
// The input of the answer targets: a sequence of messages, each a 16-bit little-endian length and
// its bytes, that take the place of what a simulated device would send. What the device would
// have sent is recorded in the same format, which is how the seeds are made.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class ReplayedMessages
{
public:
    ReplayedMessages(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Records `message` and puts the input's next message in its place; once the input is used
    // up the message stays as it is.
    void replace(std::vector<std::uint8_t>& message)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_recorded.push_back(std::uint8_t(message.size()));
        m_recorded.push_back(std::uint8_t(message.size() >> 8));
        m_recorded.insert(m_recorded.end(), message.begin(), message.end());
        if (m_offset + 2 > m_size)
            return;
        std::size_t length = std::size_t(m_data[m_offset]) | std::size_t(m_data[m_offset + 1]) << 8;
        m_offset += 2;
        length = std::min(length, m_size - m_offset);
        message.assign(m_data + m_offset, m_data + m_offset + length);
        m_offset += length;
    }

    std::vector<std::uint8_t> recorded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_recorded;
    }

private:
    std::mutex m_mutex;
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
    std::vector<std::uint8_t> m_recorded;
};

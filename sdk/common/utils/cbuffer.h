#pragma once

#include <cstddef>
#include <cstdint>

// A growable byte buffer that allocates without throwing: the jobs turn a failed allocation into
// a result code instead of an exception.
class CBuffer
{
public:
    CBuffer() = default;
    ~CBuffer();
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // Keeps the bytes when n equals the size; otherwise frees them and allocates n bytes (their
    // contents undefined). -6501 when that fails (the caller logs it under its own name), the
    // buffer then empty.
    int32_t resize(size_t n);
    void free();

    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

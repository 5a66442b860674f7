#pragma once

#include <cstddef>
#include <cstdint>

struct I1Matrix;
struct I2Matrix;
class C3I1Matrix;
class C3I2Matrizen;

// Grow-only memory: a frame needs no allocation once the block has reached its size.
class ProcessingBufferStorage
{
public:
    ProcessingBufferStorage() = default;
    ~ProcessingBufferStorage();
    ProcessingBufferStorage(const ProcessingBufferStorage&) = delete;
    ProcessingBufferStorage& operator=(const ProcessingBufferStorage&) = delete;

    // Nothing when already n bytes large; otherwise a fresh block of n bytes (the old content is
    // not kept). -6101 with the storage left empty when the allocation fails.
    int32_t grow(std::size_t n);
    void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

// A buffer the post-processing steps read and write: owned (its storage's memory) or external
// (memory someone else owns, of fixed size).
class ProcessingBuffer
{
public:
    ProcessingBuffer() = default;
    explicit ProcessingBuffer(ProcessingBufferStorage* storage) : m_storage(storage) {}

    void setExternal(void* data, std::size_t size);
    bool isExternal() const { return m_storage == nullptr; }
    void* data() const { return m_storage ? m_storage->data() : m_externalData; }
    std::size_t size() const { return m_storage ? m_storage->size() : m_externalSize; }

    // Owned: grows to n bytes (-6101). External: -6102 when smaller than n.
    int32_t makeReady(std::size_t n);

    // The buffer made ready for a w x h image and viewed through the development's matrices.
    // channelOrder 0 is R, G, B and 1 is B, G, R; alpha leaves room for a fourth byte.
    int32_t viewC3I1(int32_t w, int32_t h, int32_t channelOrder, bool alpha, C3I1Matrix* view);
    // Three planes of w x h samples, one after the other.
    int32_t viewC3I2(int32_t w, int32_t h, C3I2Matrizen* view);
    int32_t viewI1(int32_t w, int32_t h, I1Matrix* view);
    int32_t viewI2(int32_t w, int32_t h, I2Matrix* view);

private:
    ProcessingBufferStorage* m_storage = nullptr;
    void* m_externalData = nullptr;
    std::size_t m_externalSize = 0;
};

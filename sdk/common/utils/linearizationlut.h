#pragma once

#include <cstdint>

// The look-up table that maps a raw image's stored values to sensor values. Entries are one byte
// for up to 8 output bits, two above. The table is an owned copy (mode 1) or belongs to the
// caller (mode 2, also the mode of an empty table).
class LinearizationLut
{
public:
    enum MemoryMode : int32_t
    {
        OwnedCopy = 1,
        CallerOwned = 2,
    };

    LinearizationLut() = default;
    ~LinearizationLut();
    LinearizationLut(const LinearizationLut&) = delete;
    LinearizationLut& operator=(const LinearizationLut&) = delete;

    // Empties the table first; -4701 for more than 256 entries or 16 bits, -4702 for an unknown
    // mode, -4703 when the copy cannot be allocated.
    int32_t configure(const void* table, int32_t entries, int32_t inputBits, int32_t outputBits, int32_t mode);
    int32_t copyFrom(const LinearizationLut& other, int32_t mode);
    bool matches(int32_t entries, int32_t inputBits, int32_t outputBits) const;
    void clear();

    bool isConfigured() const { return m_table != nullptr; }
    const void* table() const { return m_table; }
    int32_t entries() const { return m_entries; }
    int32_t inputBits() const { return m_inputBits; }
    int32_t outputBits() const { return m_outputBits; }
    int32_t memoryMode() const { return m_memoryMode; }

private:
    const void* m_table = nullptr;
    int32_t m_entries = 0;
    int32_t m_inputBits = 0;
    int32_t m_outputBits = 0;
    int32_t m_memoryMode = CallerOwned;
};

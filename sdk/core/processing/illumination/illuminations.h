#pragma once

// The light sources a camera's development can be calibrated for, each under a stable user id:
// the built-in ones the processing library holds, and those a client adds from a measured
// spectrum (Ioctl 0x491) and removes again (Ioctl 0x492).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ProcessLibInterface;
class ProcessingParameter;
class ProzessPrmListe2;
struct IoctlBuffers;

// One light source the development knows, keyed by its user id.
struct IlluminationEntry
{
    uint32_t id = 0;
    int32_t libraryIndex = 0;
    double colorTemperature = 0.0;
    double tint = 0.0;
    double colorMatrix[9] = {};
    double whiteBalanceGains[3] = {1.0, 1.0, 1.0};
};

// The record Ioctl 0x491 answers.
struct AddedIlluminationRecord
{
    uint32_t id;
    uint32_t padding;
    double colorTemperature;
    double tint;
    double gains[3];
};
static_assert(sizeof(AddedIlluminationRecord) == 48, "the record is 48 bytes");

class Illuminations
{
public:
    // parameters: where the selected illumination is read before a removal; null selects none.
    Illuminations(ProcessLibInterface* facade, const ProcessingParameter* parameters);
    ~Illuminations();

    // Keeps at most the built-in number of the library's light sources, refreshes their entries
    // and hands the built-in colour-management data to the library. Caller holds the processing lock.
    int32_t init();
    // Ascending.
    std::vector<int32_t> getIds() const;
    bool contains(uint32_t id) const;
    // 0 for an unknown id.
    int32_t getLibraryIndex(uint32_t id) const;
    // -5610 for an unknown id.
    int32_t getEntry(uint32_t id, IlluminationEntry* entry) const;
    // -5609 when no entry has the index.
    int32_t findByLibraryIndex(int32_t index, IlluminationEntry* entry);
    // 0x491 adds, 0x492 removes; -5601 for any other code.
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);

private:
    // Reads light source k of the library into the entry of user id i; caller holds m_mutex.
    int32_t refresh(int32_t k, uint32_t i);
    int32_t add(const IoctlBuffers& buffers);
    int32_t remove(const IoctlBuffers& buffers);
    int32_t selectedId() const;

    ProcessLibInterface* m_facade;
    const ProcessingParameter* m_parameters;
    // Guards the map, the next id and the cache: ids are read from parameter calls on any thread.
    mutable std::mutex m_mutex;
    uint32_t m_nextId = 0;
    std::map<uint32_t, IlluminationEntry> m_entries;
    std::unique_ptr<ProzessPrmListe2> m_defaultColourList;
    int32_t m_cachedIndex = -1;
    IlluminationEntry m_cachedEntry;
};

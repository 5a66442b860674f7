#pragma once

// Interim illuminations of a camera: the map stays empty and nothing is asked of the library, so
// no user light source can be added, removed or selected yet.

#include <cstdint>
#include <vector>

class ProcessLibInterface;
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

class Illuminations
{
public:
    explicit Illuminations(ProcessLibInterface* facade) : m_facade(facade) {}

    int32_t init() { return 0; }
    std::vector<int32_t> getIds() const { return {}; }
    bool contains(uint32_t) const { return false; }
    // 0 for an unknown id.
    int32_t getLibraryIndex(uint32_t) const { return 0; }
    // -5610 for an unknown id.
    int32_t getEntry(uint32_t id, IlluminationEntry* entry) const;
    // -5609 when no entry has the index.
    int32_t findByLibraryIndex(int32_t index, IlluminationEntry* entry);
    // Adding (0x491) and removing (0x492) answer -1001 until the light sources are built.
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);

private:
    ProcessLibInterface* m_facade;
};

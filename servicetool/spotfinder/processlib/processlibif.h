#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The dark defect-pixel search of the plug-in library, the one class it exports. Tables are the
// camera's defect-table bytes (16-bit little-endian words).
class __attribute__((visibility("default"))) ProcessLibIf
{
public:
    enum EBlemishType
    {
        BlemishPoint = 0,
        BlemishRow = 1,
        BlemishColumn = 2,
        BlemishDoubleColumn = 3,
        BlemishCluster = 4,
    };
    struct Frame
    {
        int width = 0;
        int height = 0;
        std::vector<uint16_t> pixels; // width * height, row by row
    };
    using Blemish = std::pair<EBlemishType, std::pair<int, int>>;

    // Builds the search from a parameter-list text; throws std::runtime_error.
    explicit ProcessLibIf(const std::string& parameterText);
    ~ProcessLibIf();
    ProcessLibIf(const ProcessLibIf&) = delete;
    ProcessLibIf& operator=(const ProcessLibIf&) = delete;

    // Searches the frames (their pixels are used in place); on success the defects become the
    // current table.
    bool searchSpotFinder(std::vector<Frame>& frames);
    // Merges the camera's table with the current one; false (current table kept) when either
    // cannot be merged, e.g. of another image size.
    bool addBlemishes(const std::vector<uint8_t>& cameraTable);
    // The table's entries by kind 0 to 4, each sorted; entries at the origin are left out.
    std::vector<Blemish> convertBlemishes(const std::vector<uint8_t>& table) const;
    // The current table; valid until the next search, merge or destruction.
    std::pair<const uint8_t*, size_t> getBlemishData() const;
    // "110": the commissioning facade's version numbers.
    std::string version() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

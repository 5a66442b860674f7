#pragma once

// The extended black reference record a camera's shading data accepts for its black references:
// dark frames at two gains, each at a shorter and a longer exposure, optionally with the warm-up
// increase of the dark signal. For every frame's exposure and gain it predicts a black reference
// image and black level by bilinear interpolation between the four settings, corrected for
// warm-up by the frame's black-line level. All calls run under the adapter's processing lock.

#include "common/utils/cbuffer.h"
#include "core/i2matrix.h"
#include "processing/blackreference/driftmonitor.h"

#include <cstddef>
#include <cstdint>

struct CameraGuid;

class CBlackRefData
{
public:
    CBlackRefData() = default;
    virtual ~CBlackRefData();
    CBlackRefData(const CBlackRefData&) = delete;
    CBlackRefData& operator=(const CBlackRefData&) = delete;

    // Validates and stores a record (entries sorted); a negative answer means the buffer is no
    // usable extended record and nothing is stored.
    int32_t setData(const uint8_t* buffer, uint32_t length);
    // 0 when the record names this camera, -2707 when not, -2711 without record.
    int32_t checkCamera(const CameraGuid& identifier) const;
    bool hasData() const { return m_record.data() != nullptr; }
    // The sorted record; without buffer only its size. -2711 without record, -2708 when short.
    int32_t getData(uint8_t* buffer, uint32_t& length) const;
    void clearData();
    // The prediction for one frame (total gain, black-line median on the 16-bit scale or 0).
    // computed is set to 1 only when a new prediction was made; the image stays valid until
    // the next call.
    int32_t calcBlackReference(int32_t exposureUs, double gain, double blackLineLevel, I2Matrix** image,
                               int32_t* maximum, int32_t* blackLevel, double* blackLineMedian, int32_t* computed);
    // The validation setData uses; changes nothing.
    static int32_t checkRecord(const uint8_t* buffer, uint32_t length, bool& warmUpEnabled);
    // Over the sorted entries: 0 (unusable), 2, 4, 8, 10 or 12.
    static int32_t recordKind(const uint8_t* entries, uint32_t count);

    static constexpr uint32_t kMinimumLength = 312;
    static constexpr size_t kEntriesOffset = 248;
    static constexpr size_t kEntrySize = 64;

private:
    int32_t calcImages(int32_t exposureUs, double gain, double target, I2Matrix& image, I2Matrix& blackLines);
    // The warm-up increase images (frame, then black lines) and their factor f, or null when
    // the record or the levels give no correction.
    const uint16_t* warmUpIncrease(int32_t exposureUs, double target, double median, double& f) const;
    const uint8_t* entry(uint32_t index) const;
    const uint16_t* entryImage(uint32_t index) const;

    CBuffer m_record;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_blackLineRows = 0;
    uint32_t m_entryCount = 0;
    int32_t m_kind = 0;
    I2Matrix m_image;
    I2Matrix m_blackLineImage;
    int32_t m_blackLevel = 0;
    double m_blackLineMedian = 0.0;
    bool m_warmUpEnabled = false;
    DriftMonitor m_monitor;
};

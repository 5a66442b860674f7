#pragma once

#include <QList>

#include <cstdint>

class MvLumidorDevice;

// The open camera's parameters as the driver registers them: ranges from the SDK, defaults from
// the profile's "LumidorCamera/defaults", and the exposure limits of snapshots and video.
class MvLumidorParameterTable
{
public:
    explicit MvLumidorParameterTable(MvLumidorDevice& device) : m_device(device) {}

    void createCameraParameters(int device);
    bool prepareSnapshot(int device);
    bool prepareVideo(int device);
    int liveExposureLimit() const { return m_liveExposureLimit; }

private:
    // The SDK's allowed values of a list parameter; false when they cannot be read.
    bool readAllowedValues(uint32_t id, QList<int>& values) const;

    MvLumidorDevice& m_device;
    int m_liveExposureLimit = 0;
};

/*
 * Splits sensor-mode handling from camera access: this class keeps the mode state and checks,
 * while a derived class supplies the reads, writes and image format. Calling init fills that state
 * through the derived methods.
 */
#pragma once

#include "uusbcommandset.h"
#include "uusbparameterbase.h"

#include <vector>

// The parameter list plus the camera's sensor modes, grouped by acquisition mode, and its
// identification values.
class UUsbSensorParameter : public UUsbParameterBase
{
public:
    struct ModeGroup
    {
        int32_t acquisitionMode;
        // Position in entries, kept per group so that it survives a change of acquisition mode.
        int32_t currentResolution;
        std::vector<UUsbSensorMode> entries;
    };

    static constexpr uint32_t kMaxSensorModes = 128;

    UUsbSensorParameter();

    // An override that adds rows of its own must still call this version, or the groups stay
    // empty.
    virtual int32_t init();
    int32_t initState() const { return m_initState; }
    const std::vector<ModeGroup>& groups() const { return m_groups; }
    // Groups the entries in the order received.
    static int32_t evalFrameModeParameter(const std::vector<UUsbSensorMode>& entries, std::vector<ModeGroup>& groups);

protected:
    virtual int32_t readIdentification(int32_t (&values)[4]) = 0;
    virtual int32_t readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity) = 0;
    virtual int32_t writeCameraParameter(uint64_t key, const int32_t* values, int32_t count) = 0;
    virtual int32_t readCameraParameter(uint64_t key, int32_t* values, int32_t count) = 0;
    // Called after a successful resolution write; a negative result becomes the result of setting
    // parameter 102.
    virtual int32_t readImageFormat() = 0;

    // The register getter and setter through slots 8 and 9.
    int32_t getRegisters(int32_t id, int32_t* values);
    int32_t setRegisters(int32_t id, const int32_t* values);
    int32_t numValues(int32_t id) const;

private:
    int32_t getSensorField(int32_t id, int32_t* values);
    int32_t getAcquisitionMode(int32_t* values, int32_t query);
    int32_t setAcquisitionMode(int32_t value);
    int32_t getResolution(int32_t* values, int32_t query);
    int32_t setResolution(int32_t value);

    // 0 after a successful init, otherwise the code that getters return while m_groups is empty.
    int32_t m_initState;
    int32_t m_identification[4] = {0, 0, 0, 0};
    // Index into m_groups; init resets it to 0, and setAcquisitionMode keeps it in range.
    int32_t m_currentAcquisitionMode = 0;
    std::vector<ModeGroup> m_groups;
};

#pragma once

#include "uusbsensorparameter.h"

class UUsbParameterOwner;

// The register parameters of one opened camera: descriptors connected to the camera's registers
// through the parameter map and commands 257/258, plus the two local switches of the image path.
class UUsbParameter : public UUsbSensorParameter
{
public:
    explicit UUsbParameter(UUsbParameterOwner* owner);

    int32_t init() override;
    int32_t readImageFormat() override;
    // Parameter 310 stays locked from the first acquisition until the object is replaced.
    void lockExpand() { m_expandLocked = true; }
    bool expand8To12() const { return m_expand; }
    bool decodeInCamera() const { return m_decode; }

protected:
    int32_t readIdentification(int32_t (&values)[4]) override;
    int32_t readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity) override;
    int32_t writeCameraParameter(uint64_t key, const int32_t* values, int32_t count) override;
    int32_t readCameraParameter(uint64_t key, int32_t* values, int32_t count) override;

private:
    static constexpr int32_t kMaxRegisters = 4;

    Row registerRow(int32_t id, bool hasMinMax);
    // The camera registers of a key, which must number count.
    int32_t mapRegisters(uint64_t key, int32_t count, uint32_t (&ids)[kMaxRegisters]) const;
    int32_t getCameraRegisters(int32_t id, int32_t* values, int32_t query);
    int32_t setExpand(int32_t value);

    UUsbParameterOwner* m_owner;
    bool m_expand = false;
    bool m_expandLocked = false;
    bool m_decode = true;
};

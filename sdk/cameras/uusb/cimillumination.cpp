#include "cimillumination.h"

#include "cimcameraproperty.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "uusbcameraif.h"

#include <cstring>

namespace {

constexpr uint32_t kIlluminationProperty = 2;
constexpr uint32_t kFocusProperty = 3;
constexpr uint32_t kIlluminationReplySize = 44;
// The transport refuses a reply longer than its buffer: take up to 64 bytes so that a reply for
// too many channels is refused for what it says.
constexpr uint32_t kIlluminationReplyRoom = 64;
constexpr uint32_t kFocusReplySize = 64;
constexpr uint32_t kMaxChannels = 8;
constexpr uint32_t kIntensityRegister = 0x1200;
constexpr uint32_t kFocusRegister = 0x1300;

int32_t word(const uint8_t* reply, uint32_t index)
{
    int32_t value;
    std::memcpy(&value, reply + 4 * index, 4);
    return value;
}

int32_t registers(UUsbCameraIf& camera, bool write, const uint32_t* ids, int32_t* values, uint32_t count)
{
    uint32_t length1 = 4 * count;
    uint32_t length2 = length1;
    return camera.ioctl(write ? 0x101 : 0x100, const_cast<uint32_t*>(ids), &length1, values, &length2);
}

} // namespace

int32_t CimIllumination::init()
{
    uint8_t reply[kIlluminationReplyRoom] = {};
    uint32_t length = sizeof reply;
    m_initResult = readCameraProperty(m_camera, kIlluminationProperty, reply, length);
    if (!CLASS_CHECK(m_initResult))
        return m_initResult;
    const uint32_t n = length >= 4 ? uint32_t(word(reply, 0)) : 0;
    if (n == 0)
        m_initResult = E_CIM_ILLUMINATION_NOT_AVAILABLE;
    else if (length <= 15 || uint64_t(length) != 12 + 4ull * n)
        m_initResult = E_CIM_ILLUMINATION_INVALID_PROPERTIES;
    else if (n > kMaxChannels || length > kIlluminationReplySize)
        m_initResult = E_CIM_ILLUMINATION_TOO_MANY_CHANNELS;
    else if (word(reply, 2) < word(reply, 1))
        m_initResult = E_CIM_ILLUMINATION_INVALID_LIMITS;
    if (!CLASS_CHECK(m_initResult))
        return m_initResult;
    m_channels = n;
    m_minimum = word(reply, 1);
    m_maximum = word(reply, 2);
    for (uint32_t i = 0; i < n; ++i) {
        m_wavelengths.push_back(word(reply, 3 + i));
        m_registers.push_back(kIntensityRegister + i);
    }
    return m_initResult;
}

int32_t CimIllumination::checkInit()
{
    CLASS_CHECK(m_initResult);
    return m_initResult;
}

int32_t CimIllumination::getChannelCount()
{
    return m_initResult < 0 ? 0 : int32_t(m_channels);
}

int32_t CimIllumination::getWavelengths(std::vector<int32_t>& wavelengths)
{
    if (checkInit() < 0)
        return m_initResult;
    wavelengths = m_wavelengths;
    return E_OK;
}

int32_t CimIllumination::getIntensityRange(std::vector<int32_t>& minimum, std::vector<int32_t>& maximum)
{
    if (checkInit() < 0)
        return m_initResult;
    minimum.assign(m_channels, m_minimum);
    maximum.assign(m_channels, m_maximum);
    return E_OK;
}

int32_t CimIllumination::readIntensities(std::vector<int32_t>& intensities)
{
    if (checkInit() < 0)
        return m_initResult;
    if (m_cache.size() == m_channels) {
        intensities = m_cache;
        return E_OK;
    }
    std::vector<int32_t> values(m_channels);
    const int32_t result = registers(m_camera, false, m_registers.data(), values.data(), m_channels);
    if (!CLASS_CHECK(result))
        return result;
    intensities = values;
    m_cache = values;
    return E_OK;
}

int32_t CimIllumination::writeIntensities(const std::vector<int32_t>& intensities)
{
    if (checkInit() < 0)
        return m_initResult;
    if (intensities.size() != m_channels)
        return E_CIM_ILLUMINATION_SET_INTENSITIES_SIZE;
    std::vector<int32_t> values = intensities;
    const int32_t result = registers(m_camera, true, m_registers.data(), values.data(), m_channels);
    if (!CLASS_CHECK(result))
        return result;
    m_cache = intensities;
    return E_OK;
}

int32_t CimZControl::init()
{
    uint8_t reply[kFocusReplySize] = {};
    uint32_t length = sizeof reply;
    m_initResult = readCameraProperty(m_camera, kFocusProperty, reply, length);
    if (m_initResult == 0 && length != kFocusReplySize)
        m_initResult = E_CIM_ZCONTROL_INVALID_PROPERTIES;
    if (!CLASS_CHECK(m_initResult))
        return m_initResult;
    m_minimum = word(reply, 0);
    m_maximum = word(reply, 1);
    return m_initResult;
}

int32_t CimZControl::checkInit()
{
    CLASS_CHECK(m_initResult);
    return m_initResult;
}

int32_t CimZControl::getRange(int32_t* minimum, int32_t* maximum)
{
    if (checkInit() < 0)
        return m_initResult;
    if (!minimum || !maximum)
        return E_GENERAL_POINTER_ZERO;
    *minimum = m_minimum;
    *maximum = m_maximum;
    return E_OK;
}

int32_t CimZControl::readPosition(int32_t* position)
{
    if (checkInit() < 0)
        return m_initResult;
    if (!position)
        return E_GENERAL_POINTER_ZERO;
    const uint32_t id = kFocusRegister;
    int32_t value = 0;
    const int32_t result = registers(m_camera, false, &id, &value, 1);
    if (!CLASS_CHECK(result))
        return result;
    *position = value;
    return E_OK;
}

int32_t CimZControl::getSetPosition(int32_t* position)
{
    if (checkInit() < 0)
        return m_initResult;
    if (!position)
        return E_GENERAL_POINTER_ZERO;
    *position = m_setPosition;
    return E_OK;
}

int32_t CimZControl::moveTo(int32_t position)
{
    if (checkInit() < 0)
        return m_initResult;
    const uint32_t id = kFocusRegister;
    int32_t value = position;
    const int32_t result = registers(m_camera, true, &id, &value, 1);
    if (!CLASS_CHECK(result))
        return result;
    m_setPosition = position;
    return E_OK;
}

/*
 * Holds factory defaults in memory and offers them as read-only parameters. The values come in
 * through setFactoryString and setFactoryValue, and getString and getBlemishLength return them on
 * request. The constructor registers the firmware update file, and the first enableServiceMode
 * call registers the service rows. Each string has a flag beside it that tells whether a text was
 * given, so a missing text can be told from an empty one.
 */
#include "cameras/common/factorysettings.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "common/base/errorcodes.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace descriptorrows;

namespace {

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

// Unchecked cast to FactorySettings, not to the manager class. It holds because only
// FactorySettings registers these handlers.
FactorySettings* settingsGroup(ParameterBase* group)
{
    return static_cast<FactorySettings*>(group);
}

} // namespace

FactorySettingsManager::FactorySettingsManager(AbstractCamera* camera) : ParameterBase(camera) {}

FactorySettingsManager::~FactorySettingsManager() = default;

const char* FactorySettingsManager::getClassName() const
{
    return "FactorySettingsManager";
}

FactorySettings::FactorySettings(AbstractCamera* camera) : FactorySettingsManager(camera)
{
    static constexpr ParameterDescriptor kRows[] = {
        stringRow<&getString>(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, ReadOnly, 1,
                              false, 0, 1),
    };
    addParameters(kRows, 1);
}

FactorySettings::~FactorySettings() = default;

const char* FactorySettings::getClassName() const
{
    return "FactorySettings";
}

int32_t FactorySettings::enableServiceMode()
{
    static constexpr ParameterDescriptor kServiceRows[] = {
        stringRow<&getString>(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, ReadOnly, 1,
                              false, 0, 1),
        stringRow<&getString>(ParameterIdFactorySettingsDefaultFactorySettingsFile, ReadOnly, 1,
                              false, 0, 1),
        intRow<&getBlemishLength>(ParameterIdFactorySettingsDefaultBlemishBufferLength, ReadOnly, 1,
                                  false, 0, 1),
    };
    // The rows are added on the first call only; the base class is called each time.
    if (!m_serviceRegistered) {
        addParameters(kServiceRows, sizeof kServiceRows / sizeof kServiceRows[0]);
        m_serviceRegistered = true;
    }
    return ParameterBase::enableServiceMode();
}

// Selects the string and its flag together, so that the two are changed as a pair. An unknown kind
// is refused before either is touched.
int32_t FactorySettings::setFactoryString(int32_t kind, const char* text)
{
    std::string* member = nullptr;
    bool* present = nullptr;
    switch (kind) {
    case FactoryStringFirmwareUpdateFile:
        member = &m_firmwareUpdateFile;
        present = &m_hasFirmwareUpdateFile;
        break;
    case FactoryStringFactorySettingsFile:
        member = &m_factorySettingsFile;
        present = &m_hasFactorySettingsFile;
        break;
    default:
        return FAIL(E_FACTORY_SETTINGS_INVALID_STRING_PARAM);
    }
    try {
        // A null text cannot be given to std::string, so it is stored as an empty one and the flag
        // records that it was null. Passing null thus withdraws a text set earlier.
        member->assign(text ? text : "");
    } catch (const std::bad_alloc&) {
        // If the memory runs out, assign leaves the string as it was and the flag has not been
        // changed yet, so the earlier text stays readable.
        return FAIL(E_PARAMETER_BASE_ALLOC_MEMBER_STRING);
    }
    *present = text != nullptr;
    return E_OK;
}

int32_t FactorySettings::setFactoryValue(int32_t kind, int32_t value)
{
    if (kind != FactoryValueBlemishBufferLength)
        return FAIL(E_FACTORY_SETTINGS_INVALID_INT_PARAM);
    m_blemishBufferLength = value;
    return E_OK;
}

int32_t FactorySettings::getString(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                                   int32_t /*start*/)
{
    FactorySettings* self = settingsGroup(group);
    // An id other than the firmware one selects the factory settings file. That is enough for the
    // two ids registered with this getter; a third one would need its own case.
    const bool firmware = id == ParameterIdFactorySettingsDefaultFirmwareUpdateFile;
    const std::string& text = firmware ? self->m_firmwareUpdateFile : self->m_factorySettingsFile;
    // A text never given is an error and the buffer is left alone, whereas an empty text that was
    // given returns E_OK and an empty string.
    if (!(firmware ? self->m_hasFirmwareUpdateFile : self->m_hasFactorySettingsFile))
        return FAIL(E_FACTORY_SETTINGS_SRC_STRING_NULL);
    // Cut to the buffer and always terminated; a length of 0 copies nothing.
    if (buffer && length > 0) {
        // One place is kept for the terminator: with a length of 8 and a text of 12 characters, 7
        // are copied and buffer[7] is set to zero. The cut is not reported, as the result is E_OK
        // either way. The test for length > 0 keeps the subtraction from wrapping.
        const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length) - 1);
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return E_OK;
}

// Ignores the query and returns the stored value in each case; its row is registered without
// minimum and maximum.
int32_t FactorySettings::getBlemishLength(ParameterBase* group, uint32_t /*id*/, int32_t* values,
                                          int32_t /*start*/, int32_t /*count*/, int32_t /*query*/)
{
    values[0] = settingsGroup(group)->m_blemishBufferLength;
    return E_OK;
}

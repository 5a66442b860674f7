/*
 * Offers the customer name and the user values as string parameters, while the camera class does
 * the storing through readSetting and writeSetting. The constructor registers the rows, with the
 * name read-only, and enableServiceMode exchanges the name row for a writable one. A handler turns
 * the parameter id into a kind, casts the group back to CustomerSettings and passes the text on.
 * Failures are negative codes and are logged before they are returned.
 */
#include "cameras/common/customersettings/customersettings.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "common/base/errorcodes.h"

#include <cstring>

using namespace descriptorrows;

namespace {

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

constexpr int32_t kCustomerNameKind = 0;
constexpr int32_t kUserValueCount = 16;

// Unchecked cast; it holds because these handlers are registered only by CustomerSettings on
// itself.
CustomerSettings* settingsGroup(ParameterBase* group)
{
    return static_cast<CustomerSettings*>(group);
}

} // namespace

CustomerSettings::CustomerSettings(AbstractCamera* camera) : ParameterBase(camera)
{
    // Builds the row of user value k, counted from 1: user(1) has the id of UserValue1 and
    // user(16) the id 15 higher. This needs the sixteen ids to be consecutive, as does
    // convertUserValueParameter.
    constexpr auto user = [](int32_t k) {
        return stringRow<&getUserValue, &setUserValue>(ParameterIdCustomerSettingsUserValue1
                                                           + static_cast<uint32_t>(k - 1),
                                                       ReadWrite, 1, false, 0, 1);
    };
    static constexpr ParameterDescriptor kRows[] = {
        stringRow<&getName, &setName>(ParameterIdCustomerSettingsCustomerName, ReadOnly, 1, false,
                                      0, 1),
        user(1),
        user(2),
        user(3),
        user(4),
        user(5),
        user(6),
        user(7),
        user(8),
        user(9),
        user(10),
        user(11),
        user(12),
        user(13),
        user(14),
        user(15),
        user(16),
    };
    // Stops the build if a row is added or dropped without changing kUserValueCount: 1 name and 16
    // values make 17 rows.
    static_assert(sizeof kRows / sizeof kRows[0] == 1 + kUserValueCount, "name and user values");
    addParameters(kRows, sizeof kRows / sizeof kRows[0]);
}

CustomerSettings::~CustomerSettings() = default;

const char* CustomerSettings::getClassName() const
{
    return "CustomerSettings";
}

// The old name row is removed before the new one is added, so that the id is not registered twice.
// The flag limits the exchange to the first call, while the base class is called every time.
int32_t CustomerSettings::enableServiceMode()
{
    static constexpr ParameterDescriptor kServiceNameRow =
        stringRow<&getName, &setName>(ParameterIdCustomerSettingsCustomerName, ReadWrite, 1, false,
                                      0, 1);
    if (!m_serviceRegistered) {
        removeParameter(ParameterIdCustomerSettingsCustomerName);
        addParameters(&kServiceNameRow, 1);
        m_serviceRegistered = true;
    }
    return ParameterBase::enableServiceMode();
}

// The range check comes first because the subtraction is unsigned and would wrap for a smaller id.
// UserValue3 gives 2 + 1 = 3. The result is never 0, so a user-value id cannot reach the customer
// name.
int32_t CustomerSettings::convertUserValueParameter(uint32_t id)
{
    if (id < ParameterIdCustomerSettingsUserValue1 || id > ParameterIdCustomerSettingsUserValue16)
        return FAIL(E_CUSTOMER_SETTINGS_INVALID_USER_VALUE_ID);
    return static_cast<int32_t>(id - ParameterIdCustomerSettingsUserValue1) + 1;
}

int32_t CustomerSettings::getName(ParameterBase* group, uint32_t /*id*/, char* buffer,
                                  int32_t length, int32_t /*start*/)
{
    // The address is that of the local parameter, so a length changed by readSetting does not get
    // back to the caller.
    const int32_t result = settingsGroup(group)->readSetting(kCustomerNameKind, buffer, &length);
    CLASS_CHECK(result);
    return result;
}

int32_t CustomerSettings::setName(ParameterBase* group, uint32_t /*id*/, const char* text,
                                  int32_t /*start*/)
{
    if (!text)
        return FAIL(E_GENERAL_POINTER_ZERO);
    // The terminator is counted: "ABC" is written with length 4 and an empty text with length 1.
    const int32_t result =
        settingsGroup(group)->writeSetting(kCustomerNameKind, text,
                                           static_cast<int32_t>(std::strlen(text) + 1));
    CLASS_CHECK(result);
    return result;
}

int32_t CustomerSettings::getUserValue(ParameterBase* group, uint32_t id, char* buffer,
                                       int32_t length, int32_t /*start*/)
{
    const int32_t kind = convertUserValueParameter(id);
    // Valid kinds are positive, so a negative number can only be the error code, already logged by
    // the conversion.
    if (kind < 0)
        return kind;
    const int32_t result = settingsGroup(group)->readSetting(kind, buffer, &length);
    CLASS_CHECK(result);
    return result;
}

int32_t CustomerSettings::setUserValue(ParameterBase* group, uint32_t id, const char* text,
                                       int32_t /*start*/)
{
    // The id is checked before the text, so a wrong id together with a null text reports the id.
    const int32_t kind = convertUserValueParameter(id);
    if (kind < 0)
        return kind;
    // Must come before strlen, which may not be given a null pointer.
    if (!text)
        return FAIL(E_GENERAL_POINTER_ZERO);
    const int32_t result =
        settingsGroup(group)->writeSetting(kind, text, static_cast<int32_t>(std::strlen(text) + 1));
    CLASS_CHECK(result);
    return result;
}

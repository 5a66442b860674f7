/*
 * Presents several parameter groups as one by passing each call to the group responsible for the
 * id. The group number is taken from the id and looked up in the list that addGroup builds; ids
 * without a usable entry go to the default handler. The chosen group does all checking and its
 * result is returned unchanged. Only when neither exists does the switch report an error of its
 * own, with a separate code for each kind of call.
 */
#include "common/parameterif/parametergroupswitch.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

ParameterGroupSwitch::~ParameterGroupSwitch() = default;

const char* ParameterGroupSwitch::getClassName() const
{
    return "ParameterGroupSwitch";
}

// Returns null only if no default handler is set, so callers must test the result. With number 2
// registered for group A and later for group B, ids of number 2 go to A and B is never reached.
ParameterBase* ParameterGroupSwitch::route(ParameterId id) const
{
    // The first pair with the id's number decides; a null group there falls to the default.
    const int32_t number = getParameterGroup(id);
    for (const GroupEntry& entry : m_groups) {
        if (entry.number == number)
            return entry.group ? entry.group : m_defaultHandler;
    }
    return m_defaultHandler;
}

int32_t ParameterGroupSwitch::enableServiceMode()
{
    // A repeated call ends here, so the groups are not told a second time.
    if (isServiceMode())
        return E_OK;
    // Set before the loop, so a call that comes back to this switch through one of its groups
    // returns at once.
    setServiceModeFlag(true);
    for (const GroupEntry& entry : m_groups) {
        if (entry.group)
            entry.group->enableServiceMode();
    }
    return E_OK;
}

// Stores the pointer without taking ownership; the switch's destructor deletes no group, so a
// group must outlive its use here. A null group is accepted and sends its number to the default
// handler.
int32_t ParameterGroupSwitch::addGroup(ParameterBase* group, int32_t number)
{
    m_groups.push_back({group, number});
    // A group added after service mode was enabled missed the loop in enableServiceMode, so it is
    // switched on here. The order of the two calls therefore does not matter.
    if (isServiceMode() && group)
        group->enableServiceMode();
    return E_OK;
}

// Can be set once: a second call fails and keeps the first handler. Passing null while none is set
// changes nothing and leaves the place open.
int32_t ParameterGroupSwitch::setDefaultHandler(ParameterBase* group)
{
    if (m_defaultHandler) {
        VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_DEFAULT_HANDLER_ALREADY_SET);
        return E_PARAM_GROUP_SWITCH_DEFAULT_HANDLER_ALREADY_SET;
    }
    m_defaultHandler = group;
    return E_OK;
}

bool ParameterGroupSwitch::hasParameter(ParameterId id)
{
    // A missing group is a plain false here and raises no error, unlike in the get and set calls.
    // The default handler is asked too, so an id with an unregistered number can still be found.
    ParameterBase* group = route(id);
    return group && group->hasParameter(id);
}

int32_t ParameterGroupSwitch::getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess,
                                               int32_t* outFirstIndex, int32_t* outCount,
                                               int32_t* outKind, int32_t* values, int32_t* numValues)
{
    // The id is passed on whole, with its group number, so the group's descriptors must be keyed
    // by the full id.
    if (ParameterBase* group = route(id))
        return group->getParameterSpec(id, outType, outAccess, outFirstIndex, outCount, outKind, values,
                                       numValues);
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_GET_SPEC_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_GET_SPEC_PARAM_NOT_FOUND;
}

int32_t ParameterGroupSwitch::getIntParameter(ParameterId id, int32_t* values, int32_t start,
                                              int32_t count, int32_t query)
{
    // Start, count and query are not looked at here; range and type errors come from the group.
    if (ParameterBase* group = route(id))
        return group->getIntParameter(id, values, start, count, query);
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_GET_INT_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_GET_INT_PARAM_NOT_FOUND;
}

int32_t ParameterGroupSwitch::setIntParameter(ParameterId id, const int32_t* values, int32_t start,
                                              int32_t count)
{
    if (ParameterBase* group = route(id))
        return group->setIntParameter(id, values, start, count);
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_SET_INT_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_SET_INT_PARAM_NOT_FOUND;
}

int32_t ParameterGroupSwitch::getDoubleParameter(ParameterId id, double* values, int32_t start,
                                                 int32_t count, int32_t query)
{
    if (ParameterBase* group = route(id))
        return group->getDoubleParameter(id, values, start, count, query);
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_GET_DOUBLE_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_GET_DOUBLE_PARAM_NOT_FOUND;
}

int32_t ParameterGroupSwitch::setDoubleParameter(ParameterId id, const double* values, int32_t start,
                                                 int32_t count)
{
    if (ParameterBase* group = route(id))
        return group->setDoubleParameter(id, values, start, count);
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_SET_DOUBLE_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_SET_DOUBLE_PARAM_NOT_FOUND;
}

int32_t ParameterGroupSwitch::setStringParameter(ParameterId id, const char* text, int32_t start)
{
    // A null text is passed on as it is, and the group decides what it means.
    if (ParameterBase* group = route(id))
        return group->setStringParameter(id, text, start);
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_SET_STRING_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_SET_STRING_PARAM_NOT_FOUND;
}

int32_t ParameterGroupSwitch::getStringParameter(ParameterId id, char* buffer, int32_t length,
                                                 int32_t start)
{
    if (ParameterBase* group = route(id))
        return group->getStringParameter(id, buffer, length, start);
    // Reached only without a responsible group; the buffer is then left unwritten, so callers must
    // not read it after this error.
    VEXCAM_CHECK(E_PARAM_GROUP_SWITCH_GET_STRING_PARAM_NOT_FOUND);
    return E_PARAM_GROUP_SWITCH_GET_STRING_PARAM_NOT_FOUND;
}

/*
 * Keeps a list of parameter descriptors and runs gets, sets and spec queries through them. A get
 * or set first looks up the descriptor and checks handler, range and type, and only then calls the
 * handler. A set also reads the old values through the getter to flag which elements change, then
 * runs parameterChanging, the setter and, on request, parameterChanged. Derived groups fill the
 * list with addParameters and override the two hooks to veto a set or react to it.
 */
#include "common/parameterif/parameterbase.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Booleans are read and written through the integer calls.
int32_t comparableType(int32_t type)
{
    // Applied to both sides of a type comparison, so a Bool descriptor accepts an Int call and the
    // reverse, while Double and String match only themselves.
    return type == ParameterTypeBool ? ParameterTypeInt : type;
}

// The limit is an end position, not a length. With firstIndex 0 and elementLimit 4, start 2 with
// count 2 ends at 4 and passes, start 3 with count 2 ends at 5 and fails. A count of 0 is allowed
// even at start 4.
bool outsideElements(const ParameterDescriptor& descriptor, int32_t start, int32_t count)
{
    // 64-bit, so that huge starts and counts cannot wrap into the allowed range.
    return count < 0 || start < descriptor.firstIndex
        || static_cast<int64_t>(start) + count > descriptor.elementLimit;
}

bool differs(int32_t newValue, int32_t oldValue)
{
    return newValue != oldValue;
}

bool differs(double newValue, double oldValue)
{
    // A NaN on either side counts as a change.
    return !(newValue == oldValue);
}

} // namespace

ParameterBase::~ParameterBase() = default;

int32_t ParameterBase::enableServiceMode()
{
    m_serviceMode = true;
    return E_OK;
}

const ParameterDescriptor* ParameterBase::findDescriptor(ParameterId id) const
{
    // Newest entries stand at the front, so the first match is the overriding one.
    for (const ParameterDescriptor& descriptor : m_descriptors) {
        if (descriptor.id == id)
            return &descriptor;
    }
    return nullptr;
}

bool ParameterBase::hasParameter(ParameterId id)
{
    return findDescriptor(id) != nullptr;
}

// The order of the tests decides which error a caller sees when several apply. *found is written
// only on success, so callers must test the result before they use it.
int32_t ParameterBase::lookupForGet(ParameterId id, int32_t type, int32_t start, int32_t count,
                                    int32_t query, const ParameterDescriptor** found) const
{
    const ParameterDescriptor* descriptor = findDescriptor(id);
    if (!descriptor)
        return E_PARAMETER_GET_NOT_FOUND;
    if (!descriptor->getter)
        return E_PARAMETER_GET_NO_HANDLER;
    if ((query == ParameterQueryMin || query == ParameterQueryMax) && !descriptor->minMaxSupported)
        return E_PARAMETER_GET_NO_MINMAX;
    // A string get skips the range test here; its start reaches the getter unchecked, and the
    // getter has to judge it.
    if (type != ParameterTypeString && outsideElements(*descriptor, start, count))
        return E_PARAMETER_GET_DIMENSION;
    if (comparableType(descriptor->valueType) != comparableType(type))
        return E_PARAMETER_GET_INVALID_TYPE;
    *found = descriptor;
    return E_OK;
}

// Unlike a get, a set tests the access mode and applies the range test to strings too, with a
// count of 1.
int32_t ParameterBase::lookupForSet(ParameterId id, int32_t type, int32_t start, int32_t count,
                                    const ParameterDescriptor** found) const
{
    const ParameterDescriptor* descriptor = findDescriptor(id);
    if (!descriptor)
        return E_PARAMETER_SET_NOT_FOUND;
    if (descriptor->access != ParameterWrite && descriptor->access != ParameterReadWrite)
        return E_PARAMETER_SET_ACCESS;
    if (!descriptor->setter)
        return E_PARAMETER_SET_NO_HANDLER;
    if (outsideElements(*descriptor, start, count))
        return E_PARAMETER_SET_DIMENSION;
    if (comparableType(descriptor->valueType) != comparableType(type))
        return E_PARAMETER_SET_INVALID_TYPE;
    *found = descriptor;
    return E_OK;
}

int32_t ParameterBase::getNumbers(ParameterId id, int32_t type, void* values, int32_t start,
                                  int32_t count, int32_t query)
{
    const ParameterDescriptor* descriptor = nullptr;
    int32_t result = lookupForGet(id, type, start, count, query, &descriptor);
    // A null buffer is an error only when elements are to be written; with count 0 it is passed on
    // to the getter. A lookup error takes precedence over this one.
    if (result == E_OK && !values && count > 0)
        result = E_GENERAL_POINTER_ZERO;
    if (!VEXCAM_CHECK(result))
        return result;
    return descriptor->getter(this, id, values, start, count, query);
}

int32_t ParameterBase::getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count,
                                       int32_t query)
{
    return getNumbers(id, ParameterTypeInt, values, start, count, query);
}

int32_t ParameterBase::getDoubleParameter(ParameterId id, double* values, int32_t start,
                                          int32_t count, int32_t query)
{
    return getNumbers(id, ParameterTypeDouble, values, start, count, query);
}

int32_t ParameterBase::getStringParameter(ParameterId id, char* buffer, int32_t length, int32_t start)
{
    const ParameterDescriptor* descriptor = nullptr;
    int32_t result = lookupForGet(id, ParameterTypeString, start, 1, ParameterQueryCurrent, &descriptor);
    if (result == E_OK && !buffer && length > 0)
        result = E_GENERAL_POINTER_ZERO;
    if (!VEXCAM_CHECK(result))
        return result;
    return descriptor->getter(this, id, buffer, length, start, ParameterQueryCurrent);
}

// Common last stage of number and text sets. The hook sees the flags before anything is written,
// so a veto leaves the setter uncalled.
int32_t ParameterBase::runSetter(const ParameterDescriptor& descriptor, const void* values,
                                 int32_t start, int32_t count, const bool* changed)
{
    bool requestChanged = false;
    const int32_t veto = parameterChanging(descriptor.id, changed, count, &requestChanged);
    if (!VEXCAM_CHECK(veto))
        return veto;
    const int32_t result = descriptor.setter(this, descriptor.id, values, start, count);
    // The second hook runs even when the setter failed, since only the request flag is tested. If
    // the hook fails, its code replaces the setter's result.
    if (requestChanged) {
        const int32_t changedResult = parameterChanged();
        if (!VEXCAM_CHECK(changedResult))
            return changedResult;
    }
    return result;
}

// Shared by the integer and double sets, the two types it is used with in this source file.
template <typename T>
int32_t ParameterBase::setNumbers(ParameterId id, int32_t type, const T* values, int32_t start,
                                  int32_t count)
{
    const ParameterDescriptor* descriptor = nullptr;
    int32_t result = lookupForSet(id, type, start, count, &descriptor);
    if (result == E_OK && !values && count > 0)
        result = E_GENERAL_POINTER_ZERO;
    if (!VEXCAM_CHECK(result))
        return result;

    // The lookup has refused negative counts, so the cast cannot turn one into a huge size. Both
    // arrays use nothrow new, so that a lack of memory comes back as an error code instead of an
    // exception.
    std::unique_ptr<bool[]> changed(new (std::nothrow) bool[static_cast<std::size_t>(count)]);
    std::unique_ptr<T[]> oldValues(new (std::nothrow) T[static_cast<std::size_t>(count)]);
    if (!changed || !oldValues) {
        VEXCAM_CHECK(E_PARAMETER_BASE_ALLOC_CHANGED_VALUES);
        return E_PARAMETER_BASE_ALLOC_CHANGED_VALUES;
    }
    // A failed read of the old values marks every element changed.
    const bool oldKnown = descriptor->getter
        && descriptor->getter(this, id, oldValues.get(), start, count, ParameterQueryCurrent) >= 0;
    // Old values 1, 5, 9 and new values 1, 6, 9 give the flags false, true, false. The setter
    // still receives all three values, not just the changed one.
    for (int32_t k = 0; k < count; ++k)
        changed[k] = !oldKnown || differs(values[k], oldValues[k]);
    return runSetter(*descriptor, values, start, count, changed.get());
}

int32_t ParameterBase::setIntParameter(ParameterId id, const int32_t* values, int32_t start,
                                       int32_t count)
{
    return setNumbers(id, ParameterTypeInt, values, start, count);
}

int32_t ParameterBase::setDoubleParameter(ParameterId id, const double* values, int32_t start,
                                          int32_t count)
{
    return setNumbers(id, ParameterTypeDouble, values, start, count);
}

int32_t ParameterBase::setStringParameter(ParameterId id, const char* text, int32_t start)
{
    const ParameterDescriptor* descriptor = nullptr;
    const int32_t result = lookupForSet(id, ParameterTypeString, start, 1, &descriptor);
    if (!VEXCAM_CHECK(result))
        return result;

    // The old text is read into room for the new one and two more bytes, so a longer old text
    // cut to that room never compares equal.
    bool changed = true;
    if (text && descriptor->getter) {
        // For the new text "ab" the room is 4. An old text "abcdef" is cut to at most "abc", which
        // still differs from "ab"; with room for only "ab" and its terminator, the two would look
        // the same.
        const std::size_t room = std::strlen(text) + 2;
        std::unique_ptr<char[]> oldText(new (std::nothrow) char[room]);
        if (!oldText) {
            VEXCAM_CHECK(E_PARAMETER_BASE_ALLOC_CHANGED_VALUES);
            return E_PARAMETER_BASE_ALLOC_CHANGED_VALUES;
        }
        // A getter that succeeds without writing anything then leaves an empty text, not
        // uninitialised bytes, for the comparison.
        oldText[0] = '\0';
        const int32_t roomArgument = static_cast<int32_t>(std::min<std::size_t>(room, INT32_MAX));
        if (descriptor->getter(this, id, oldText.get(), roomArgument, start, ParameterQueryCurrent) >= 0) {
            // Ends the text even if the getter filled the whole buffer, so strcmp cannot run past
            // it.
            oldText[room - 1] = '\0';
            changed = std::strcmp(oldText.get(), text) != 0;
        }
    }
    return runSetter(*descriptor, text, start, 1, &changed);
}

// Answers from the descriptor first and then lets the spec handler, if there is one, overwrite the
// results or add the value list. A null output pointer means the caller does not want that field.
int32_t ParameterBase::getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess,
                                        int32_t* outFirstIndex, int32_t* outCount, int32_t* outKind,
                                        int32_t* values, int32_t* numValues)
{
    const ParameterDescriptor* descriptor = findDescriptor(id);
    if (!descriptor)
        return E_PARAMETER_GET_SPEC_NOT_FOUND;
    // A value buffer for the list kind needs numValues; a call with neither is accepted.
    if (descriptor->specKind == kParameterSpecKindList && values && !numValues) {
        VEXCAM_CHECK(E_PARAMETER_INVALID_GET_SPEC_PARAMS);
        return E_PARAMETER_INVALID_GET_SPEC_PARAMS;
    }
    // The other kinds have no list, so the count starts at 0 unless the handler sets it.
    if (descriptor->specKind != kParameterSpecKindList && numValues)
        *numValues = 0;
    if (outType)
        *outType = descriptor->valueType;
    if (outAccess)
        *outAccess = descriptor->access;
    if (outFirstIndex)
        *outFirstIndex = descriptor->firstIndex;
    if (outCount)
        *outCount = descriptor->elementLimit;
    if (outKind)
        *outKind = descriptor->specKind;
    if (descriptor->specHandler)
        return descriptor->specHandler(this, id, outType, outAccess, outFirstIndex, outCount, outKind,
                                       values, numValues);
    return E_OK;
}

// The default hook accepts the set and leaves the request flag false, so parameterChanged is not
// called unless an override asks for it.
int32_t ParameterBase::parameterChanging(ParameterId /*id*/, const bool* /*changed*/,
                                         int32_t /*count*/, bool* /*outRequestChanged*/)
{
    return E_OK;
}

int32_t ParameterBase::parameterChanged()
{
    return E_OK;
}

int32_t ParameterBase::addParameters(const ParameterDescriptor* table, std::size_t n)
{
    // A table A, B ends up as B, A ahead of the older entries. If a table holds an id twice, the
    // later row wins.
    for (std::size_t i = 0; i < n; ++i)
        m_descriptors.push_front(table[i]);
    return E_OK;
}

int32_t ParameterBase::removeParameter(ParameterId id)
{
    // Overridden entries go as well, so removing an id does not bring an older descriptor back. An
    // unknown id is no error.
    m_descriptors.remove_if([id](const ParameterDescriptor& descriptor) { return descriptor.id == id; });
    return E_OK;
}

int32_t ParameterBase::removeParameters(const ParameterDescriptor* table, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        removeParameter(table[i].id);
    return E_OK;
}

// *numValues is the buffer's capacity on entry and the number of values on return. With n = 3, a
// capacity of 5 copies three values and returns 3, while a capacity of 2 copies nothing, sets 0
// and returns an error. A null values pointer asks for the count alone.
int32_t ParameterBase::fillIntParameterSpec(int32_t* values, int32_t* numValues, const int32_t* source,
                                            int32_t n)
{
    if (!numValues)
        return values ? E_PARAMETER_INT_SPEC_INVALID_PARAMETER : E_OK;
    if (values) {
        if (*numValues < n) {
            *numValues = 0;
            return E_PARAMETER_INT_SPEC_BUFFER_TOO_SMALL;
        }
        // An empty list may come with a null source, which memcpy must not be given.
        if (n > 0)
            std::memcpy(values, source, static_cast<std::size_t>(n) * sizeof(int32_t));
    }
    *numValues = n;
    return E_OK;
}

int32_t ParameterBase::setStringMember(std::unique_ptr<char[]>& member, const char* text)
{
    if (!text) {
        member.reset();
        return E_OK;
    }
    // The copy is complete before the member is replaced, so a failed allocation keeps the old
    // text, and text may even point into the member's own buffer.
    const std::size_t length = std::strlen(text);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (!copy) {
        VEXCAM_CHECK(E_PARAMETER_BASE_ALLOC_MEMBER_STRING);
        return E_PARAMETER_BASE_ALLOC_MEMBER_STRING;
    }
    std::memcpy(copy.get(), text, length + 1);
    member = std::move(copy);
    return E_OK;
}

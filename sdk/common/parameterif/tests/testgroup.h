/*
 * Supplies a parameter group with known values and switchable failures for the engine and switch
 * tests. The constructor registers a static descriptor table, whose rows point to static getters
 * and setters; these cast the ParameterBase pointer back to TestGroup and work on its public
 * fields. Tests set the fail flags and hook results before a call and read the counters and
 * recorded flags after it. The accessors do no range checks of their own and rely on the engine to
 * refuse bad ranges first.
 */
#pragma once

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// A small parameter group for the engine tests: a four-element integer array, a double, a text
// and a read-only integer, with hooks that record what they were given.
class TestGroup : public ParameterBase
{
public:
    static constexpr ParameterId kArray = 0x20000002;  // ImageCaptureRoi
    static constexpr ParameterId kDouble = 0x30000001; // ImageCaptureGain
    static constexpr ParameterId kText = 0x40000380;   // GlobalSettingsCameraName
    // Number 0x080 is the first of group 2, while the array and the double belong to group 1.
    static constexpr ParameterId kReadOnly = 0x20000080;
    static constexpr ParameterId kFlag = 0x10000208;

    // The table is a local static built on first use, so it is ready whenever the first group is
    // constructed.
    TestGroup() { addParameters(descriptors().data(), descriptors().size()); }
    const char* getClassName() const override { return "TestGroup"; }

    // Counts the call and then passes it on, so that isServiceMode still reports the base's state.
    int32_t enableServiceMode() override
    {
        ++serviceModeCalls;
        return ParameterBase::enableServiceMode();
    }

    int32_t parameterChanging(ParameterId, const bool* changed, int32_t count, bool* requestChanged) override
    {
        ++changingCalls;
        // Copies the flags so that a test can look at them after the call has returned.
        changedFlags.assign(changed, changed + count);
        *requestChanged = requestChangedHook;
        return changingResult;
    }
    int32_t parameterChanged() override
    {
        ++changedCalls;
        // Notes how many setter calls had been made by now, which lets a test prove that this hook
        // ran after the setter.
        changedCallsAfterSetter = setterCalls;
        return changedResult;
    }

    // Serves the array and also the read-only integer, which therefore reads array element 0. A
    // minimum query gives 1000 and a maximum query 2000 for each element, values that can't be
    // mistaken for the stored ones.
    static int32_t getArray(ParameterBase* group, ParameterId, void* values, int32_t start, int32_t count,
                            int32_t query)
    {
        auto* self = static_cast<TestGroup*>(group);
        if (self->failGetter)
            return E_GENERAL_INVALID_PARAMETER;
        for (int32_t k = 0; k < count; ++k)
            static_cast<int32_t*>(values)[k] = query == 0 ? self->array[start + k] : query * 1000;
        return E_OK;
    }
    static int32_t setArray(ParameterBase* group, ParameterId, const void* values, int32_t start, int32_t count)
    {
        auto* self = static_cast<TestGroup*>(group);
        // Counted before the failure switch, so a failing setter call is counted too.
        ++self->setterCalls;
        if (self->failSetter)
            return E_GENERAL_INVALID_PARAMETER;
        // values is indexed from 0 and the array from start: two values set at start 2 go to
        // elements 2 and 3.
        for (int32_t k = 0; k < count; ++k)
            self->array[start + k] = static_cast<const int32_t*>(values)[k];
        return E_OK;
    }
    static int32_t getDouble(ParameterBase* group, ParameterId, void* values, int32_t, int32_t, int32_t)
    {
        *static_cast<double*>(values) = static_cast<TestGroup*>(group)->value;
        return E_OK;
    }
    static int32_t setDouble(ParameterBase* group, ParameterId, const void* values, int32_t, int32_t)
    {
        auto* self = static_cast<TestGroup*>(group);
        ++self->setterCalls;
        self->value = *static_cast<const double*>(values);
        return E_OK;
    }
    // Strings: (buffer, length, start).
    static int32_t getText(ParameterBase* group, ParameterId, void* buffer, int32_t length, int32_t, int32_t)
    {
        const std::string& text = static_cast<TestGroup*>(group)->text;
        // Without room for one byte not even the terminator fits.
        if (length < 1)
            return E_GENERAL_INVALID_PARAMETER;
        // Cuts the text to leave one byte for the terminator: "old" with length 3 gives n = 2 and
        // the result "ol".
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(length) - 1);
        std::memcpy(buffer, text.data(), n);
        static_cast<char*>(buffer)[n] = '\0';
        return E_OK;
    }
    static int32_t setText(ParameterBase* group, ParameterId, const void* text, int32_t, int32_t)
    {
        auto* self = static_cast<TestGroup*>(group);
        ++self->setterCalls;
        // Expects zero-terminated text; the length argument isn't used.
        self->text = static_cast<const char*>(text);
        return E_OK;
    }

    // Frame-feature style: start -1 addresses every frame; one value stands for all.
    static int32_t getFlag(ParameterBase* group, ParameterId, void* values, int32_t, int32_t count, int32_t)
    {
        for (int32_t k = 0; k < count; ++k)
            static_cast<int32_t*>(values)[k] = static_cast<TestGroup*>(group)->flag;
        return E_OK;
    }
    // Takes the first value whatever the start and count are. It doesn't raise setterCalls, so
    // that counter says nothing about flag sets.
    static int32_t setFlag(ParameterBase* group, ParameterId, const void* values, int32_t, int32_t)
    {
        static_cast<TestGroup*>(group)->flag = *static_cast<const int32_t*>(values);
        return E_OK;
    }

    static const std::vector<ParameterDescriptor>& descriptors()
    {
        // Only the array's row supports min/max. The read-only row still names a setter, so that a
        // refused set is due to its access and not to a missing handler.
        static const std::vector<ParameterDescriptor> table = {
            {kArray, 0, ParameterTypeInt, ParameterReadWrite, 2, true, 0, 4, &getArray, &setArray, nullptr},
            {kDouble, 0, ParameterTypeDouble, ParameterReadWrite, 2, false, 0, 1, &getDouble, &setDouble, nullptr},
            {kText, 0, ParameterTypeString, ParameterReadWrite, 4, false, 0, 1, &getText, &setText, nullptr},
            {kReadOnly, 0, ParameterTypeInt, ParameterRead, 1, false, 0, 1, &getArray, &setArray, nullptr},
            {kFlag, 0, ParameterTypeBool, ParameterReadWrite, 1, false, -1, 2, &getFlag, &setFlag, nullptr},
        };
        return table;
    }

    // Four different values, so that a wrong start index shows up in the result.
    int32_t array[4] = {1, 2, 3, 4};
    double value = 1.5;
    int32_t flag = 0;
    std::string text = "old";
    bool failGetter = false;
    bool failSetter = false;
    bool requestChangedHook = false;
    int32_t changingResult = E_OK;
    int32_t changedResult = E_OK;
    int changingCalls = 0;
    int changedCalls = 0;
    int setterCalls = 0;
    // -1 means that the changed hook hasn't run; 0 would mean that it ran before any setter.
    int changedCallsAfterSetter = -1;
    int serviceModeCalls = 0;
    std::vector<bool> changedFlags;
};

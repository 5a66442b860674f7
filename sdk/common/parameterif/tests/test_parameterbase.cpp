/*
 * Runs a small parameter group through the public get, set, specification and registration calls
 * of ParameterBase. The sets follow one path: checks on the descriptor, a read of the current
 * value to find what changed, the changing hook, the setter, then the changed hook on request.
 * TestGroup counts its hook and setter calls and keeps the last change flags, so the tests can see
 * how far a call came before it returned. The remaining tests cover the id ranges and the static
 * helpers, which need no group.
 */
#include "common/parameterif/parameterbase.h"

#include "testgroup.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The low 28 bits alone decide the group. 0xF0000200 lands in group 5 although 15 is no listed
// value type, and 0x00000100 lands in group 3 with type bits of 0.
TEST(ParameterGroupNumber, RangesOfTheElevenGroups)
{
    struct Case
    {
        ParameterId id;
        int32_t group;
    };
    // Most rows sit on a range edge. 0x007 is the last number of group 1 and 0x008 falls in the
    // gap before 0x080, so it gives 0; likewise 0x1B5 gives 4 and 0x1B6 gives 0.
    const Case cases[] = {{0x20000000, 1}, {0x30000007, 1}, {0x20000008, 0},  {0x20000080, 2},
                          {0x30000088, 2}, {0x2000010B, 3}, {0x20000180, 4},  {0x200001B5, 4},
                          {0x200001B6, 0}, {0x20000268, 5}, {0x200002A0, 6},  {0x2000030F, 7},
                          {0x4000038B, 8}, {0x20000403, 9}, {0x20000480, 10}, {0x20000481, 0},
                          {0x40000512, 11}, {0x20000513, 0}, {0xF0000200, 5}, {0x00000100, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(getParameterGroup(c.id), c.group) << std::hex << c.id;
}

// GoogleTest builds a new fixture for each test, so rows added, values set and counters raised in
// one test don't reach the next.
class ParameterEngine : public testing::Test
{
protected:
    TestGroup group;
};

// Where a call breaks several rules, the first check in the order decides the code, and callers
// can see that order. Moving a check in the engine changes results here.
TEST_F(ParameterEngine, GetChecksInOrder)
{
    int32_t values[4] = {};
    double number = 0;
    char text[8];
    // Not found, then the read-only row without min/max, dimension, type.
    EXPECT_EQ(group.getIntParameter(0x20000007, values, 0, 1, 0), E_PARAMETER_GET_NOT_FOUND);
    EXPECT_EQ(group.getIntParameter(TestGroup::kReadOnly, values, 0, 1, 1), E_PARAMETER_GET_NO_MINMAX);
    // Elements 3 and 4 are asked for, but the array ends at index 3.
    EXPECT_EQ(group.getIntParameter(TestGroup::kArray, values, 3, 2, 0), E_PARAMETER_GET_DIMENSION);
    EXPECT_EQ(group.getIntParameter(TestGroup::kArray, values, -1, 1, 0), E_PARAMETER_GET_DIMENSION);
    // 1 plus the largest int32_t doesn't fit in 32 bits. A range check that adds in int32_t could
    // wrap to a negative end and let this through.
    EXPECT_EQ(group.getIntParameter(TestGroup::kArray, values, 1, std::numeric_limits<int32_t>::max(), 0),
              E_PARAMETER_GET_DIMENSION);
    // The range 0 to 1 is valid for the array, so only the type can fail.
    EXPECT_EQ(group.getDoubleParameter(TestGroup::kArray, &number, 0, 1, 0), E_PARAMETER_GET_INVALID_TYPE);
    EXPECT_EQ(group.getIntParameter(TestGroup::kText, values, 0, 1, 0), E_PARAMETER_GET_INVALID_TYPE);
    // Start 5 lies beyond the row's count of 1, yet the get succeeds: a string get doesn't hold
    // start against the dimension, while a string set does.
    EXPECT_EQ(group.getStringParameter(TestGroup::kText, text, sizeof text, 5), E_OK);

    // Start 1 and count 3 read array elements 1 to 3, which are 2, 3, 4, into values from index 0.
    EXPECT_EQ(group.getIntParameter(TestGroup::kArray, values, 1, 3, 0), E_OK);
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[2], 4);
    // Query 2 asks for the maximum. getArray answers a nonzero query with query * 1000, so 2000
    // shows that the query reached the getter.
    EXPECT_EQ(group.getIntParameter(TestGroup::kArray, values, 0, 1, 2), E_OK);
    EXPECT_EQ(values[0], 2000);
}

TEST_F(ParameterEngine, MissingGetterIsReportedBeforeMinMax)
{
    // This row lacks both a getter and min/max support, and the call below asks for the minimum.
    // Either lack could fail it, so the code returned tells which check comes first.
    const ParameterDescriptor writeOnly = {0x20000003, 0, ParameterTypeInt, ParameterWrite, 1, false, 0, 1,
                                           nullptr, &TestGroup::setArray, nullptr};
    group.addParameters(&writeOnly, 1);
    int32_t value = 0;
    EXPECT_EQ(group.getIntParameter(0x20000003, &value, 0, 1, 1), E_PARAMETER_GET_NO_HANDLER);
}

TEST_F(ParameterEngine, MinQueryWithoutSupportFailsEvenWithGetter)
{
    // getDouble ignores its query argument. Without the engine's check, a minimum query would
    // return the current 1.5 as if it were the minimum.
    double number = 0;
    EXPECT_EQ(group.getDoubleParameter(TestGroup::kDouble, &number, 0, 1, ParameterQueryMin),
              E_PARAMETER_GET_NO_MINMAX);
    EXPECT_EQ(group.getDoubleParameter(TestGroup::kDouble, &number, 0, 1, ParameterQueryCurrent), E_OK);
    EXPECT_EQ(number, 1.5);
}

// The flag's row has first index -1 and count 2. A start of -1 is therefore accepted and -2
// refused, and the end is still measured against 2: start 1 with count 2 ends at 3 and fails,
// start 0 with count 2 fits.
TEST_F(ParameterEngine, BooleanGoesThroughIntegerCallsFromFirstIndex)
{
    const int32_t on = 1;
    EXPECT_EQ(group.setIntParameter(TestGroup::kFlag, &on, -1, 1), E_OK);
    int32_t values[2] = {};
    EXPECT_EQ(group.getIntParameter(TestGroup::kFlag, values, 1, 2, 0), E_PARAMETER_GET_DIMENSION);
    EXPECT_EQ(group.getIntParameter(TestGroup::kFlag, values, 0, 2, 0), E_OK);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(group.setIntParameter(TestGroup::kFlag, &on, -2, 1), E_PARAMETER_SET_DIMENSION);
}

// The set checks run in the order not found, access, dimension, type.
TEST_F(ParameterEngine, SetChecksInOrderAndRefusesWithoutHooks)
{
    const int32_t values[2] = {9, 9};
    const double number = 2.0;
    EXPECT_EQ(group.setIntParameter(0x20000007, values, 0, 1), E_PARAMETER_SET_NOT_FOUND);
    // The read-only row does have a setter, so its access value alone causes the refusal.
    EXPECT_EQ(group.setIntParameter(TestGroup::kReadOnly, values, 0, 1), E_PARAMETER_SET_ACCESS);
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, values, 3, 2), E_PARAMETER_SET_DIMENSION);
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, values, 0, -1), E_PARAMETER_SET_DIMENSION);
    EXPECT_EQ(group.setDoubleParameter(TestGroup::kArray, &number, 0, 1), E_PARAMETER_SET_INVALID_TYPE);
    // The text row has count 1, so start 1 is already out of range for a set.
    EXPECT_EQ(group.setStringParameter(TestGroup::kText, "x", 1), E_PARAMETER_SET_DIMENSION);
    // A refused set must leave no trace: neither hook and no setter may have run for the calls
    // above.
    EXPECT_EQ(group.changingCalls, 0);
    EXPECT_EQ(group.changedCalls, 0);
    EXPECT_EQ(group.setterCalls, 0);

    // Access allows writing here, so the call passes the access check and fails only on the null
    // setter.
    const ParameterDescriptor noSetter = {0x20000004, 0, ParameterTypeInt, ParameterReadWrite, 1, false, 0, 1,
                                          &TestGroup::getArray, nullptr, nullptr};
    group.addParameters(&noSetter, 1);
    EXPECT_EQ(group.setIntParameter(0x20000004, values, 0, 1), E_PARAMETER_SET_NO_HANDLER);
}

// Elements 2 and 3 hold 3 and 4 before the call. Setting 3 and 40 gives the flags false, true,
// which are indexed from the start of the set and not from the start of the array.
TEST_F(ParameterEngine, PartialArraySetComparesOnlyItsElements)
{
    const int32_t values[2] = {3, 40};
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, values, 2, 2), E_OK);
    EXPECT_EQ(group.changedFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(group.array[0], 1);
    EXPECT_EQ(group.array[3], 40);
}

// The new values equal the stored ones, so a working read would give three false flags. When the
// read fails, the engine can't tell and reports each element as changed, and the set still goes on
// to the setter.
TEST_F(ParameterEngine, FailedReadMarksEveryElementChanged)
{
    group.failGetter = true;
    const int32_t values[3] = {2, 3, 4};
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, values, 1, 3), E_OK);
    EXPECT_EQ(group.changedFlags, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(group.setterCalls, 1);
}

// NaN compares unequal to itself, so writing the same NaN again still counts as a change.
TEST_F(ParameterEngine, DoubleNanCountsAsChanged)
{
    group.value = std::numeric_limits<double>::quiet_NaN();
    const double same = group.value;
    EXPECT_EQ(group.setDoubleParameter(TestGroup::kDouble, &same, 0, 1), E_OK);
    EXPECT_EQ(group.changedFlags, std::vector<bool>{true});
    // The first set replaces the NaN by 7.0 and the second finds 7.0 already there. Only the flags
    // of the second call are kept, since each changing hook call overwrites them.
    const double number = 7.0;
    group.setDoubleParameter(TestGroup::kDouble, &number, 0, 1);
    group.setDoubleParameter(TestGroup::kDouble, &number, 0, 1);
    EXPECT_EQ(group.changedFlags, std::vector<bool>{false});
}

// An error from the changing hook stops the set before the setter, and the caller gets the hook's
// own code.
TEST_F(ParameterEngine, VetoLeavesValueAndIsReturned)
{
    group.changingResult = E_GENERAL_INVALID_PARAMETER;
    const int32_t value = 99;
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, &value, 0, 1), E_GENERAL_INVALID_PARAMETER);
    EXPECT_EQ(group.array[0], 1);
    EXPECT_EQ(group.setterCalls, 0);
}

// The changed hook is asked for through requestChanged in the changing hook. Once asked for, it
// runs even when the setter failed.
TEST_F(ParameterEngine, RequestedChangedHookRunsAfterFailedSetterAndWins)
{
    group.requestChangedHook = true;
    group.failSetter = true;
    group.changedResult = E_NOT_IMPLEMENTED;
    const int32_t value = 5;
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, &value, 0, 1), E_NOT_IMPLEMENTED);
    EXPECT_EQ(group.changedCalls, 1);
    // The hook noted a setter count of 1, so the setter had already run when the hook was called.
    EXPECT_EQ(group.changedCallsAfterSetter, 1);

    // With the hook returning E_OK, the setter's error comes through again: the hook's result
    // replaces it only when it is itself an error.
    group.changedResult = E_OK;
    EXPECT_EQ(group.setIntParameter(TestGroup::kArray, &value, 0, 1), E_GENERAL_INVALID_PARAMETER);
}

TEST_F(ParameterEngine, StringSetComparesTexts)
{
    EXPECT_EQ(group.setStringParameter(TestGroup::kText, "old", 0), E_OK);
    EXPECT_EQ(group.changedFlags, std::vector<bool>{false});
    // "ol" is a prefix of "old". A comparison over only the length of the new text would call them
    // equal and miss the change.
    EXPECT_EQ(group.setStringParameter(TestGroup::kText, "ol", 0), E_OK);
    EXPECT_EQ(group.changedFlags, std::vector<bool>{true});
    EXPECT_EQ(group.text, "ol");
    // Three bytes are just enough for "ol" and its terminator.
    char buffer[3];
    EXPECT_EQ(group.getStringParameter(TestGroup::kText, buffer, sizeof buffer, 0), E_OK);
    EXPECT_STREQ(buffer, "ol");
}

TEST_F(ParameterEngine, NewestDescriptorAnswersAndRemoveTakesAll)
{
    // A, B, C registered at once stand C, B, A ahead of the older row.
    const ParameterDescriptor rows[] = {
        {TestGroup::kDouble, 0, ParameterTypeDouble, ParameterRead, 1, false, 0, 1, nullptr, nullptr, nullptr},
        {TestGroup::kDouble, 0, ParameterTypeDouble, ParameterRead, 2, false, 0, 1, nullptr, nullptr, nullptr},
        {TestGroup::kDouble, 0, ParameterTypeDouble, ParameterRead, 3, false, 0, 1, nullptr, nullptr, nullptr},
    };
    // The three rows differ only in their kind, 1 to 3, so the kind reported tells which row
    // answered.
    group.addParameters(rows, 3);
    int32_t kind = 0;
    int32_t access = 0;
    EXPECT_EQ(group.getParameterSpec(TestGroup::kDouble, nullptr, &access, nullptr, nullptr, &kind, nullptr,
                                     nullptr),
              E_OK);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(access, ParameterRead);
    const double number = 3.0;
    // The older row is read-write, but the newest one is read-only and decides alone; there is no
    // search for a row that would allow the set.
    EXPECT_EQ(group.setDoubleParameter(TestGroup::kDouble, &number, 0, 1), E_PARAMETER_SET_ACCESS);

    // One call removes the three new rows and the one from the constructor, as they share the id.
    EXPECT_EQ(group.removeParameter(TestGroup::kDouble), E_OK);
    EXPECT_FALSE(group.hasParameter(TestGroup::kDouble));
    // Removing an id that is no longer there is not an error, so the table removal below also
    // succeeds although kDouble has gone.
    EXPECT_EQ(group.removeParameter(TestGroup::kDouble), E_OK);
    EXPECT_EQ(group.removeParameters(TestGroup::descriptors().data(), TestGroup::descriptors().size()), E_OK);
    EXPECT_FALSE(group.hasParameter(TestGroup::kArray));
}

// Specification callback that supplies just the list of allowed values. It leaves the other
// outputs alone; the engine fills them from the row.
int32_t listSpec(ParameterBase*, ParameterId, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t* values,
                 int32_t* numValues)
{
    static const int32_t allowed[] = {1, 4, 9};
    return ParameterBase::fillIntParameterSpec(values, numValues, allowed, 3);
}

TEST_F(ParameterEngine, SpecificationReportsRecordAndList)
{
    const ParameterDescriptor listed = {0x20000105, 0, ParameterTypeInt, ParameterReadWrite, 3, true, 0, 1,
                                        &TestGroup::getArray, &TestGroup::setArray, &listSpec};
    group.addParameters(&listed, 1);
    // first starts at -9, a value the row doesn't hold, so the 0 expected below must have been
    // written by the call.
    int32_t type = 0, access = 0, first = -9, count = 0, kind = 0, numValues = 0;
    int32_t values[3] = {};
    // Null values with a count pointer asks only for the number of entries. The 3 returned then
    // serves as the room for the second call.
    EXPECT_EQ(group.getParameterSpec(0x20000105, &type, &access, &first, &count, &kind, nullptr, &numValues), E_OK);
    EXPECT_EQ(numValues, 3);
    EXPECT_EQ(group.getParameterSpec(0x20000105, &type, &access, &first, &count, &kind, values, &numValues), E_OK);
    EXPECT_EQ(values[2], 9);
    EXPECT_EQ(type, ParameterTypeInt);
    EXPECT_EQ(access, ParameterReadWrite);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(kind, 3);
    // Values without a count give no room to check against. The code expected is
    // getParameterSpec's own, not the one fillIntParameterSpec returns for the same mistake.
    EXPECT_EQ(group.getParameterSpec(0x20000105, nullptr, nullptr, nullptr, nullptr, nullptr, values, nullptr),
              E_PARAMETER_INVALID_GET_SPEC_PARAMS);

    // The array's row has no specification callback. The count must then be set to 0, or a caller
    // would take the stale 17 as the number of valid entries.
    numValues = 17;
    EXPECT_EQ(group.getParameterSpec(TestGroup::kArray, nullptr, nullptr, nullptr, &count, nullptr, values,
                                     &numValues),
              E_OK);
    EXPECT_EQ(numValues, 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(group.getParameterSpec(0x20000106, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              E_PARAMETER_GET_SPEC_NOT_FOUND);
}

// The count is both input and output: the room in values on entry, the number of entries on
// return.
TEST(FillIntParameterSpec, Cases)
{
    const int32_t source[] = {5, 6, 7};
    struct Case
    {
        const char* what;
        bool withValues;
        bool withCount;
        // Room is what the count holds before the call. In the count query it is 0 and doesn't
        // matter, because there is no buffer to fill.
        int32_t room;
        int32_t result;
        int32_t countAfter;
        bool copied;
    };
    const Case cases[] = {
        {"values without count", true, false, 0, E_PARAMETER_INT_SPEC_INVALID_PARAMETER, 0, false},
        {"nothing asked", false, false, 0, E_OK, 0, false},
        {"count query", false, true, 0, E_OK, 3, false},
        {"buffer too small", true, true, 2, E_PARAMETER_INT_SPEC_BUFFER_TOO_SMALL, 0, false},
        {"full copy", true, true, 3, E_OK, 3, true},
        {"larger buffer", true, true, 8, E_OK, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t values[8] = {};
        int32_t count = c.room;
        EXPECT_EQ(ParameterBase::fillIntParameterSpec(c.withValues ? values : nullptr, c.withCount ? &count : nullptr,
                                                      source, 3),
                  c.result);
        if (c.withCount) {
            EXPECT_EQ(count, c.countAfter);
        }
        // Index 2 is the last of the three source values, so 7 appears there only after a full
        // copy.
        EXPECT_EQ(values[2], c.copied ? 7 : 0);
    }
}

// The member owns its text, so each set must replace the former copy. A null text leaves the
// member null rather than pointing to an empty string.
TEST(SetStringMember, ReplacesAndFrees)
{
    std::unique_ptr<char[]> member;
    EXPECT_EQ(ParameterBase::setStringMember(member, "first"), E_OK);
    EXPECT_STREQ(member.get(), "first");
    EXPECT_EQ(ParameterBase::setStringMember(member, "second"), E_OK);
    EXPECT_STREQ(member.get(), "second");
    EXPECT_EQ(ParameterBase::setStringMember(member, nullptr), E_OK);
    EXPECT_EQ(member, nullptr);
}

} // namespace

// An integer read through a camera's group switch into a group of about 50 descriptors, the path
// of every parameter export.

#include "common/parameterif/parametergroupswitch.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A parameter group backed by one small array. The accessors ignore the id, so a value set through
// one id reads back through all of them.
class ProcessingLikeGroup : public ParameterBase
{
public:
    ProcessingLikeGroup()
    {
        std::vector<ParameterDescriptor> table;
        // Registers the 50 ids 0x20000200 to 0x20000231, all with the same pair of accessors.
        for (uint32_t number = 0x200; number < 0x232; ++number)
            table.push_back({0x20000000u | number, 0, ParameterTypeInt, ParameterReadWrite, 2, true, 0, 4,
                             &getValue, &setValue, nullptr});
        addParameters(table.data(), table.size());
    }
    const char* getClassName() const override { return "ProcessingLikeGroup"; }

private:
    // Static, so that it fits the descriptor's function pointer; the object comes back through the
    // group argument. There is no range check here: start + count must not exceed the four
    // elements of m_values.
    static int32_t getValue(ParameterBase* group, ParameterId, void* values, int32_t start, int32_t count, int32_t)
    {
        auto* self = static_cast<ProcessingLikeGroup*>(group);
        for (int32_t k = 0; k < count; ++k)
            static_cast<int32_t*>(values)[k] = self->m_values[start + k];
        return 0;
    }
    static int32_t setValue(ParameterBase* group, ParameterId, const void* values, int32_t start, int32_t count)
    {
        auto* self = static_cast<ProcessingLikeGroup*>(group);
        for (int32_t k = 0; k < count; ++k)
            self->m_values[start + k] = static_cast<const int32_t*>(values)[k];
        return 0;
    }
    int32_t m_values[4] = {1, 2, 3, 4};
};

void BM_SwitchIntGet(benchmark::State& state)
{
    // Declared before the switch, which is given its address twice, so the group is destroyed
    // after the switch.
    ProcessingLikeGroup group;
    ParameterGroupSwitch groupSwitch;
    groupSwitch.addGroup(&group, 5);
    groupSwitch.addGroup(&group, 7);
    // The id registered first stands last in the list: the longest lookup.
    const ParameterId id = 0x20000200;
    int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(groupSwitch.getIntParameter(id, &value, 0, 1, 0));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SwitchIntGet);

} // namespace

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A list of parameter descriptors that checks every access before it reaches the parameter's
// getter or setter. Keys carry the id in the low 32 bits and the group in the high 32.
class UUsbParameterBase
{
public:
    // values, query (0 value, 1 minimum, 2 maximum).
    using Getter = std::function<int32_t(int32_t id, int32_t* values, int32_t query)>;
    using Setter = std::function<int32_t(int32_t id, const int32_t* values)>;

    struct Row
    {
        int32_t id;
        int32_t group;
        bool writable;
        bool hasMinMax;
        int32_t numValues;
        Getter getter;
        Setter setter;
    };

    static constexpr int32_t kGroup = 1;
    static constexpr uint64_t key(int32_t id) { return uint64_t(kGroup) << 32 | uint32_t(id); }

    virtual ~UUsbParameterBase() = default;
    UUsbParameterBase() = default;
    UUsbParameterBase(const UUsbParameterBase&) = delete;
    UUsbParameterBase& operator=(const UUsbParameterBase&) = delete;

    virtual bool hasParameter(uint64_t key) const;
    virtual int32_t setParameter(uint64_t key, int32_t value);
    virtual int32_t setParameterArray(uint64_t key, const int32_t* values, int32_t count);
    virtual int32_t getParameter(uint64_t key, int32_t* values, int32_t count, int32_t query);

protected:
    // Puts the rows, in their order, in front of the list.
    void registerRows(std::vector<Row> rows);

private:
    const Row* find(uint64_t key) const;

    std::vector<Row> m_rows;
};

/*
 * Implements the parameter interface over two maps of vectors, one for integers and one for
 * doubles, so a test decides which ids exist by filling them. The typed getters share one read
 * template and the setters share one write template. Tests put ids into the public failure sets
 * before calling the code under test, then inspect the stores and the write log. A refused write
 * changes no value and leaves no log entry.
 */
#pragma once

// A camera whose parameters are plain values with ranges; reads and writes of chosen parameters
// can be made to fail, and every write is logged in order.

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class FakeParameterCamera : public ParameterBase
{
public:
    const char* getClassName() const override { return "FakeParameterCamera"; }
    bool hasParameter(ParameterId id) override { return ints.count(id) || doubles.count(id); }
    int32_t getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count, int32_t query) override
    {
        return read(ints, intRanges, id, values, start, count, query);
    }
    int32_t setIntParameter(ParameterId id, const int32_t* values, int32_t start, int32_t count) override
    {
        return write(ints, id, values, start, count);
    }
    int32_t getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count, int32_t query) override
    {
        return read(doubles, doubleRanges, id, values, start, count, query);
    }
    int32_t setDoubleParameter(ParameterId id, const double* values, int32_t start, int32_t count) override
    {
        return write(doubles, id, values, start, count);
    }

    std::map<ParameterId, std::vector<int32_t>> ints;
    std::map<ParameterId, std::vector<double>> doubles;
    // Pairs hold the smallest value first. They only answer range queries; a write outside them is
    // still stored.
    std::map<ParameterId, std::pair<int32_t, int32_t>> intRanges;
    std::map<ParameterId, std::pair<double, double>> doubleRanges;
    std::set<ParameterId> failReads, failRangeReads, failWrites;
    std::vector<std::pair<ParameterId, std::string>> writes;

private:
    template <typename T>
    int32_t read(const std::map<ParameterId, std::vector<T>>& store,
                 const std::map<ParameterId, std::pair<T, T>>& ranges, ParameterId id, T* values, int32_t start,
                 int32_t count, int32_t query)
    {
        const auto it = store.find(id);
        if (it == store.end() || failReads.count(id))
            return E_GENERAL_UNKNOWN_PARAMETER;
        // A range query ignores start and gives every requested element the same bound: with {0,
        // 640}, four values at query 1 are all 0 and at query 2 all 640.
        if (query != 0) {
            const auto range = ranges.find(id);
            if (range == ranges.end() || failRangeReads.count(id))
                return E_GENERAL_UNKNOWN_PARAMETER;
            for (int32_t i = 0; i < count; ++i)
                values[i] = query == 1 ? range->second.first : range->second.second;
            return E_OK;
        }
        // at() throws when start + count runs past the stored vector, so a wrong element count
        // cannot pass unnoticed.
        for (int32_t i = 0; i < count; ++i)
            values[i] = it->second.at(start + i);
        return E_OK;
    }
    template <typename T>
    int32_t write(std::map<ParameterId, std::vector<T>>& store, ParameterId id, const T* values, int32_t start,
                  int32_t count)
    {
        const auto it = store.find(id);
        if (it == store.end() || failWrites.count(id))
            return E_GENERAL_UNKNOWN_PARAMETER;
        // Values are joined by single spaces in default stream format, so {1.5, 1.0, 2.0} is
        // logged as "1.5 1 2".
        std::ostringstream text;
        for (int32_t i = 0; i < count; ++i) {
            it->second.at(start + i) = values[i];
            text << (i ? " " : "") << values[i];
        }
        writes.emplace_back(id, text.str());
        return E_OK;
    }
};

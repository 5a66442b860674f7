#pragma once

#include "processing/filter/processingfilter.h"
#include "processing/processingparametervalues.h"

// A filter that follows one value of the processing parameters: it programs the facade only when
// the value or the frame's pipeline changed since the last successful setValue. A NaN never
// equals, so it is written before every frame; a failed setValue is tried again.
template <typename T>
class FilterWithSingleValue : public ProcessingFilter
{
public:
    using Getter = T (ProcessingParameterValues::*)() const;

    FilterWithSingleValue(const char* name, ImageProcessingInterface* adapter, Getter getter)
        : ProcessingFilter(name, adapter), m_getter(getter)
    {
    }

    int32_t apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw) override;
    // Active from the start; no feature bit.
    int32_t detect(int32_t& featureMask) override;
    // Programs the facade with the value; negative on failure.
    virtual int32_t setValue(T value) = 0;

protected:
    Getter m_getter;
    T m_lastValue{};
    bool m_lastValid = false;
    int32_t m_lastPipeline = -1;
};

extern template class FilterWithSingleValue<double>;

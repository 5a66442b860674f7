#include "processing/filter/filterwithsinglevalue.h"

#include "common/base/checkerror.h"

template <typename T>
int32_t FilterWithSingleValue<T>::apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage*)
{
    if (!m_active)
        return 0;
    const T value = (values.*m_getter)();
    if (m_lastValid && value == m_lastValue && pipeline == m_lastPipeline)
        return 0;
    const int32_t result = setValue(value);
    if (VEXCAM_CHECK(result)) {
        m_lastValue = value;
        m_lastPipeline = pipeline;
        m_lastValid = true;
    }
    return result;
}

template <typename T>
int32_t FilterWithSingleValue<T>::detect(int32_t&)
{
    m_active = true;
    return 0;
}

template class FilterWithSingleValue<double>;

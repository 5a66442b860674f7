#include "processing/filter/processingfilter.h"

#include <cstring>

ProcessingFilter::ProcessingFilter(const char* name, ImageProcessingInterface* adapter) : m_adapter(adapter)
{
    std::strncpy(m_name, name, sizeof m_name - 1);
}

int32_t ProcessingFilter::isActive(const ProcessingParameterValues&)
{
    return m_active ? 1 : 0;
}

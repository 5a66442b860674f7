#include "processing/filter/processingfilter.h"

#include "processing/imageprocessinginterface.h"

#include <cstring>

ProcessingFilter::ProcessingFilter(const char* name, ImageProcessingInterface* adapter) : m_adapter(adapter)
{
    std::strncpy(m_name, name, sizeof m_name - 1);
}

int32_t ProcessingFilter::isActive(const ProcessingParameterValues&)
{
    return m_active ? 1 : 0;
}

bool ProcessingFilter::read(Target target, int32_t id, Parameters& parameters) const
{
    int ints = 0, doubles = 0;
    if (target == Target::Block)
        m_adapter->HoleParameterGroesse(id, &ints, &doubles);
    else
        m_adapter->HoleFunktionsParameterGroesse(id, &ints, &doubles);
    if (!Parameters::fits(ints, doubles))
        return false;
    if (target == Target::Block)
        return m_adapter->HoleParameter(id, parameters.ints, parameters.doubles) == 0;
    return m_adapter->HoleFunktionsParameterAktuell(id, -1, 0, parameters.ints, parameters.doubles) == 0;
}

bool ProcessingFilter::write(Target target, int32_t id, const Parameters& parameters) const
{
    if (target == Target::Block)
        return m_adapter->SetzeParameter(id, parameters.ints, parameters.doubles) == 0;
    return m_adapter->SetzeFunktionsParameterAktuell(id, -1, 0, parameters.ints, parameters.doubles) == 0;
}

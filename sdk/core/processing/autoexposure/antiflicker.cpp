#include "processing/autoexposure/antiflicker.h"

#include <cmath>

namespace {

constexpr double kMatch = 0.0005;     // ms: two exposures are the same level
constexpr double kEmptyLevel = 0.0001;
constexpr double kConsistent = 0.02;  // relative spread of the factors seen at one level
constexpr double kNeighbours = 0.1;   // ms: only levels this close oscillate
constexpr uint32_t kMaxCount = 5;
constexpr uint32_t kMaxDampFrames = 10;

bool matches(double a, double b)
{
    return std::fabs(a - b) < kMatch;
}

} // namespace

void CAntiFlicker::reset()
{
    m_level[0] = m_level[1] = kEmptyLevel;
    m_dampIndex = 0;
    m_lowerBound = m_upperBound = 1.0;
    m_dampFrames = 0;
    clearCandidates();
}

void CAntiFlicker::clearCandidates()
{
    m_state = 0;
    for (int i = 0; i < 2; ++i) {
        m_count[i] = 0;
        m_minFactor[i] = 1000.0;
        m_maxFactor[i] = 0.0001;
    }
}

int32_t CAntiFlicker::update(double a, double b, double c)
{
    int i = -1;
    if (matches(a, m_level[0]))
        i = 0;
    else if (matches(a, m_level[1]))
        i = 1;
    if (i >= 0 && m_state == 0) {
        const int j = 1 - i;
        if (1.0 - b / m_maxFactor[i] < kConsistent && b / m_minFactor[i] - 1.0 < kConsistent) {
            if (b < m_minFactor[i])
                m_minFactor[i] = b;
            if (b > m_maxFactor[i])
                m_maxFactor[i] = b;
            if (m_count[i] < kMaxCount)
                ++m_count[i];
            if (m_count[i] >= 3 && m_count[j] >= 3 && std::fabs(m_level[0] - m_level[1]) < kNeighbours)
                computeBounds();
        } else {
            if (m_count[i] > 0 && m_count[j] > 1)
                m_count[j] = 1;
            m_minFactor[i] = m_maxFactor[i] = b;
            m_count[i] = 1;
        }
    } else if (i < 0 && (m_dampFrames > 3 || matches(a, c))) {
        m_state = 0;
        int slot;
        if (m_level[0] < kMatch)
            slot = 0;
        else if (m_level[1] < kMatch)
            slot = 1;
        else
            slot = std::fabs(a - m_level[0]) <= std::fabs(a - m_level[1]) ? 1 : 0;
        m_level[slot] = a;
        m_minFactor[slot] = m_maxFactor[slot] = b;
        m_count[slot] = 1;
    }
    if (m_state == 1) {
        if (m_dampFrames < kMaxDampFrames)
            ++m_dampFrames;
        if ((m_dampFrames > 4 || matches(a, m_level[m_dampIndex])) && !(b > m_lowerBound && b < m_upperBound)) {
            clearCandidates();
            m_minFactor[0] = m_maxFactor[0] = b;
            m_count[0] = 1;
        }
    }
    return 0;
}

bool CAntiFlicker::getDampedExposure(double& exposureMs) const
{
    if (m_state != 1)
        return false;
    exposureMs = m_level[m_dampIndex];
    return true;
}

void CAntiFlicker::computeBounds()
{
    const int lo = m_level[1] <= m_level[0] ? 1 : 0;
    const int hi = 1 - lo;
    const double A = m_maxFactor[lo];
    const double B = m_minFactor[hi];
    if (!(A > 1.0 && B < 1.0))
        return;
    if (A * B < 1.0) {
        m_dampIndex = static_cast<uint32_t>(lo);
        m_lowerBound = std::cbrt(B * B * A);
        m_upperBound = A * A / m_lowerBound;
    } else {
        m_dampIndex = static_cast<uint32_t>(hi);
        m_upperBound = std::cbrt(B * A * A);
        m_lowerBound = B * B / m_upperBound;
    }
    m_state = 1;
    m_dampFrames = 0;
}

#pragma once

#include <cstdint>

// Recognises a regulation loop that keeps switching between two neighbouring exposure times
// and holds one of them while the loop's correction factor stays inside a band learnt from
// both levels. Exposures in ms; it damps the loop, not mains flicker of the light.
class CAntiFlicker
{
public:
    CAntiFlicker() { reset(); }
    virtual ~CAntiFlicker() = default;

    void reset();
    // Forgets what was seen at both levels and stops damping; the levels stay.
    void clearCandidates();
    // One regulation step: the image's exposure, the factor computed for it (above 1: too dark)
    // and the previous image's exposure.
    int32_t update(double exposureMs, double factor, double previousExposureMs);
    // While damping: the held level into exposureMs and true; otherwise false, argument untouched.
    bool getDampedExposure(double& exposureMs) const;

    int32_t state() const { return m_state; }
    double lowerBound() const { return m_lowerBound; }
    double upperBound() const { return m_upperBound; }
    uint32_t count(int i) const { return m_count[i]; }
    double level(int i) const { return m_level[i]; }

private:
    void computeBounds();

    int32_t m_state = 0;
    double m_level[2] = {};
    double m_minFactor[2] = {};
    double m_maxFactor[2] = {};
    uint32_t m_count[2] = {};
    uint32_t m_dampIndex = 0;
    double m_lowerBound = 1.0;
    double m_upperBound = 1.0;
    uint32_t m_dampFrames = 0;
};

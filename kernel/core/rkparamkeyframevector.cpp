#include "rkparamkeyframevector.h"

RkParamKeyframeVector::RkParamKeyframeVector(int type, int size)
    : m_keyframes(qMax(size, 0)), m_type(type)
{
}

RkParamKeyframeVector& RkParamKeyframeVector::operator=(const RkParamKeyframeVector& other)
{
    if (this == &other)
        return *this;
    const bool unset = m_type < 0 && m_keyframes.isEmpty();
    if (unset || (other.m_type == m_type && other.m_keyframes.size() == m_keyframes.size())) {
        m_type = other.m_type;
        m_keyframes = other.m_keyframes;
    }
    return *this;
}

void RkParamKeyframeVector::setFrameNumber(qint64 frame)
{
    for (RkParamKeyframe& keyframe : m_keyframes) {
        if (!keyframe.isNull())
            keyframe.setFrame(frame);
    }
}

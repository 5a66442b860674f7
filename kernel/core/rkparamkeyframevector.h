#pragma once

#include "nucleon_export.h"
#include "rkparamkeyframe.h"

#include <QVector>

// One keyframe slot per parameter of an object type.
class NUCLEON_EXPORT RkParamKeyframeVector
{
public:
    RkParamKeyframeVector() = default;
    RkParamKeyframeVector(int type, int size);
    RkParamKeyframeVector(const RkParamKeyframeVector& other) = default;
    // An unset target (no type, no slots) takes the source as it is; otherwise a source of another
    // type or size is ignored.
    RkParamKeyframeVector& operator=(const RkParamKeyframeVector& other);

    RkParamKeyframe& operator[](unsigned index) { return m_keyframes[int(index)]; }
    const RkParamKeyframe& operator[](unsigned index) const { return m_keyframes[int(index)]; }
    int getSize() const { return m_keyframes.size(); }
    int getType() const { return m_type; }

    // Moves every non-null keyframe to the frame.
    void setFrameNumber(qint64 frame);

private:
    QVector<RkParamKeyframe> m_keyframes;
    int m_type = -1;
};

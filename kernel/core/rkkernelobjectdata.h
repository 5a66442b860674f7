#pragma once

#include "nucleon_export.h"
#include "paramdescr.h"
#include "rkparamkeyframe.h"
#include "rkparamkeyframevector.h"

#include <QList>
#include <QVector>

class RkKernelObjectDataDescr;
class CmdSetAnimation;
class CmdUpdateAnimation;
class CmdSwitchAnimation;
class CmdShowAnimation;

// One kernel object (a measurement, an annotation, a filter's settings...): a typed parameter set
// whose values may be animated over the frames of a medium. Each parameter keeps its keyframe type
// and its keyframe list (default keyframe first, then the animation keyframes by frame).
class NUCLEON_EXPORT RkKernelObjectData
{
public:
    // With as many keyframe types as slots, each parameter starts from its slot's keyframe as
    // default; otherwise every parameter is left with keyframe type 0 and an empty list.
    RkKernelObjectData(const RkParamKeyframeVector& values,
                       const QVector<ParamDescr::KeyframeType>& types, int userId);
    virtual ~RkKernelObjectData();

    RkKernelObjectData(const RkKernelObjectData&) = delete;
    RkKernelObjectData& operator=(const RkKernelObjectData&) = delete;

    int getType() const { return m_type; }
    int getSize() const { return m_paramCount; }
    int getUserId() const { return m_userId; }
    bool isAnimated() const { return m_animated; }
    bool isAnimationVisible() const { return m_animationVisible; }

    // The parameter's keyframe at the frame: a stored one, or a new one of frame -2 interpolated
    // between its neighbours.
    RkParamKeyframe getKeyframe(unsigned index, qint64 frame) const;
    RkParamKeyframeVector getKeyframesAt(qint64 frame) const;
    RkParamKeyframeVector getDefaultKeyframes() const;
    const RkParamKeyframeList& getAnimationKeyframes(int index) const;
    bool isAnimationEmpty(int index) const;
    // Frames of all animation keyframes, ascending, each once; negative frames left out.
    QList<qint64> getKeyframedFrames() const;

    // Sets every keyframe the vector holds; each slot then holds the undo token of its change, so
    // updating with the returned vector restores the object.
    bool update(RkParamKeyframeVector& values);

protected:
    // Returns the undo token: a null keyframe when nothing changed, (frame, null value) when the
    // keyframe was new, else the keyframe that was replaced or removed. A keyframe with a null
    // value asks to remove the one at its frame.
    RkParamKeyframe setKeyframe(unsigned index, RkParamKeyframe keyframe);
    // Exchanges the parameter's animation keyframes with the list.
    void setAnimation(unsigned index, RkParamKeyframeList& keyframes);
    // Merges a list in ascending frame order; applying it twice restores parameter and list.
    bool updateAnimation(unsigned index, RkParamKeyframeList& keyframes);

    void setAnimated(bool animated) { m_animated = animated; }
    void setAnimationVisible(bool visible) { m_animationVisible = visible; }

private:
    friend class RkKernelObjectDataDescr;
    friend class CmdSetAnimation;
    friend class CmdUpdateAnimation;
    friend class CmdSwitchAnimation;
    friend class CmdShowAnimation;

    bool m_animated = false;
    bool m_animationVisible = true;
    int m_type;
    int m_paramCount;
    int m_userId;
    QVector<ParamDescr::KeyframeType> m_keyframeTypes;
    QVector<RkParamKeyframeList> m_keyframes;
};

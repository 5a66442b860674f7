/*
 * Stores one keyframe list per parameter, answers queries by interpolating between entries, and
 * applies edits so that each hands back what undoes it. The front entry of a list is the default
 * keyframe at frame -1 and the rest ascend by frame; lookups and edits both rely on that order.
 * update() feeds each non-null slot to setKeyframe() and puts the returned token in its place,
 * while setAnimation() and updateAnimation() trade whole lists with the caller. Until m_animated
 * is set, getKeyframesAt() and setKeyframe() work on the defaults alone.
 */
#include "rkkernelobjectdata.h"

#include "keyframeinterpolation.h"

#include <algorithm>
#include <iterator>

namespace {

const RkParamKeyframeList theEmptyList;

bool hasValue(const RkParamKeyframe& keyframe)
{
    return keyframe.getValue().isValid();
}

} // namespace

RkKernelObjectData::RkKernelObjectData(const RkParamKeyframeVector& values,
                                       const QVector<ParamDescr::KeyframeType>& types, int userId)
    : m_type(values.getType()), m_paramCount(values.getSize()), m_userId(userId),
      m_keyframeTypes(m_paramCount, ParamDescr::KeyframeLinear), m_keyframes(m_paramCount)
{
    if (types.size() != m_paramCount)
        return;
    m_keyframeTypes = types;
    for (int i = 0; i < m_paramCount; ++i) {
        RkParamKeyframe keyframe = values[unsigned(i)];
        // Edits look the default up at frame -1, so the slot's own frame is overwritten.
        keyframe.setFrame(-1);
        m_keyframes[i].push_back(keyframe);
    }
}

RkKernelObjectData::~RkKernelObjectData() = default;

RkParamKeyframe RkKernelObjectData::getKeyframe(unsigned index, qint64 frame) const
{
    if (index >= unsigned(m_paramCount) || m_keyframes[int(index)].empty())
        return RkParamKeyframe();
    const RkParamKeyframeList& list = m_keyframes[int(index)];
    const ParamDescr::KeyframeType type = m_keyframeTypes[int(index)];
    if (type == ParamDescr::KeyframeNone)
        return list.front();

    // With keyframes at -1, 10 and 20, frame 15 is interpolated between 10 and 20, frame 5 gets
    // the keyframe of 10, and frame 25 gets the one of 20.
    auto next = list.begin();
    while (next != list.end() && next->getFrame() < frame)
        ++next;
    if (next == list.end())
        return list.back();
    if (next->getFrame() == frame || next == list.begin())
        return *next;
    const auto previous = std::prev(next);
    // The default keyframe takes no part in interpolation: the first animation keyframe holds.
    if (previous == list.begin())
        return *next;

    switch (type) {
    case ParamDescr::KeyframeHold:
        return RkParamKeyframe(-2, previous->getValue());
    case ParamDescr::KeyframeLinear:
        return RkParamKeyframe(-2, interpolateKeyframeValue(previous->getValue(), previous->getFrame(),
                                                            next->getValue(), next->getFrame(), frame));
    default:
        return RkParamKeyframe(-2, QVariant());
    }
}

RkParamKeyframeVector RkKernelObjectData::getKeyframesAt(qint64 frame) const
{
    if (!m_animated || frame == -1)
        return getDefaultKeyframes();
    RkParamKeyframeVector vector(m_type, m_paramCount);
    for (int i = 0; i < m_paramCount; ++i)
        vector[unsigned(i)] = getKeyframe(unsigned(i), frame);
    return vector;
}

RkParamKeyframeVector RkKernelObjectData::getDefaultKeyframes() const
{
    RkParamKeyframeVector vector(m_type, m_paramCount);
    for (int i = 0; i < m_paramCount; ++i) {
        if (!m_keyframes[i].empty())
            vector[unsigned(i)] = m_keyframes[i].front();
    }
    return vector;
}

const RkParamKeyframeList& RkKernelObjectData::getAnimationKeyframes(int index) const
{
    if (index < 0 || index >= m_paramCount)
        return theEmptyList;
    return m_keyframes[index];
}

bool RkKernelObjectData::isAnimationEmpty(int index) const
{
    if (index < 0 || index >= m_paramCount)
        return true;
    if (m_keyframeTypes[index] == ParamDescr::KeyframeNone)
        return false;
    // A single entry is the default keyframe, which does not count as animation.
    return m_keyframes[index].size() <= 1;
}

QList<qint64> RkKernelObjectData::getKeyframedFrames() const
{
    QList<qint64> frames;
    for (const RkParamKeyframeList& list : m_keyframes) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it == list.begin())
                continue;
            const qint64 frame = it->getFrame();
            if (frame >= 0)
                frames.append(frame);
        }
    }
    // std::unique drops only adjacent repeats, so the sort must come first: 10, 20, 5, 10 ends as
    // 5, 10, 20.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

bool RkKernelObjectData::update(RkParamKeyframeVector& values)
{
    if (values.getType() != m_type)
        return false;
    const int count = qMin(values.getSize(), m_paramCount);
    for (int i = 0; i < count; ++i) {
        RkParamKeyframe& slot = values[unsigned(i)];
        // A null slot leaves its parameter alone, so a vector may change just some of them.
        if (!slot.isNull())
            slot = setKeyframe(unsigned(i), slot);
    }
    return true;
}

RkParamKeyframe RkKernelObjectData::setKeyframe(unsigned index, RkParamKeyframe keyframe)
{
    if (keyframe.isNull() || index >= unsigned(m_paramCount))
        return RkParamKeyframe();
    RkParamKeyframeList& list = m_keyframes[int(index)];
    const bool value = hasValue(keyframe);

    if (!m_animated || m_keyframeTypes[int(index)] == ParamDescr::KeyframeNone) {
        // The default can be replaced but not removed, so a null value changes nothing here.
        if (!value || (!list.empty() && list.front().getValue() == keyframe.getValue()))
            return RkParamKeyframe();
        RkParamKeyframe token = list.empty() ? RkParamKeyframe(-1, QVariant()) : list.front();
        if (!list.empty())
            list.pop_front();
        keyframe.setFrame(-1);
        list.push_front(keyframe);
        return token;
    }

    const qint64 frame = keyframe.getFrame();
    // Only the default keyframe may stand at or before frame -1; anything earlier would take its place.
    if (frame < -1)
        return RkParamKeyframe();

    auto at = list.begin();
    while (at != list.end() && at->getFrame() < frame)
        ++at;

    if (at == list.end()) {
        // A removal request after the last keyframe has nothing to remove.
        if (!value)
            return RkParamKeyframe();
        // getKeyframe() holds the last value anyway, so a repeat adds nothing; the size test still
        // lets a first animation keyframe equal the default.
        if (list.size() > 1 && list.back().getValue() == keyframe.getValue())
            return RkParamKeyframe();
        list.push_back(keyframe);
        // Passed back in, this null value erases the keyframe at the frame, and that call returns
        // the erased one for redo.
        return RkParamKeyframe(frame, QVariant());
    }

    if (at->getFrame() == frame) {
        const bool stored = hasValue(*at);
        if ((value && stored && at->getValue() == keyframe.getValue()) || (!value && !stored))
            return RkParamKeyframe();
        RkParamKeyframe token = *at;
        if (!value) {
            if (at == list.begin())
                return RkParamKeyframe();
            list.erase(at);
        } else {
            *at = keyframe;
        }
        return token;
    }

    if (!value)
        return RkParamKeyframe();
    // The iterator stands on the first later keyframe, so inserting before it keeps the order: 15
    // goes between 10 and 20.
    list.insert(at, keyframe);
    return RkParamKeyframe(frame, QVariant());
}

void RkKernelObjectData::setAnimation(unsigned index, RkParamKeyframeList& keyframes)
{
    if (index >= unsigned(m_paramCount))
        return;
    RkParamKeyframeList& list = m_keyframes[int(index)];
    RkParamKeyframeList previous;
    // The default stays in front; an empty list has no element for std::next to step over.
    if (!list.empty())
        previous.splice(previous.end(), list, std::next(list.begin()), list.end());
    // Nothing is sorted here, so the caller's list must already ascend by frame.
    list.splice(list.end(), keyframes);
    keyframes.swap(previous);
}

bool RkKernelObjectData::updateAnimation(unsigned index, RkParamKeyframeList& keyframes)
{
    if (index >= unsigned(m_paramCount))
        return false;
    RkParamKeyframeList& list = m_keyframes[int(index)];
    auto at = list.begin();
    if (at != list.end())
        ++at;

    // Both lists are walked once and the position never moves back, so an incoming keyframe out of
    // order would land in the wrong place.
    for (RkParamKeyframe& keyframe : keyframes) {
        const qint64 frame = keyframe.getFrame();
        while (at != list.end() && at->getFrame() < frame)
            ++at;
        if (at == list.end()) {
            list.push_back(keyframe);
            continue;
        }
        // Starting from 10 and 20, merging a changed 20 and a new 30 swaps the 20 and appends the
        // 30; merging the same list again swaps the old 20 back and erases the 30, now equal.
        if (*at == keyframe) {
            at = list.erase(at);
        } else if (at->getFrame() == frame) {
            std::swap(*at, keyframe);
            ++at;
        } else {
            at = list.insert(at, keyframe);
        }
    }
    return true;
}

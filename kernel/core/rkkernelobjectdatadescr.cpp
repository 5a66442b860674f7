/*
 * Maps lower-case parameter names to slot index, value type and keyframe type, and uses that map
 * to read and write keyframe vectors by name. The descriptions come first: acceptsValue() refuses
 * every value until as many parameters are described as there are slots. Vectors from
 * createKeyframeVector() carry the type and size that getValue() and the setters check. Failed
 * lookups return references to empty members, which live only as long as the descriptor.
 */
#include "rkkernelobjectdatadescr.h"

#include "rkkernelobjectdata.h"

RkKernelObjectDataDescr::RkKernelObjectDataDescr(int type, int paramCount)
    : m_type(type), m_paramCount(paramCount)
{
}

bool RkKernelObjectDataDescr::addDefaultParamsDescr()
{
    // The chain stops at the first refusal, but parameters added before it stay described.
    return addParamDescr(0, QStringLiteral("vis"), QMetaType::Bool, ParamDescr::KeyframeNone)
        && addParamDescr(1, QStringLiteral("col"), QMetaType::QColor, ParamDescr::KeyframeNone)
        && addParamDescr(2, QStringLiteral("dispv"), QMetaType::QString, ParamDescr::KeyframeNone)
        && addParamDescr(3, QStringLiteral("pos"), QMetaType::QPoint, ParamDescr::KeyframeLinear)
        && addParamDescr(4, QStringLiteral("hid"), QMetaType::Bool, ParamDescr::KeyframeNone);
}

bool RkKernelObjectDataDescr::addParamDescr(unsigned index, const QString& name, QMetaType::Type type,
                                            ParamDescr::KeyframeType keyframeType)
{
    const QString key = name.toLower();
    if (m_params.contains(key))
        return false;
    // The map is keyed by name, so a clash of indexes shows up only in a full scan.
    for (const ParamDescr& descr : m_params) {
        if (descr.index == index)
            return false;
    }
    ParamDescr descr;
    descr.type = type;
    descr.keyframeType = keyframeType;
    descr.index = index;
    m_params.insert(key, descr);
    return true;
}

RkParamKeyframeVector RkKernelObjectDataDescr::createKeyframeVector() const
{
    return RkParamKeyframeVector(m_type, m_paramCount);
}

QVector<ParamDescr::KeyframeType> RkKernelObjectDataDescr::getKeyframeTypes() const
{
    // A negative count would be an invalid vector size, so it is treated as zero.
    QVector<ParamDescr::KeyframeType> types(qMax(m_paramCount, 0), ParamDescr::KeyframeNone);
    for (const ParamDescr& descr : m_params) {
        if (descr.index < unsigned(types.size()))
            types[int(descr.index)] = descr.keyframeType;
    }
    return types;
}

const ParamDescr* RkKernelObjectDataDescr::findParam(const QString& name) const
{
    const auto it = m_params.constFind(name.toLower());
    // The pointer leads into the map and must not be kept across a later addParamDescr().
    return it == m_params.constEnd() ? nullptr : &it.value();
}

bool RkKernelObjectDataDescr::getParamDescr(const QString& name, ParamDescr& descr) const
{
    const ParamDescr* found = findParam(name);
    if (found)
        descr = *found;
    return found != nullptr;
}

const QString& RkKernelObjectDataDescr::getParamName(int index) const
{
    for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it) {
        // The sign is tested before the cast, because -1 would turn into a huge unsigned index.
        if (index >= 0 && it.value().index == unsigned(index))
            return it.key();
    }
    return m_emptyName;
}

int RkKernelObjectDataDescr::getParamIndex(const QString& name) const
{
    const auto it = m_params.constFind(name);
    return it == m_params.constEnd() ? -1 : int(it.value().index);
}

const QVariant& RkKernelObjectDataDescr::getValue(const RkParamKeyframeVector& values, const QString& name) const
{
    const ParamDescr* descr = findParam(name);
    // The bounds test stands before the slot access, since addParamDescr() takes indexes beyond
    // the parameter count.
    if (!descr || values.getType() != m_type || values.getSize() != m_paramCount
        || descr->index >= unsigned(values.getSize()) || values[descr->index].isNull())
        return m_nullValue;
    return values[descr->index].getValue();
}

bool RkKernelObjectDataDescr::acceptsValue(const RkParamKeyframeVector& values, const ParamDescr* descr,
                                           const QVariant& value) const
{
    if (m_params.size() != m_paramCount || !descr)
        return false;
    // A vector of another object type or size would put the value into a foreign slot.
    if (values.getType() != m_type || values.getSize() != m_paramCount || descr->index >= unsigned(m_paramCount))
        return false;
    // No conversion is tried, so an int is refused where a double is described. For custom types
    // type() reports just UserType, and userType() gives the real id.
    return int(value.type()) == int(descr->type) || value.userType() == int(descr->type);
}

bool RkKernelObjectDataDescr::setValue(RkParamKeyframeVector& values, const QString& name,
                                       const QVariant& value) const
{
    const ParamDescr* descr = findParam(name);
    if (!acceptsValue(values, descr, value))
        return false;
    // Frame -1 addresses the default keyframe, so update() on an animated object leaves its other
    // keyframes as they are.
    values[descr->index] = RkParamKeyframe(-1, value);
    return true;
}

bool RkKernelObjectDataDescr::setKeyframe(RkParamKeyframeVector& values, const QString& name, qint64 frame,
                                          const QVariant& value) const
{
    const ParamDescr* descr = findParam(name);
    if (!acceptsValue(values, descr, value))
        return false;
    // Such a parameter has just its default, so a request for frame 50 is stored at -1.
    if (descr->keyframeType == ParamDescr::KeyframeNone)
        frame = -1;
    values[descr->index] = RkParamKeyframe(frame, value);
    return true;
}

const RkParamKeyframeList& RkKernelObjectDataDescr::getAnimation(const RkKernelObjectData* object,
                                                                 const QString& name) const
{
    const ParamDescr* descr = findParam(name);
    if (!object || !descr)
        return m_emptyList;
    // This list belongs to the object, not the descriptor, and starts with the default keyframe.
    return object->getAnimationKeyframes(int(descr->index));
}

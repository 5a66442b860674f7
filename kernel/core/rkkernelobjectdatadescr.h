#pragma once

#include "nucleon_export.h"
#include "paramdescr.h"
#include "rkparamkeyframe.h"
#include "rkparamkeyframevector.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

class QDomDocument;
class QDomElement;
class QProgressDialog;
class RkKernelObjectData;

// Describes the parameters of one kernel object type and writes and reads its objects as XML.
// Parameter names are kept in lower case.
class NUCLEON_EXPORT RkKernelObjectDataDescr
{
public:
    RkKernelObjectDataDescr(int type, int paramCount);
    RkKernelObjectDataDescr(const RkKernelObjectDataDescr& other) = default;
    RkKernelObjectDataDescr(RkKernelObjectDataDescr&& other) = default;
    RkKernelObjectDataDescr& operator=(const RkKernelObjectDataDescr& other) = default;
    RkKernelObjectDataDescr& operator=(RkKernelObjectDataDescr&& other) = default;

    // "vis", "col", "dispv", "pos" and "hid" at indexes 0 to 4; false as soon as one is refused.
    bool addDefaultParamsDescr();
    // False when the index or the lower-case name is already described.
    bool addParamDescr(unsigned index, const QString& name, QMetaType::Type type,
                       ParamDescr::KeyframeType keyframeType);

    RkParamKeyframeVector createKeyframeVector() const;
    // One entry per slot, 2 (not animated) where no parameter is described.
    QVector<ParamDescr::KeyframeType> getKeyframeTypes() const;
    bool getParamDescr(const QString& name, ParamDescr& descr) const;
    const QString& getParamName(int index) const;
    // The name is looked up as given, so only the lower-case spelling is found.
    int getParamIndex(const QString& name) const;
    int getParamCount() const { return m_paramCount; }
    int getType() const { return m_type; }

    const QVariant& getValue(const RkParamKeyframeVector& values, const QString& name) const;
    bool setValue(RkParamKeyframeVector& values, const QString& name, const QVariant& value) const;
    bool setKeyframe(RkParamKeyframeVector& values, const QString& name, qint64 frame,
                     const QVariant& value) const;
    const RkParamKeyframeList& getAnimation(const RkKernelObjectData* object, const QString& name) const;

    // Fills an object element: "index" and "anim" attributes, one child per parameter in name
    // order, one "KF" per keyframe. Objects of another type are not written.
    void createXMLFromObjectData(int index, RkKernelObjectData* object, QDomDocument& document,
                                 QDomElement& objectElement, QProgressDialog* progress) const;
    // A new object the caller owns, read from an element written as above.
    RkKernelObjectData* createObjectDataFromXML(const QDomElement& objectElement, int& index,
                                                QProgressDialog* progress) const;

private:
    const ParamDescr* findParam(const QString& name) const;
    bool acceptsValue(const RkParamKeyframeVector& values, const ParamDescr* descr,
                      const QVariant& value) const;

    int m_type;
    int m_paramCount;
    QVariant m_nullValue;
    QString m_emptyName;
    RkParamKeyframeList m_emptyList;
    QMap<QString, ParamDescr> m_params;
};

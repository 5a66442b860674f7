/*
 * Picks the SDK setter from the QVariant's runtime type and reports separately whether a setter
 * was called and what it answered. Written means only that the call was made, so a caller must
 * also look at result to know whether the SDK accepted the value. detail is filled only when
 * result is not 0 and otherwise keeps what the caller had in it.
 */
#include "sdkvaluewrite.h"

#include "vexcamcalls.h"

#include <vector>

SdkValueWrite writeSdkValue(Vexcam_Handle handle, uint32_t id, const QVariant& value, int& result, QString& detail)
{
    result = 0;
    const int type = value.userType();
    if (type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::UInt) {
        result = vexcam().setIntParameter(handle, id, value.toInt());
        if (result != 0)
            detail = QStringLiteral("Vexcam_SetIntParameter param %1 with value %2").arg(id).arg(value.toInt());
        return SdkValueWrite::Written;
    }
    if (type == QMetaType::Double) {
        result = vexcam().setDoubleParameter(handle, id, value.toDouble());
        if (result != 0)
            detail = QStringLiteral("Vexcam_SetDoubleParameter param %1 with value %2").arg(id).arg(value.toDouble(), 0, 'g');
        return SdkValueWrite::Written;
    }
    if (type != QMetaType::QVariantList)
        return SdkValueWrite::Nothing;
    const QVariantList list = value.toList();
    if (list.isEmpty())
        return SdkValueWrite::EmptyList;
    // The first element decides for the whole list and the others are converted to its type: a
    // double 1.5 followed by an int 2 goes out as the doubles 1.5 and 2.0. A list that starts with
    // another type, a bool included, writes nothing.
    const int first = list.first().userType();
    if (first == QMetaType::Int) {
        std::vector<int32_t> ints;
        ints.reserve(size_t(list.size()));
        for (const QVariant& v : list)
            ints.push_back(v.toInt());
        result = vexcam().setIntParameterArray(handle, id, ints.data(), int32_t(ints.size()));
        if (result != 0) {
            detail = QStringLiteral("Vexcam_SetIntParameterArray param:%1 values:").arg(id);
            for (int32_t v : ints)
                detail += QStringLiteral(" %1,").arg(v);
        }
        return SdkValueWrite::Written;
    }
    if (first == QMetaType::Double) {
        std::vector<double> doubles;
        doubles.reserve(size_t(list.size()));
        for (const QVariant& v : list)
            doubles.push_back(v.toDouble());
        result = vexcam().setDoubleParameterArray(handle, id, doubles.data(), int32_t(doubles.size()));
        if (result != 0) {
            detail = QStringLiteral("Vexcam_SetDoubleParameterArray param:%1 values:").arg(id);
            for (double v : doubles)
                detail += QStringLiteral(" %1,").arg(v, 0, 'g');
        }
        return SdkValueWrite::Written;
    }
    return SdkValueWrite::Nothing;
}

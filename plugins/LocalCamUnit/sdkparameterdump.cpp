/*
 * Reads a fixed table of named SDK parameters and turns the readable ones into a JSON document.
 * toJson walks the table and calls readValue for each id, which picks the camera or the image
 * handle, asks the SDK for type and count, and wraps the values in a MyVariant. toJsonValue then
 * maps that variant's kind to a JSON form. Nothing is cached, so each call queries the SDK again
 * through the handles given to the constructor.
 */
#include "sdkparameterdump.h"

#include "vexcamcalls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

// Values per parameter beyond this are not believed.
constexpr int32_t kMaxValues = 1024;

[[noreturn]] void typeError()
{
    throw std::runtime_error("type error in MyVariant!!");
}

} // namespace

const std::vector<int>& MyVariant::intList() const
{
    // The kind is checked first because the list member exists, empty, in variants of other kinds
    // too; returning it would pass off a mismatch as an empty list.
    if (m_kind != IntList)
        typeError();
    return m_ints;
}

const std::vector<double>& MyVariant::doubleList() const
{
    if (m_kind != DoubleList)
        typeError();
    return m_doubles;
}

QJsonValue MyVariant::toJsonValue() const
{
    switch (m_kind) {
    case Int:
        return QString::number(m_int);
    case Double:
        return m_double;
    case IntList: {
        QJsonArray array;
        for (int v : m_ints)
            array.append(QString::number(v));
        return array;
    }
    case DoubleList: {
        QJsonArray array;
        for (double v : m_doubles)
            array.append(v);
        return array;
    }
    default:
        return QJsonValue();
    }
}

const QMap<QString, uint32_t>& SdkParameterDump::sdkParameterNames()
{
    // Built once, on the first call. QMap sorts by key, so the order of the entries here has no
    // effect on the order of the output.
    static const QMap<QString, uint32_t> theNames = {
        {QStringLiteral("ImageMode"), 0x20000100},
        {QStringLiteral("ImageType"), 0x20000222},
        {QStringLiteral("OutputFormat"), 0x20000200},
        {QStringLiteral("ExpTime"), 0x20000000},
        {QStringLiteral("Gain"), 0x30000001},
        {QStringLiteral("WhiteBalance"), 0x30000201},
        {QStringLiteral("WhiteBalanceUpdateMode"), 0x20000203},
        {QStringLiteral("WhiteBalanceMode"), 0x20000202},
        {QStringLiteral("Gamma"), 0x30000205},
        {QStringLiteral("Contrast"), 0x30000206},
        {QStringLiteral("Sharpness"), 0x30000207},
        {QStringLiteral("Hdr"), 0x10000208},
        {QStringLiteral("HdrWeight"), 0x30000209},
        {QStringLiteral("HdrColorGamma"), 0x3000020A},
        {QStringLiteral("HdrSmoothFieldSize"), 0x2000020B},
        {QStringLiteral("UserColorMatrix"), 0x3000020F},
        {QStringLiteral("ColorMatrixMode"), 0x2000020E},
        {QStringLiteral("ProcessingIllumination"), 0x20000210},
        {QStringLiteral("ColorBalance"), 0x30000211},
        {QStringLiteral("ColorBalanceKeepBrightness"), 0x10000212},
        {QStringLiteral("Saturation"), 0x30000213},
        {QStringLiteral("BlackBalance"), 0x30000214},
        {QStringLiteral("NoiseFilter"), 0x20000218},
        {QStringLiteral("NoiseFilterLevel"), 0x20000216},
        {QStringLiteral("NoiseFilterQuality"), 0x20000217},
        {QStringLiteral("ColorSpace"), 0x2000021A},
        {QStringLiteral("ColorSkew"), 0x3000021B},
        {QStringLiteral("BlackOffset"), 0x20000219},
        {QStringLiteral("WhiteshadingEnable"), 0x10000220},
        {QStringLiteral("BlackshadingEnable"), 0x10000221},
        {QStringLiteral("ModeScan"), 0x20000109},
        {QStringLiteral("ImageModeSize"), 0x20000103},
    };
    return theNames;
}

SdkParameterDump::SdkParameterDump(Vexcam_CameraHandle camera, Vexcam_ImageHandle image)
    : m_camera(camera), m_image(image)
{
}

MyVariant SdkParameterDump::readValue(uint32_t id, bool& ok) const
{
    // Stays false on each early return below; it turns true just after a read has succeeded.
    ok = false;
    Vexcam_Handle handle = m_camera;
    // A result of 0 means the parameter is present. The image is chosen only when the camera lacks
    // the parameter and the image has it; if neither does, the camera handle stays and the calls
    // below decide the outcome.
    if (vexcam().hasParameter(m_camera, id) != 0 && m_image && vexcam().hasParameter(m_image, id) == 0)
        handle = m_image;
    int32_t type = 0;
    int32_t access = 0;
    int32_t count = 0;
    int32_t kind = 0;
    // The count is bounded before it sizes a vector: 0, negative numbers and 1025 are rejected, 1
    // to 1024 pass.
    if (vexcam().getParameterSpec(handle, id, &type, &access, &count, &kind, nullptr, nullptr) < 0 || type <= 0 ||
        count <= 0 || count > kMaxValues)
        return MyVariant();
    if (type == 1 || type == 2) {
        std::vector<int32_t> values(size_t(count), 0);
        if (vexcam().getIntParameter(handle, id, values.data(), count, 0) != 0)
            return MyVariant();
        ok = true;
        // A single value is stored as a scalar, so it appears in the JSON as "5" and not as ["5"].
        if (count == 1)
            return MyVariant(int(values[0]));
        return MyVariant(std::vector<int>(values.begin(), values.end()));
    }
    if (type == 3) {
        std::vector<double> values(size_t(count), 0.0);
        if (vexcam().getDoubleParameter(handle, id, values.data(), count, 0) != 0)
            return MyVariant();
        ok = true;
        if (count == 1)
            return MyVariant(values[0]);
        return MyVariant(std::move(values));
    }
    return MyVariant();
}

QByteArray SdkParameterDump::toJson() const
{
    QJsonObject parameters;
    const QMap<QString, uint32_t>& names = sdkParameterNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        bool ok = false;
        const MyVariant value = readValue(it.value(), ok);
        // A failed read drops the name altogether, so a null never stands for an unreadable
        // parameter.
        if (ok)
            parameters.insert(it.key(), value.toJsonValue());
    }
    QJsonObject root;
    root.insert(QStringLiteral("parameters"), parameters);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

#pragma once

#include "Vexcam.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <vector>

// A value read from the SDK: none, an int, a double, or a list of either.
class MyVariant
{
public:
    enum Kind { None, Int, Double, IntList, DoubleList };

    MyVariant() = default;
    explicit MyVariant(int value) : m_kind(Int), m_int(value) {}
    explicit MyVariant(double value) : m_kind(Double), m_double(value) {}
    explicit MyVariant(std::vector<int>&& values) : m_kind(IntList), m_ints(std::move(values)) {}
    explicit MyVariant(std::vector<double>&& values) : m_kind(DoubleList), m_doubles(std::move(values)) {}

    Kind kind() const { return m_kind; }
    int toInt() const { return m_int; }
    double toDouble() const { return m_double; }
    // Throw std::runtime_error("type error in MyVariant!!") for another kind.
    const std::vector<int>& intList() const;
    const std::vector<double>& doubleList() const;
    // Ints become strings of their decimal number, doubles numbers, lists arrays, none null.
    QJsonValue toJsonValue() const;

private:
    Kind m_kind = None;
    int m_int = 0;
    double m_double = 0.0;
    std::vector<int> m_ints;
    std::vector<double> m_doubles;
};

// The SDK parameters of a snapshot as JSON: read from the camera, or from the result image
// when only the image has the parameter.
class SdkParameterDump
{
public:
    SdkParameterDump(Vexcam_CameraHandle camera, Vexcam_ImageHandle image);

    MyVariant readValue(uint32_t id, bool& ok) const;
    // {"parameters": {name: value, ...}} in name order, indented; unreadable names left out.
    QByteArray toJson() const;

    // Name -> SDK parameter, ordered by name.
    static const QMap<QString, uint32_t>& sdkParameterNames();

private:
    Vexcam_CameraHandle m_camera;
    Vexcam_ImageHandle m_image;
};

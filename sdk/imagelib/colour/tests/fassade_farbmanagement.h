#pragma once

// A colour-management facade from its factory, deleted through the virtual destructor.

#include "colour/quirmfarbmanagementinterface1.h"

#include <memory>

struct Farbmanagement
{
    std::unique_ptr<QuirmFarbmanagementInterface> basis{ErzeugeQuirmFarbmanagementInterface1()};
    QuirmFarbmanagementInterface1& f = static_cast<QuirmFarbmanagementInterface1&>(*basis);
};

struct FarbmanagementEinblick
{
    static const Sensor_RGBVektor& Rauschen(const QuirmFarbmanagementInterface1& f) { return f.rauschen_; }
    static Sensor_RGBVektor& RauschenSetzen(QuirmFarbmanagementInterface1& f) { return f.rauschen_; }
    static QuirmFarbtransformationsInterface1& Transformation(QuirmFarbmanagementInterface1& f, int i)
    {
        return f.transformationen_[i];
    }
};

inline double AnteilX(const CIE_XYZ& c)
{
    return c.X / (c.X + c.Y + c.Z);
}

inline double AnteilY(const CIE_XYZ& c)
{
    return c.Y / (c.X + c.Y + c.Z);
}

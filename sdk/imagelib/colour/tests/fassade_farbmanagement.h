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

// Camera sensitivities = a (3 x 3, row by row) times the facade's observer curves.
inline void SetzeLineareKamera(QuirmFarbmanagementInterface1& f, const double* a)
{
    CIE_XYZVektor beobachter(0);
    int start, end, schritt;
    f.HoleXYZSpektrum(&beobachter, &start, &end, &schritt);
    Sensor_RGBVektor kamera(0);
    for (int i = 0; i < beobachter.count; ++i) {
        const FarbTripel& o = beobachter[i];
        kamera.Add(a[0] * o.x + a[1] * o.y + a[2] * o.z, a[3] * o.x + a[4] * o.y + a[5] * o.z,
                   a[6] * o.x + a[7] * o.y + a[8] * o.z);
    }
    f.SetzeRGBSpektrum(&kamera, start, end, schritt);
}

inline double AnteilX(const CIE_XYZ& c)
{
    return c.X / (c.X + c.Y + c.Z);
}

inline double AnteilY(const CIE_XYZ& c)
{
    return c.Y / (c.X + c.Y + c.Z);
}

#pragma once

// A colour-management facade from its factory, deleted through the virtual destructor.

#include "colour/quirmfarbmanagementinterface1.h"

#include <memory>

struct Farbmanagement
{
    std::unique_ptr<QuirmFarbmanagementInterface> basis{ErzeugeQuirmFarbmanagementInterface1()};
    QuirmFarbmanagementInterface1& f = static_cast<QuirmFarbmanagementInterface1&>(*basis);
};

inline double AnteilX(const CIE_XYZ& c)
{
    return c.X / (c.X + c.Y + c.Z);
}

inline double AnteilY(const CIE_XYZ& c)
{
    return c.Y / (c.X + c.Y + c.Z);
}

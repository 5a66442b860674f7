/*
 * Adds only a constructor to FarbTripelVektor, passing n through unchanged.
 */
#pragma once

#include "farbtripelvektor.h"

class Sensor_RGBVektor : public FarbTripelVektor
{
public:
    explicit Sensor_RGBVektor(std::int32_t n) : FarbTripelVektor(n) {}
};

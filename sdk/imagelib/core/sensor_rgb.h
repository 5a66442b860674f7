#pragma once

// R, G, B as the sensor measured them.
class Sensor_RGB
{
public:
    Sensor_RGB() = default;
    Sensor_RGB(const Sensor_RGB&) = default;
    Sensor_RGB& operator=(const Sensor_RGB&) = default;
    virtual ~Sensor_RGB() = default;

    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
};

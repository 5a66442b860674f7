#pragma once

#include "rkaccessorydriver.h"
#include "simcamconfig.h"

// Parameters 201 to 203 of every simulated accessory.
void describeSimAccessory(RkAccessoryDriver& driver, int kind, const QString& name);

// The scripted XY stage "Simulated XY Stage": parameter 204 is the position [x, y] within the
// script's range, 205 the speed pair, 206 the acceleration and 207 the backlash. A new position is
// reported at once, as a position and a finished move. The dynamic properties "stopCount" and
// "optMods" (a list of four-number lists) record stop and setOptMod for the tests.
class SimXYDriver : public RkXYDriver
{
    Q_OBJECT

public:
    explicit SimXYDriver(const SimScript& script);

    bool activate(bool on) override;
    bool isAvailable() override;
    RkAppStatus setParamValue(int id, const QVariant& value) override;
    bool stop() override;
    void setOptMod(double a, double b, double c, double d) override;

protected:
    void customEvent(QEvent* event) override;

private:
    bool m_present;
};

// The scripted illumination "Simulated Light": parameter 214 is its intensity in percent.
class SimLightDriver : public RkLightDriver
{
    Q_OBJECT

public:
    explicit SimLightDriver(const SimScript& script);

    bool activate(bool on) override;
    bool isAvailable() override;

private:
    bool m_present;
};

#pragma once

#include "rkaccessorydriver.h"
#include "simcamconfig.h"

// The scripted Z drive "Simulated Z Driver": parameter 209 is the position within the script's
// range, 210 its speed; a new position is reported at once, as a position and a finished move.
class SimZDriver : public RkZDriver
{
    Q_OBJECT

public:
    explicit SimZDriver(const SimScript& script);

    bool activate(bool on) override;
    bool isAvailable() override;
    RkAppStatus setParamValue(int id, const QVariant& value) override;
    bool stopMove() override;

protected:
    void customEvent(QEvent* event) override;

private:
    bool m_present;
};

/*
 * Offers one simulated camera driver and those accessory drivers that the simulation script
 * enables. The script is loaded anew in each call that needs it, so the listing and a later
 * creation each judge by the script as it is then. The names listed are also the keys for
 * creation.
 */
#include "simcamplugin.h"

#include "simcamconfig.h"
#include "simaccessories.h"
#include "simcamdevice.h"
#include "simzdriver.h"

namespace {
const QString kDriverName = QStringLiteral("Simulated Photo Device Driver");
const QString kZDriverName = QStringLiteral("Simulated Z Driver");
const QString kXYDriverName = QStringLiteral("Simulated XY Driver");
const QString kLightDriverName = QStringLiteral("Simulated Light Driver");
} // namespace

QStringList SimCamDriverPlugin::getPhotoDeviceDriverNames()
{
    return {kDriverName};
}

QStringList SimCamDriverPlugin::getAccessoryDriverNames()
{
    const SimScript script = loadSimScript();
    QStringList names;
    if (script.xyStage)
        names << kXYDriverName;
    if (script.zDrive)
        names << kZDriverName;
    if (script.light)
        names << kLightDriverName;
    return names;
}

// The name is ignored because there is just one camera driver.
bool SimCamDriverPlugin::createPhotoDeviceDriver(const QString&, RkPhotoDeviceDriver** out)
{
    if (!out)
        return false;
    *out = new SimCamDevice(loadSimScript());
    return true;
}

// Name and script switch must both match. Otherwise *out is null and the result is false.
bool SimCamDriverPlugin::createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus&)
{
    if (!out)
        return false;
    *out = nullptr;
    const SimScript script = loadSimScript();
    if (name == kZDriverName && script.zDrive)
        *out = new SimZDriver(script);
    else if (name == kXYDriverName && script.xyStage)
        *out = new SimXYDriver(script);
    else if (name == kLightDriverName && script.light)
        *out = new SimLightDriver(script);
    return *out != nullptr;
}

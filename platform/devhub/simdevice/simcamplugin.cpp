#include "simcamplugin.h"

#include "simcamconfig.h"
#include "simcamdevice.h"
#include "simzdriver.h"

namespace {
const QString kDriverName = QStringLiteral("Simulated Photo Device Driver");
const QString kZDriverName = QStringLiteral("Simulated Z Driver");
} // namespace

QStringList SimCamDriverPlugin::getPhotoDeviceDriverNames()
{
    return {kDriverName};
}

QStringList SimCamDriverPlugin::getAccessoryDriverNames()
{
    return loadSimScript().zDrive ? QStringList{kZDriverName} : QStringList();
}

bool SimCamDriverPlugin::createPhotoDeviceDriver(const QString&, RkPhotoDeviceDriver** out)
{
    if (!out)
        return false;
    *out = new SimCamDevice(loadSimScript());
    return true;
}

bool SimCamDriverPlugin::createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus&)
{
    if (!out)
        return false;
    *out = nullptr;
    if (name != kZDriverName)
        return false;
    const SimScript script = loadSimScript();
    if (!script.zDrive)
        return false;
    *out = new SimZDriver(script);
    return true;
}

// The remote camera's panels: the camera panels' sources built in their remote form.
#include "mvguilumidorcolor.h"
#include "mvguilumidoreffect.h"
#include "mvguilumidorexposure.h"
#include "rkremotecamdevice.h"

QObject* RkRemoteCamDevice::createExposureGui()
{
    if (!myExposureGui)
        myExposureGui = new MvGuiLumidorExposure(this);
    return myExposureGui.data();
}

QObject* RkRemoteCamDevice::createColorGui()
{
    if (!myColorGui)
        myColorGui = new MvGuiLumidorColor(this);
    return myColorGui.data();
}

QObject* RkRemoteCamDevice::createEffectGui()
{
    if (!myEffectGui)
        myEffectGui = new MvGuiLumidorEffect(this);
    return myEffectGui.data();
}

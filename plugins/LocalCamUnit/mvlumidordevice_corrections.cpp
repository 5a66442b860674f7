/*
 * Holds the setters that setCameraParam and the exposure preparation call for camera corrections.
 * The limit for automatic exposure is written to the SDK; the other setters return one shared
 * error, whatever their arguments.
 */
#include "mvlumidordevice.h"

// Takes microseconds, unlike the Exp parameter, which is in milliseconds: prepareSnapshot passes
// 150000 for 150 ms. The SDK lock is not requested.
RkAppStatus MvLumidorDevice::setAutoExposureMaxExp(int maxExposureUs)
{
    return writeSdkParameter(m_cameraHandle, ParameterIdExposureControlExposureLimits, maxExposureUs,
                             QStringLiteral("MvLumidorDevice::setAutoExposureMaxExp"), false);
}

// The remaining corrections come with a later step; until then they refuse, so setCameraParam
// stores nothing for them.
RkAppStatus MvLumidorDevice::notAvailable(const char* source)
{
    // The status is only returned, not logged here, and source carries the name of the refusing
    // setter so that a caller can tell which one it was.
    return RkAppStatus(RkAppStatus::Error, -1, "Not available", source);
}

RkAppStatus MvLumidorDevice::setAutoExposure(int, bool)
{
    return notAvailable("MvLumidorDevice::setAutoExposure");
}

RkAppStatus MvLumidorDevice::setAutoExpTarget(int, double)
{
    return notAvailable("MvLumidorDevice::setAutoExpTarget");
}

RkAppStatus MvLumidorDevice::setOrientation(int, int, bool)
{
    return notAvailable("MvLumidorDevice::setOrientation");
}

RkAppStatus MvLumidorDevice::setGrayscaleMode(int, bool)
{
    return notAvailable("MvLumidorDevice::setGrayscaleMode");
}

RkAppStatus MvLumidorDevice::setHighDynamicRange(int)
{
    return notAvailable("MvLumidorDevice::setHighDynamicRange");
}

RkAppStatus MvLumidorDevice::setNoiseReduction(int)
{
    return notAvailable("MvLumidorDevice::setNoiseReduction");
}

RkAppStatus MvLumidorDevice::setRGBGain(const QList<QVariant>&)
{
    return notAvailable("MvLumidorDevice::setRGBGain");
}

RkAppStatus MvLumidorDevice::setRGBCorrection(const QList<QVariant>&)
{
    return notAvailable("MvLumidorDevice::setRGBCorrection");
}

RkAppStatus MvLumidorDevice::setWBRoi(const QRect&, bool)
{
    return notAvailable("MvLumidorDevice::setWBRoi");
}

RkAppStatus MvLumidorDevice::setWhitePointRoi(const QRect&)
{
    return notAvailable("MvLumidorDevice::setWhitePointRoi");
}

RkAppStatus MvLumidorDevice::setBlackPointRoi(const QRect&)
{
    return notAvailable("MvLumidorDevice::setBlackPointRoi");
}

RkAppStatus MvLumidorDevice::activateShading(bool)
{
    return notAvailable("MvLumidorDevice::activateShading");
}

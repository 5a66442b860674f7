// Shading calibration jobs and the shading files of a camera.
#include "mvlumidordevice.h"

// All three codes start at 0, the value that the SDK calls of this driver report for success.
struct MvLumidorDevice::ShadingJobEnd
{
    int status = 0;
    int result = 0;
    int requestResult = 0;
};

// Returns false for any device and any kind of calibration.
bool MvLumidorDevice::calibrateShading(int, RkPhotoDevice::DeviceShadingCalibration)
{
    return false;
}
bool MvLumidorDevice::doBlackShadingCalibration(int) { return false; }
bool MvLumidorDevice::doWhiteShadingCalibration(int) { return false; }
// Returns true, unlike the other bool methods around it, so callers cannot treat the whole group
// alike.
bool MvLumidorDevice::doAutoShadingCalibration(int, bool) { return true; }
bool MvLumidorDevice::finishShadingCalibration(int, int, bool) { return false; }
bool MvLumidorDevice::loadAndApplyBlackShading() { return false; }
bool MvLumidorDevice::loadAndApplyWhiteShading() { return false; }
bool MvLumidorDevice::storeBlackShadingData(const char*, int, int) { return false; }
bool MvLumidorDevice::storeWhiteShadingData(const char*, int) { return false; }
void MvLumidorDevice::finishShadingWorker(bool) {}

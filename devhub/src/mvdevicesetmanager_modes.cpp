// The device-set manager: resolution modes, aspect ratios and colour modes of the active camera.
#include "mvdevicesetmanager.h"

#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <cmath>

namespace {

// Width / height of the ratios 0 to 4.
constexpr double kRatios[] = {4.0 / 3.0, 16.0 / 9.0, 16.0 / 10.0, 3.0 / 2.0, 1.0};
constexpr int kRatioCount = int(sizeof(kRatios) / sizeof(kRatios[0]));

// The tolerance is relative: 1360 x 1024 gives 1.328, which is 0.4 percent off 4:3 and matches.
// The entries of kRatios lie at least 6 percent apart, so a size matches one ratio at most. The
// index is used unchecked and must stay below kRatioCount.
bool matchesRatio(const QSize& size, int ratio)
{
    if (size.height() <= 0)
        return false;
    const double aspect = double(size.width()) / double(size.height());
    return std::fabs(aspect / kRatios[ratio] - 1.0) <= 0.02;
}

// The map sorts by name, so the camera's own order of choices is lost, and of two choices with the
// same name the later value stays.
QMap<QString, int> choicesOf(RkPhotoDevice* camera, int id)
{
    QMap<QString, int> modes;
    if (!camera)
        return modes;
    for (const auto& choice : camera->getParamRange(id))
        modes.insert(choice.first, choice.second.toInt());
    return modes;
}

} // namespace

QList<QPair<QSize, int>> MvDeviceSetManager::getResolutionSizes(int kind) const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    return camera ? camera->getDriver()->getResolutionSizes(camera->getDeviceIndex(), kind)
                  : QList<QPair<QSize, int>>();
}

QList<QPair<QString, int>> MvDeviceSetManager::getResolutionTypes(int kind) const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    return camera ? camera->getDriver()->getResolutionTypes(camera->getDeviceIndex(), kind)
                  : QList<QPair<QString, int>>();
}

// Entries come grouped by ratio index, not by mode. A 1920 x 1080 mode is listed under 1 and again
// under RatioAll; a 1280 x 1024 mode (1.25) fits no ratio and is listed under RatioAll only.
// Without a camera the list is empty.
QList<QPair<int, int>> MvDeviceSetManager::getRatioToModeList(int kind) const
{
    const QList<QPair<QSize, int>> modes = getResolutionSizes(kind);
    QList<QPair<int, int>> list;
    for (int ratio = 0; ratio < kRatioCount; ++ratio) {
        for (const auto& mode : modes) {
            if (matchesRatio(mode.first, ratio))
                list.append({ratio, mode.second});
        }
    }
    for (const auto& mode : modes)
        list.append({RatioAll, mode.second});
    return list;
}

QMap<QString, int> MvDeviceSetManager::getColorMatrixModes() const
{
    return choicesOf(m_activeCamera.data(), RkPhotoDeviceDriver::ColorMatrixMode);
}

QMap<QString, int> MvDeviceSetManager::getColorTemperatureModes() const
{
    return choicesOf(m_activeCamera.data(), RkPhotoDeviceDriver::Illumination);
}

QMap<QString, int> MvDeviceSetManager::getColorSpaceModes() const
{
    return choicesOf(m_activeCamera.data(), RkPhotoDeviceDriver::ColorSpace);
}

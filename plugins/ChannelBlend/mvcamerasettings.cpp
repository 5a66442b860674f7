#include "mvcamerasettings.h"

#include "mvmfkernel.h"
#include "rkappsettings.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QStringList>
#include <QVariantList>

using Param = RkPhotoDeviceDriver;

QString MvCameraSettings::key(const QString& deviceSetName, int filterIndex)
{
    QString name = deviceSetName;
    name.replace('/', '_').replace('\\', '_');
    return QString("%1_FILTERSET_%2").arg(name).arg(filterIndex);
}

QString MvCameraSettings::toText() const
{
    return QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12")
        .arg(exposure)
        .arg(gain)
        .arg(gamma)
        .arg(noiseReduction)
        .arg(contrast)
        .arg(saturation)
        .arg(sharpen)
        .arg(colorSkew)
        .arg(rgbGain[0])
        .arg(rgbGain[1])
        .arg(rgbGain[2])
        .arg(blackLevel);
}

bool MvCameraSettings::fromText(const QString& text)
{
    const QStringList parts = text.split(' ', Qt::KeepEmptyParts);
    if (parts.size() != 12)
        return false;
    // toDouble and toInt give 0 for a part that does not parse.
    exposure = parts[0].toDouble();
    gain = parts[1].toInt();
    gamma = parts[2].toDouble();
    noiseReduction = parts[3].toInt();
    contrast = parts[4].toDouble();
    saturation = parts[5].toDouble();
    sharpen = parts[6].toDouble();
    colorSkew = parts[7].toDouble();
    for (int i = 0; i < 3; ++i)
        rgbGain[i] = parts[8 + i].toDouble();
    blackLevel = parts[11].toDouble();
    return true;
}

MvCameraSettings MvCameraSettings::defaults(int filterIndex, bool grayscale, double keptSaturation,
                                            double keptColorSkew, double keptBlackLevel)
{
    MvCameraSettings record;
    if (filterIndex == FilterRGB) {
        if (grayscale)
            return record;
        record.exposure = 33.0;
        record.gain = 1;
        record.gamma = 0.45;
        record.saturation = keptSaturation;
        record.colorSkew = keptColorSkew;
        record.blackLevel = keptBlackLevel;
        return record;
    }
    record.exposure = 33.0;
    record.gain = 10;
    record.noiseReduction = 1;
    if (filterIndex == FilterPH || filterIndex == FilterDIC)
        record.gamma = 1.2;
    else
        record.gamma = grayscale ? 1.0 : 0.8;
    return record;
}

QString MvCameraSettings::readStored(const QString& key)
{
    RkAppSettings::beginGroup("Multifluorescence");
    RkAppSettings::beginGroup("LastCameraSettings");
    const QString text = RkAppSettings::value(key, QString()).toString();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    return text;
}

void MvCameraSettings::writeStored(const QString& key, const QString& text)
{
    RkAppSettings::beginGroup("Multifluorescence");
    RkAppSettings::beginGroup("LastCameraSettings");
    RkAppSettings::setValue(key, text);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

void MvCameraSettings::take(RkPhotoDevice* camera)
{
    if (!camera) {
        exposure = 0;
        gain = 0;
        gamma = 0;
        noiseReduction = 0;
        rgbGain[0] = rgbGain[1] = rgbGain[2] = 0;
        blackLevel = 0;
        return;
    }
    exposure = camera->getCameraParam(Param::Exp).toDouble();
    gain = int(camera->getCameraParam(Param::Gain).toDouble());
    gamma = camera->getCameraParam(Param::Gamma).toDouble();
    noiseReduction = camera->getCameraParam(Param::NoiseReduction).toInt();
    contrast = camera->getCameraParam(Param::Contrast).toDouble();
    saturation = camera->getCameraParam(Param::Sat).toDouble();
    sharpen = camera->getCameraParam(Param::Sharpen).toDouble();
    colorSkew = camera->getCameraParam(Param::ColorSkew).toDouble();
    const QVariantList gains = camera->getCameraParam(Param::RGBGain).toList();
    if (gains.size() >= 3)
        for (int i = 0; i < 3; ++i)
            rgbGain[i] = gains[i].toDouble();
    blackLevel = camera->getCameraParam(Param::BlackLevel).toDouble();
}

void MvCameraSettings::apply(RkPhotoDevice* camera) const
{
    if (!camera || exposure < 0.001)
        return;
    camera->setCameraParam(Param::Exp, exposure);
    camera->setCameraParam(Param::Gain, gain);
    camera->setCameraParam(Param::Gamma, gamma);
    camera->setCameraParam(Param::NoiseReduction, noiseReduction);
    camera->setCameraParam(Param::Contrast, contrast);
    camera->setCameraParam(Param::Sat, saturation);
    camera->setCameraParam(Param::Sharpen, sharpen);
    camera->setCameraParam(Param::ColorSkew, colorSkew);
    camera->setCameraParam(Param::RGBGain, QVariantList{rgbGain[0], rgbGain[1], rgbGain[2]});
    camera->setCameraParam(Param::BlackLevel, blackLevel);
}

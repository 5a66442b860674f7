#include "api/parameternames.h"

#include "Vexcam.h"

namespace {

#define PARAMETER_NAME_ROW(name) {#name, name}

const ParameterNameEntry kRows[] = {
    PARAMETER_NAME_ROW(ParameterIdImageCaptureExposureTimeUsec),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureGain),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureRoi),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureTriggerInputMode),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureTriggerOutputModeT1),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureTriggerOutputModeT2),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureTriggerOutputModeT3),
    PARAMETER_NAME_ROW(ParameterIdImageCaptureFrameRate),
    PARAMETER_NAME_ROW(ParameterIdSensorSize),
    PARAMETER_NAME_ROW(ParameterIdSensorColorChannels),
    PARAMETER_NAME_ROW(ParameterIdSensorRedOffset),
    PARAMETER_NAME_ROW(ParameterIdSensorPixelSizeUm),
    PARAMETER_NAME_ROW(ParameterIdSensorNumberOfBits),
    PARAMETER_NAME_ROW(ParameterIdSensorFrequenciesMHz),
    PARAMETER_NAME_ROW(ParameterIdSensorName),
    PARAMETER_NAME_ROW(ParameterIdSensorImageCounter),
    PARAMETER_NAME_ROW(ParameterIdSensorTemperatureKelvin),
    PARAMETER_NAME_ROW(ParameterIdImageModeIndex),
    PARAMETER_NAME_ROW(ParameterIdImageModeVirtualIndex),
    PARAMETER_NAME_ROW(ParameterIdImageModeShadingIndex),
    PARAMETER_NAME_ROW(ParameterIdImageModeSize),
    PARAMETER_NAME_ROW(ParameterIdImageModeSubsampling),
    PARAMETER_NAME_ROW(ParameterIdImageModeAveraging),
    PARAMETER_NAME_ROW(ParameterIdImageModeSumming),
    PARAMETER_NAME_ROW(ParameterIdImageModeBits),
    PARAMETER_NAME_ROW(ParameterIdImageModePreferredAcqMode),
    PARAMETER_NAME_ROW(ParameterIdImageModeScan),
    PARAMETER_NAME_ROW(ParameterIdImageModeName),
    PARAMETER_NAME_ROW(ParameterIdImageModePixelSizeMicroMeter),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesImageMode),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesRepetitions),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesActive),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesExposureTimeUsec),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesGain),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesSensorFrequencyIndex),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesTestPattern),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesFrameRate),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesRoiStartX),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesRoiStartY),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesRoiWidth),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesRoiHeight),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesScannerPosX),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesScannerPosY),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesScannerEnable),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesPredelay),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesPostdelay),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesListRepetitions),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesTriggerInputMode),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesTriggerOutputModeT1),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesTriggerOutputModeT2),
    PARAMETER_NAME_ROW(ParameterIdFrameFeaturesTriggerOutputModeT3),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingOutputFormat),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingWhiteBalance),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingWhiteBalanceMode),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingWhiteBalanceUpdateMode),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingWhiteBalanceRoi),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingGammaCorrection),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingContrast),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingSharpness),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHighDynamicRange),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHdrWeight),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHdrColorGamma),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHdrSmoothFieldSize),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingOrientation),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingXyzWhite),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingColorMatrixMode),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingColorMatrix),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingIllumination),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingColorBalance),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingColorBalKeepBrightness),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingSaturation),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingBlackBalance),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingBlackBalanceRoi),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingContNoiseFilterLevel),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingContNoiseFilterQuality),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingContNoiseFilterCtrlMode),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingRawBlackOffset16),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingColorSpace),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingColorSkew),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingWhiteShadingAvailable),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingBlackShadingAvailable),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingWhiteShadingEnable),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingBlackShadingEnable),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingImageType),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHistogramRed),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHistogramGreen),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHistogramGreen2),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHistogramBlue),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHistogramGrey),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingHistogramRoi),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingCutHistogramBorder),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingSecondaryError),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingProcessorCores),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingServicePipette),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingCoresImageProcessing),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingImageProcessingDisable),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingAttachRawImages),
    PARAMETER_NAME_ROW(ParameterIdImageProcessingOutputFifoSize),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesCooling),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesVentilation),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesTriggerOutputPin),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesTriggerInputPin),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesCameraBaseGain),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesBlackLines),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesIlluminationIntensity),
    PARAMETER_NAME_ROW(ParameterIdCameraFeaturesZPosition),
    PARAMETER_NAME_ROW(ParameterIdExposureControlMode),
    PARAMETER_NAME_ROW(ParameterIdExposureControlAlgorithm),
    PARAMETER_NAME_ROW(ParameterIdExposureControlRoi),
    PARAMETER_NAME_ROW(ParameterIdExposureControlBrightnessPercentage),
    PARAMETER_NAME_ROW(ParameterIdExposureControlExposureLimits),
    PARAMETER_NAME_ROW(ParameterIdExposureControlGainLimits),
    PARAMETER_NAME_ROW(ParameterIdExposureControlMaxOePercentage),
    PARAMETER_NAME_ROW(ParameterIdExposureControlStatus),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsCameraName),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsCameraSerialNumber),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsOpenCameraWarning),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsExposureTimeWithinImage),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsExposureTimeLatency),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsCameraBoardNumber),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsCameraFactoryData),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsApiLoggerFileName),
    PARAMETER_NAME_ROW(ParameterIdGlobalSettingsErrorLoggerFileName),
    PARAMETER_NAME_ROW(ParameterIdFactorySettingsDefaultFirmwareUpdateFile),
    PARAMETER_NAME_ROW(ParameterIdFactorySettingsDefaultFactorySettingsFile),
    PARAMETER_NAME_ROW(ParameterIdFactorySettingsDefaultBlemishBufferLength),
    PARAMETER_NAME_ROW(ParameterIdFactorySettingsUseDummy_Placeholder),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsCustomerName),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue1),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue2),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue3),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue4),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue5),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue6),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue7),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue8),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue9),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue10),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue11),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue12),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue13),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue14),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue15),
    PARAMETER_NAME_ROW(ParameterIdCustomerSettingsUserValue16),
};

#undef PARAMETER_NAME_ROW

} // namespace

const ParameterNameEntry* parameterNameRows()
{
    return kRows;
}

std::size_t parameterNameRowCount()
{
    return sizeof kRows / sizeof kRows[0];
}

const char* parameterName(uint32_t id)
{
    // Every row is visited; identifiers are unique, so at most one matches.
    const char* name = "paramName not found";
    for (const ParameterNameEntry& row : kRows) {
        if (row.id == id)
            name = row.name;
    }
    return name;
}

/* Vexcam camera SDK: the exported C interface. */
#ifndef VEXCAM_H
#define VEXCAM_H

#include <stdint.h>

#if defined(__GNUC__)
#define VEXCAM_API __attribute__((visibility("default")))
#else
#define VEXCAM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Every function returns a result code: 0 success, positive a warning, negative an error.
   Vexcam_GetErrorDescription names and describes each code. */

/* Opaque pointer-sized handles. Functions that take a plain handle accept a camera handle or an
   image handle. */
typedef void* Vexcam_Handle;
typedef void* Vexcam_CameraHandle;
typedef void* Vexcam_ImageHandle;

/* Camera arrival (event 1) and removal (event 0); guid is the 128-byte camera identifier. Called
   on a thread of the SDK. */
typedef void (*DeviceEventCallback)(const char guid[128], int32_t event, void* pUserData);

/* Query of a parameter get: 0 the current value, or the range limits. */
enum Vexcam_EParamQuery
{
    Vexcam_EParamQueryMin = 1,
    Vexcam_EParamQueryMax = 2
};

/* Parameter identifiers: the top four bits give the value type (1 boolean, 2 integer, 3 double,
   4 text), the rest the group and the parameter. */
enum Vexcam_EParameterId
{
    /* ImageCapture */
    ParameterIdImageCaptureExposureTimeUsec = 0x20000000,
    ParameterIdImageCaptureGain = 0x30000001,
    ParameterIdImageCaptureRoi = 0x20000002,
    ParameterIdImageCaptureTriggerInputMode = 0x20000003,
    ParameterIdImageCaptureTriggerOutputModeT1 = 0x20000004,
    ParameterIdImageCaptureTriggerOutputModeT2 = 0x20000005,
    ParameterIdImageCaptureTriggerOutputModeT3 = 0x20000006,
    ParameterIdImageCaptureFrameRate = 0x30000007,
    /* Sensor */
    ParameterIdSensorSize = 0x20000080,
    ParameterIdSensorColorChannels = 0x20000081,
    ParameterIdSensorRedOffset = 0x20000082,
    ParameterIdSensorPixelSizeUm = 0x30000083,
    ParameterIdSensorNumberOfBits = 0x20000084,
    ParameterIdSensorFrequenciesMHz = 0x20000085,
    ParameterIdSensorName = 0x40000086,
    ParameterIdSensorImageCounter = 0x20000087,
    ParameterIdSensorTemperatureKelvin = 0x30000088,
    /* ImageMode */
    ParameterIdImageModeIndex = 0x20000100,
    ParameterIdImageModeVirtualIndex = 0x20000101,
    ParameterIdImageModeShadingIndex = 0x20000102,
    ParameterIdImageModeSize = 0x20000103,
    ParameterIdImageModeSubsampling = 0x20000104,
    ParameterIdImageModeAveraging = 0x20000105,
    ParameterIdImageModeSumming = 0x20000106,
    ParameterIdImageModeBits = 0x20000107,
    ParameterIdImageModePreferredAcqMode = 0x20000108,
    ParameterIdImageModeScan = 0x20000109,
    ParameterIdImageModeName = 0x4000010A,
    ParameterIdImageModePixelSizeMicroMeter = 0x3000010B,
    /* FrameFeatures */
    ParameterIdFrameFeaturesImageMode = 0x20000180,
    ParameterIdFrameFeaturesRepetitions = 0x20000181,
    ParameterIdFrameFeaturesActive = 0x20000182,
    ParameterIdFrameFeaturesExposureTimeUsec = 0x20000183,
    ParameterIdFrameFeaturesGain = 0x30000184,
    ParameterIdFrameFeaturesSensorFrequencyIndex = 0x20000185,
    ParameterIdFrameFeaturesTestPattern = 0x20000186,
    ParameterIdFrameFeaturesFrameRate = 0x30000187,
    ParameterIdFrameFeaturesRoiStartX = 0x2000018A,
    ParameterIdFrameFeaturesRoiStartY = 0x2000018B,
    ParameterIdFrameFeaturesRoiWidth = 0x2000018C,
    ParameterIdFrameFeaturesRoiHeight = 0x2000018D,
    ParameterIdFrameFeaturesScannerPosX = 0x20000194,
    ParameterIdFrameFeaturesScannerPosY = 0x20000195,
    ParameterIdFrameFeaturesScannerEnable = 0x20000196,
    ParameterIdFrameFeaturesPredelay = 0x2000019E,
    ParameterIdFrameFeaturesPostdelay = 0x2000019F,
    ParameterIdFrameFeaturesListRepetitions = 0x200001A8,
    ParameterIdFrameFeaturesTriggerInputMode = 0x200001B2,
    ParameterIdFrameFeaturesTriggerOutputModeT1 = 0x200001B3,
    ParameterIdFrameFeaturesTriggerOutputModeT2 = 0x200001B4,
    ParameterIdFrameFeaturesTriggerOutputModeT3 = 0x200001B5,
    /* ImageProcessing */
    ParameterIdImageProcessingOutputFormat = 0x20000200,
    ParameterIdImageProcessingWhiteBalance = 0x30000201,
    ParameterIdImageProcessingWhiteBalanceMode = 0x20000202,
    ParameterIdImageProcessingWhiteBalanceUpdateMode = 0x20000203,
    ParameterIdImageProcessingWhiteBalanceRoi = 0x30000204,
    ParameterIdImageProcessingGammaCorrection = 0x30000205,
    ParameterIdImageProcessingContrast = 0x30000206,
    ParameterIdImageProcessingSharpness = 0x30000207,
    ParameterIdImageProcessingHighDynamicRange = 0x10000208,
    ParameterIdImageProcessingHdrWeight = 0x30000209,
    ParameterIdImageProcessingHdrColorGamma = 0x3000020A,
    ParameterIdImageProcessingHdrSmoothFieldSize = 0x2000020B,
    ParameterIdImageProcessingOrientation = 0x2000020C,
    ParameterIdImageProcessingXyzWhite = 0x3000020D,
    ParameterIdImageProcessingColorMatrixMode = 0x2000020E,
    ParameterIdImageProcessingColorMatrix = 0x3000020F,
    ParameterIdImageProcessingIllumination = 0x20000210,
    ParameterIdImageProcessingColorBalance = 0x30000211,
    ParameterIdImageProcessingColorBalKeepBrightness = 0x10000212,
    ParameterIdImageProcessingSaturation = 0x30000213,
    ParameterIdImageProcessingBlackBalance = 0x30000214,
    ParameterIdImageProcessingBlackBalanceRoi = 0x30000215,
    ParameterIdImageProcessingContNoiseFilterLevel = 0x20000216,
    ParameterIdImageProcessingContNoiseFilterQuality = 0x20000217,
    ParameterIdImageProcessingContNoiseFilterCtrlMode = 0x20000218,
    ParameterIdImageProcessingRawBlackOffset16 = 0x20000219,
    ParameterIdImageProcessingColorSpace = 0x2000021A,
    ParameterIdImageProcessingColorSkew = 0x3000021B,
    ParameterIdImageProcessingWhiteShadingAvailable = 0x2000021E,
    ParameterIdImageProcessingBlackShadingAvailable = 0x2000021F,
    ParameterIdImageProcessingWhiteShadingEnable = 0x10000220,
    ParameterIdImageProcessingBlackShadingEnable = 0x10000221,
    ParameterIdImageProcessingImageType = 0x20000222,
    ParameterIdImageProcessingHistogramRed = 0x20000223,
    ParameterIdImageProcessingHistogramGreen = 0x20000224,
    ParameterIdImageProcessingHistogramGreen2 = 0x20000225,
    ParameterIdImageProcessingHistogramBlue = 0x20000226,
    ParameterIdImageProcessingHistogramGrey = 0x20000227,
    ParameterIdImageProcessingHistogramRoi = 0x30000228,
    ParameterIdImageProcessingCutHistogramBorder = 0x10000229,
    ParameterIdImageProcessingSecondaryError = 0x20000237,
    ParameterIdImageProcessingProcessorCores = 0x20000238,
    ParameterIdImageProcessingServicePipette = 0x10000264,
    ParameterIdImageProcessingCoresImageProcessing = 0x20000265,
    ParameterIdImageProcessingImageProcessingDisable = 0x10000266,
    ParameterIdImageProcessingAttachRawImages = 0x10000267,
    ParameterIdImageProcessingOutputFifoSize = 0x20000268,
    /* CameraFeatures */
    ParameterIdCameraFeaturesCooling = 0x20000280,
    ParameterIdCameraFeaturesVentilation = 0x10000281,
    ParameterIdCameraFeaturesTriggerOutputPin = 0x10000282,
    ParameterIdCameraFeaturesTriggerInputPin = 0x10000283,
    ParameterIdCameraFeaturesCameraBaseGain = 0x30000284,
    ParameterIdCameraFeaturesBlackLines = 0x20000285,
    ParameterIdCameraFeaturesIlluminationIntensity = 0x20000290,
    ParameterIdCameraFeaturesZPosition = 0x200002A0,
    /* ExposureControl */
    ParameterIdExposureControlMode = 0x20000300,
    ParameterIdExposureControlAlgorithm = 0x20000302,
    ParameterIdExposureControlRoi = 0x30000303,
    ParameterIdExposureControlBrightnessPercentage = 0x20000304,
    ParameterIdExposureControlExposureLimits = 0x20000305,
    ParameterIdExposureControlGainLimits = 0x30000306,
    ParameterIdExposureControlMaxOePercentage = 0x2000030A,
    ParameterIdExposureControlStatus = 0x2000030F,
    /* GlobalSettings */
    ParameterIdGlobalSettingsCameraName = 0x40000380,
    ParameterIdGlobalSettingsCameraSerialNumber = 0x40000381,
    ParameterIdGlobalSettingsOpenCameraWarning = 0x20000382,
    ParameterIdGlobalSettingsExposureTimeWithinImage = 0x20000384,
    ParameterIdGlobalSettingsExposureTimeLatency = 0x20000385,
    ParameterIdGlobalSettingsCameraBoardNumber = 0x40000386,
    ParameterIdGlobalSettingsCameraFactoryData = 0x40000387,
    ParameterIdGlobalSettingsApiLoggerFileName = 0x4000038A,
    ParameterIdGlobalSettingsErrorLoggerFileName = 0x4000038B,
    /* FactorySettings */
    ParameterIdFactorySettingsDefaultFirmwareUpdateFile = 0x40000400,
    ParameterIdFactorySettingsDefaultFactorySettingsFile = 0x40000401,
    ParameterIdFactorySettingsDefaultBlemishBufferLength = 0x20000403,
    ParameterIdFactorySettingsUseDummy_Placeholder = 0x20000480,
    /* CustomerSettings */
    ParameterIdCustomerSettingsCustomerName = 0x40000500,
    ParameterIdCustomerSettingsUserValue1 = 0x40000501,
    ParameterIdCustomerSettingsUserValue2 = 0x40000502,
    ParameterIdCustomerSettingsUserValue3 = 0x40000503,
    ParameterIdCustomerSettingsUserValue4 = 0x40000504,
    ParameterIdCustomerSettingsUserValue5 = 0x40000505,
    ParameterIdCustomerSettingsUserValue6 = 0x40000506,
    ParameterIdCustomerSettingsUserValue7 = 0x40000507,
    ParameterIdCustomerSettingsUserValue8 = 0x40000508,
    ParameterIdCustomerSettingsUserValue9 = 0x40000509,
    ParameterIdCustomerSettingsUserValue10 = 0x4000050A,
    ParameterIdCustomerSettingsUserValue11 = 0x4000050B,
    ParameterIdCustomerSettingsUserValue12 = 0x4000050C,
    ParameterIdCustomerSettingsUserValue13 = 0x4000050D,
    ParameterIdCustomerSettingsUserValue14 = 0x4000050E,
    ParameterIdCustomerSettingsUserValue15 = 0x4000050F,
    ParameterIdCustomerSettingsUserValue16 = 0x40000510
};

VEXCAM_API int32_t Vexcam_Init(DeviceEventCallback pDeviceEventCallback, void* pUserData);
VEXCAM_API int32_t Vexcam_Exit(void);
VEXCAM_API int32_t Vexcam_GetVersion(char* buffer, int32_t length);
VEXCAM_API int32_t Vexcam_GetErrorDescription(int32_t error, const char** pDescription, const char** pName);

VEXCAM_API int32_t Vexcam_FindCameras(char (*pGuidList)[128], int32_t* pNumGuids, const char* mask);
VEXCAM_API int32_t Vexcam_OpenCamera(const char* guid, Vexcam_CameraHandle* pCameraHandle);
VEXCAM_API int32_t Vexcam_CloseCamera(Vexcam_CameraHandle cameraHandle);

VEXCAM_API int32_t Vexcam_StartAcquisition(Vexcam_CameraHandle cameraHandle, int32_t acqMode);
VEXCAM_API int32_t Vexcam_AbortAcquisition(Vexcam_CameraHandle cameraHandle);
VEXCAM_API int32_t Vexcam_HasParameter(Vexcam_Handle handle, uint32_t paramId);
/* The out-pointers are passed on by position, whatever their names say: pParamType receives the
   value type, pNum the access, pParamValueType the number of elements, pValues the value kind,
   pNumValues the allowed values and last their count (in: the room). */
VEXCAM_API int32_t Vexcam_GetParameterSpec(Vexcam_Handle handle, uint32_t paramId, int32_t* pParamType,
                                           int32_t* pNum, int32_t* pParamValueType, int32_t* pValues,
                                           int32_t* pNumValues, int32_t* last);
VEXCAM_API int32_t Vexcam_GetIntParameter(Vexcam_Handle handle, uint32_t paramId, int32_t* pValue, int32_t num,
                                          int32_t query);
VEXCAM_API int32_t Vexcam_GetDoubleParameter(Vexcam_Handle handle, uint32_t paramId, double* pValue, int32_t num,
                                             int32_t query);
VEXCAM_API int32_t Vexcam_GetStringParameter(Vexcam_Handle handle, uint32_t paramId, char* pString, int32_t len);
VEXCAM_API int32_t Vexcam_SetIntParameter(Vexcam_CameraHandle cameraHandle, uint32_t paramId, int32_t value);
VEXCAM_API int32_t Vexcam_SetDoubleParameter(Vexcam_CameraHandle cameraHandle, uint32_t paramId, double value);
VEXCAM_API int32_t Vexcam_SetIntParameterArray(Vexcam_Handle handle, uint32_t paramId, const int32_t* pValues,
                                               int32_t num);
VEXCAM_API int32_t Vexcam_SetDoubleParameterArray(Vexcam_Handle handle, uint32_t paramId, const double* pValues,
                                                  int32_t num);
/* With a null handle and ParameterIdGlobalSettingsApiLoggerFileName or
   ParameterIdGlobalSettingsErrorLoggerFileName: switches the API or the error log to the file
   pString ("stdout" for the standard output, null for off); needs no Vexcam_Init. */
VEXCAM_API int32_t Vexcam_SetStringParameter(Vexcam_CameraHandle cameraHandle, uint32_t paramId,
                                             const char* pString);
VEXCAM_API int32_t Vexcam_WaitForCameraEvent(Vexcam_CameraHandle cameraHandle, int32_t* pEventId,
                                             int32_t timeoutMsec, int32_t* pEventData1, int32_t* pEventData2);

VEXCAM_API int32_t Vexcam_GetImage(Vexcam_CameraHandle cameraHandle, Vexcam_ImageHandle* pImageHandle,
                                   void** ppImageData, int32_t timeoutMs);
VEXCAM_API int32_t Vexcam_ReleaseImage(Vexcam_ImageHandle imageHandle);
VEXCAM_API int32_t Vexcam_GetReferenceData(Vexcam_CameraHandle cameraHandle, int32_t refId, void* pRefBuffer,
                                           int32_t* pBufferLength);
VEXCAM_API int32_t Vexcam_SetReferenceData(Vexcam_CameraHandle cameraHandle, int32_t refId, int32_t refToDo,
                                           const void* pRefBuffer, int32_t bufferLength);
VEXCAM_API int32_t Vexcam_GetReferenceDataFromImage(Vexcam_ImageHandle imageHandle, void* pRefBuffer,
                                                    int32_t* pBufferLength);
VEXCAM_API int32_t Vexcam_Ioctl(Vexcam_Handle handle, uint32_t code, const void* pInBuffer, int32_t inSize,
                                void* pOutBuffer, int32_t* pOutSize);

/* One-camera set: one global camera, opened and closed with the SDK. */
VEXCAM_API int32_t Vexcam_Easy_OpenCamera(void);
VEXCAM_API int32_t Vexcam_Easy_CloseCamera(void);
VEXCAM_API int32_t Vexcam_Easy_StartAcquisition(int32_t acqMode);
VEXCAM_API int32_t Vexcam_Easy_AbortAcquisition(void);
VEXCAM_API int32_t Vexcam_Easy_GetImage(Vexcam_ImageHandle* pImageHandle, void** ppImageData);
VEXCAM_API int32_t Vexcam_Easy_ReleaseImage(Vexcam_ImageHandle imageHandle);
VEXCAM_API int32_t Vexcam_Easy_GetIntParameter(Vexcam_Handle handle, uint32_t paramId, int32_t* pValue,
                                               int32_t num, int32_t query);
VEXCAM_API int32_t Vexcam_Easy_GetDoubleParameter(Vexcam_Handle handle, uint32_t paramId, double* pValue,
                                                  int32_t query);
VEXCAM_API int32_t Vexcam_Easy_SetIntParameter(uint32_t paramId, int32_t value);
VEXCAM_API int32_t Vexcam_Easy_SetDoubleParameter(uint32_t paramId, double value);
VEXCAM_API int32_t Vexcam_Easy_GetErrorDescription(int32_t error, const char** pDescription, const char** pName);
VEXCAM_API int32_t Vexcam_Easy_GetVersion(char* buffer, int32_t length);

#ifdef __cplusplus
}
#endif

#endif /* VEXCAM_H */

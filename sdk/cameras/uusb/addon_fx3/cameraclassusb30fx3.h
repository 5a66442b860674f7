#pragma once

#include "cameraclassuusb.h"

struct Usb30Fx3ModelRecord;

// The camera object of an FX3 camera: the plain USB camera with everything model-specific taken
// from the model table row its identifier names.
class CameraClassUsb30Fx3 : public CameraClassUUsb
{
public:
    CameraClassUsb30Fx3(uint64_t handle, const char* identifier);

    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                  int32_t* outSize) override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;

    int32_t getRoiLimits(FrameRecord& minimum, FrameRecord& maximum, int32_t* minimumSize) override;
    int32_t getExpandKind() override;
    int32_t getFrameRateLimits(double* minimum, double* maximum) override;
    int32_t createPreProcessing(UUsbPreProcessing** out) override;
    UUsbFirmwareUpdate* createFirmwareUpdate() override;
    int32_t initAfterOpen(const UUsbCameraRecord& record) override;
    int32_t applyModelMetadata(InternImage* image, const SImageModeParameter* mode,
                               const UUsbImageRecord& record) override;
    int32_t addImageMode(ImageModeList& modes, SImageModeParameter& mode, int32_t cameraModes) override;
    int32_t readFrameDefaults(FrameRecord& minimum, FrameRecord& maximum) override;

    const Usb30Fx3ModelRecord& model() const { return *m_model; }

private:
    int32_t usbIdsIoctl(const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize);
    int32_t defectBlockIoctl(bool write, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize);
    void addDerivedModes(ImageModeList& modes);

    const Usb30Fx3ModelRecord* m_model;
};

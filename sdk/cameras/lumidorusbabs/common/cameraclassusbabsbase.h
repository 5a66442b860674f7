#pragma once

#include "cameras/common/abstractcamera.h"
#include "tkflag.h"
#include "usb_api_base.h"

#include <cstdint>
#include <memory>

struct UsbAbsModeEntry;
struct UsbAbsModelRecord;

// What a USB 2.0 camera keeps of each image mode beyond the SDK's record (its cameraData).
struct UsbAbsModeData
{
    int32_t roiIncrement[2] = {2, 2};
    uint32_t pixelFormat = 0;
    int32_t timingWords[4] = {};
    const UsbAbsModeEntry* entry = nullptr;
};

// One opened camera of the older USB 2.0 line: the SDK's operations turned into calls of its
// module connection, with the settings cached until the camera takes them. Images are handed to
// the SDK in the module's own buffers. acquisitionFlags is the only state the image thread shares
// with the control calls.
class CameraClassUsbAbsBase : public AbstractCamera
{
public:
    static constexpr uint32_t kRunning = 1;
    static constexpr uint32_t kCancelled = 2;
    static constexpr uint32_t kNoFetch = 4;
    static constexpr uint32_t kAbortWaitMs = 5000;
    static constexpr uint32_t kFileCount = 4;

    CameraClassUsbAbsBase(uint64_t handle, const char* guid, const UsbAbsModelRecord* model);
    ~CameraClassUsbAbsBase() override;

    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                  int32_t* outSize) override;
    FrameListManager* createFrameListManager() override;
    int32_t openDevice() override;
    int32_t initFrameList() override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t applyCurrentFrame() override;
    Scanner* getScanner() override;

    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;
    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values,
                                      int32_t first) override;

    virtual int32_t getFrameLimits(FrameRecord* minimum, FrameRecord* maximum, FrameRecord* defaults);
    virtual int32_t applyFrameToCamera(const SImageModeParameter* mode, const FrameRecord* frame);
    virtual int32_t grabImage(InternImage** image, int32_t timeoutMs);
    virtual int32_t createImageFromBuffer(InternImage** image, void* buffer, void* header);
    virtual bool isBlackShadingAvailable();
    virtual bool isWhiteShadingAvailable();

    // Index of the last mode flagged for shading references, or -1.
    static int32_t findShadingImageMode(const UsbAbsModeEntry* modes, int32_t count, int32_t* index);
    // The ROI increments of an image mode of this camera.
    int32_t roiIncrements(int32_t modeId, int32_t* x, int32_t* y);

    OptiluxApiBase& api() { return *m_api; }
    uint32_t imageCounter() const { return m_imageCounter; }

private:
    const UsbAbsModeData* modeData(const SImageModeParameter* mode) const;
    int32_t fileInfo(void* outBuffer, int32_t* outSize);

    std::unique_ptr<OptiluxApiBase> m_api;
    std::unique_ptr<OptiluxParams> m_params;
    TKFlag m_acquisitionFlags;
    uint32_t m_imageCounter = 0;
    const UsbAbsModelRecord* m_model;
};

// The ROI increments of mode modeId of camera (a USB 2.0 camera): 0, -140012 for a null output,
// -140009 for an unknown mode.
int32_t getRoiIncrements(AbstractCamera* camera, int32_t modeId, int32_t* x, int32_t* y);

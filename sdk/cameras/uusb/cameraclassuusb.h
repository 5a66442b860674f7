#pragma once

#include "cameras/common/abstractcamera.h"
#include "common/base/eventflags.h"
#include "common/utils/linearizationlut.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CimScanner;
class CustomerSettingsUUsb;
class UUsbCamera;
class UUsbFirmwareUpdate;
class UUsbPreProcessing;
struct UUsbCameraRecord;
struct UUsbImageRecord;
struct InternImageMetaData;

// The camera object of one USB camera: the protocol object's registers and commands as the SDK's
// parameter groups, its ioctls, events and store, and acquisition into InternImages that point
// into the protocol object's buffers.
class CameraClassUUsb : public AbstractCamera
{
public:
    // What every image mode record carries: the camera mode (parameter 102) that selects it and
    // the mode describing the frames the camera sends for it.
    struct SImageModeCameraData
    {
        int32_t cameraMode;
        int32_t imageModeId;
    };

    // The 32-byte header of a replacement image (ioctl 0x20006).
    struct ReplacementHeader
    {
        uint16_t width;
        uint16_t height;
        uint16_t reserved1;
        uint16_t reserved2;
        uint32_t reserved3;
        uint32_t blackLevel; // on a 16-bit scale
        uint16_t reserved4;
        uint8_t padding[14];
    };
    static_assert(sizeof(ReplacementHeader) == 32, "the replacement header is 32 bytes");

    static constexpr uint32_t kRunning = 0x1;
    static constexpr uint32_t kCancelled = 0x2;

    CameraClassUUsb(uint64_t handle, const char* identifier);
    ~CameraClassUUsb() override;

    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                  int32_t* outSize) override;
    int32_t openDevice() override;
    int32_t initFrameList() override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t applyCurrentFrame() override;
    Scanner* getScanner() override;

    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t setSensorName(int32_t kind, const char* text) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;
    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values, int32_t first) override;
    int32_t setStringInCamera(int32_t kind, const char* text) override;
    int32_t getStringFromCamera(int32_t kind, char* buffer, int32_t length) override;

    // The class's own operations; the FX3 class overrides some of them.
    virtual int32_t fetchRawFrame(InternImage** image);
    virtual int32_t getRoiLimits(FrameRecord& minimum, FrameRecord& maximum, int32_t* minimumSize);
    virtual int32_t getExpandKind();
    virtual int32_t getFrameRateLimits(double* minimum, double* maximum);
    virtual int32_t cameraEventCallback(int32_t eventId, uint32_t a, int32_t b, int32_t c);
    virtual int32_t translateParameterEvent(int32_t cameraId, int32_t value, CameraEvent& event);
    virtual int32_t translateProcessingEvent(int32_t kind, CameraEvent& event);
    virtual int32_t translateOtherEvent(uint32_t a, int32_t b, int32_t c, CameraEvent& event);
    virtual int32_t createPreProcessing(UUsbPreProcessing** out);
    virtual UUsbFirmwareUpdate* createFirmwareUpdate();
    virtual int32_t initAfterOpen(const UUsbCameraRecord& record);
    virtual int32_t attachLinearization(InternImage* image, const SImageModeParameter* rawMode,
                                        const uint16_t* table);
    virtual int32_t applyModelMetadata(InternImage* image, const SImageModeParameter* mode,
                                       const UUsbImageRecord& record);
    virtual int32_t fillRoiMetadata(const SImageModeParameter* mode, const SImageModeParameter* rawMode,
                                    const FrameRecord* frame, InternImageMetaData& metadata,
                                    const UUsbImageRecord& record);
    virtual int32_t addImageMode(ImageModeList& modes, SImageModeParameter& mode, int32_t cameraModes);
    virtual int32_t readFrameDefaults(FrameRecord& minimum, FrameRecord& maximum);
    virtual int32_t scannerIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                 int32_t* outSize);

    // The camera's tagged store: tags of at most 31 characters, values of at most 448 bytes.
    int32_t setPersistentValue(const char* tag, const void* value, uint32_t length);
    int32_t getPersistentValue(const char* tag, void* buffer, uint32_t& length);

    UUsbCamera& protocol() { return *m_protocol; }
    const FrameRecord& writtenFrame() const { return m_written; }
    int32_t colourChannels() const { return m_colourChannels; }

    // ROI scaled from the frame's image mode to another of other size: starts rounded and made
    // even downwards, sizes rounded and made even upwards.
    static void scaleRoi(int32_t roi[4], int32_t fromWidth, int32_t fromHeight, int32_t toWidth, int32_t toHeight);

protected:
    // Writes what changed of the frame's settings.
    int32_t applyFrameSettings(const FrameRecord& frame);
    int32_t applyRoi(const FrameRecord& frame, int32_t targetModeId);
    void setWrittenRoi(const int32_t roi[4]);
    int32_t startForFrame(const FrameRecord& frame);
    int32_t convertRawFrame(uint8_t* buffer, const UUsbImageRecord& record, InternImage** image);
    void roiMetadata(InternImageMetaData& metadata, const UUsbImageRecord& record,
                     const SImageModeParameter* rawMode);
    // Reads one camera parameter (query 0 value, 1 minimum, 2 maximum).
    int32_t readParameter(int32_t id, int32_t& value, int32_t query = 0);
    int32_t writeParameter(int32_t id, int32_t value);
    int32_t protocolIoctl(uint32_t code, void* buffer, uint32_t length);
    int32_t setReplacementImage(const void* inBuffer, int32_t inSize);

    std::recursive_mutex m_classLock;
    UUsbCamera* m_protocol = nullptr;
    std::unique_ptr<UUsbFirmwareUpdate> m_firmwareUpdate;
    std::unique_ptr<UUsbPreProcessing> m_preProcessing;
    CustomerSettingsUUsb* m_customerSettings = nullptr;
    std::unique_ptr<Scanner> m_scanner;
    bool m_testPatternSupported = false;
    bool m_roiSupported = false;
    bool m_frameRateSupported = false;
    bool m_triggerOutputSupported[3] = {false, false, false};
    LinearizationLut m_lut;
    double m_baseGain = 1.0;
    EventFlags m_acquisitionFlags;
    char m_identifier[128] = {};
    bool m_liveRunning = false;
    int32_t m_shotsLeft = 0;
    int32_t m_colourChannels = 1;
    int32_t m_redOffset = 0;
    FrameRecord m_written{};
    ReplacementHeader m_replacementHeader{};
    std::vector<uint16_t> m_replacement;
};

#pragma once

#include "common/base/eventflags.h"
#include "common/base/thread.h"
#include "imageeventtimeout.h"
#include "imagestatusrecord.h"
#include "uusbcameraif.h"
#include "uusbcameraioctl.h"
#include "uusbcommandset.h"
#include "uusbdeviceids.h"
#include "uusbparameterowner.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class ImageBufferManager;
class UsbDriverIf;
class UUsbParameter;

// One USB 3.0 camera: opens it, learns what it can do, holds its register parameters, runs
// acquisition and receives every image on its own thread into pooled buffers. Mode 1 is a device
// object; any other mode only lists cameras.
class UUsbCamera : public UUsbCameraIf, public Threading::Thread, private UUsbParameterOwner
{
public:
    // The image record's source: the image-status record plus sizes and compression.
    struct Metadata
    {
        ImageStatusRecord status;
        int32_t imageSize = 0;
        int32_t bufferSize = 0;
        bool compressed = false;
    };

    static UUsbCamera* create(int32_t mode, uint32_t vendorId, uint32_t productId);
    // The processor count that decides whether the image thread asks for real-time priority
    // (0: the machine's).
    static void setProcessorCountForTesting(int count);

    int32_t listCameras(UUsbCameraRecord* records, int32_t& count) override;
    int32_t release() override;
    int32_t open(const UUsbCameraRecord* record) override;
    int32_t close() override;
    bool hasParameter(uint64_t key) override;
    int32_t setIntParameter(uint64_t key, int32_t value) override;
    int32_t setParameterArray(uint64_t key, const int32_t* values, int32_t count) override;
    int32_t getIntParameter(uint64_t key, int32_t& value, int32_t query) override;
    int32_t getParameterArray(uint64_t key, int32_t* values, int32_t count, int32_t query) override;
    int32_t configureFrameSettings(const std::vector<UUsbFrameSetting>& entries) override;
    int32_t getAllFrameSettings(std::vector<UUsbFrameSetting>& entries) override;
    int32_t startLive(bool flushLog) override;
    int32_t stopLive() override;
    int32_t shot(int32_t count) override;
    int32_t getImage(uint8_t** buffer, UUsbImageRecord* record) override;
    int32_t getImageInfo(uint8_t** buffer, int32_t& width, int32_t& height, int32_t& bits) override;
    int32_t releaseImage(uint8_t* buffer) override;
    int32_t ioctl(uint32_t code, void* buffer1, uint32_t* length1, void* buffer2, uint32_t* length2) override;
    int32_t setEventCallback(UUsbCameraEventCallback callback) override;
    ~UUsbCamera() override;

protected:
    void run() override;

private:
    struct ImageEntry
    {
        uint8_t* buffer;
        Metadata metadata;
        int32_t result;
    };

    UUsbCamera(int32_t mode, uint32_t vendorId, uint32_t productId);

    // UUsbParameterOwner
    int32_t readRegisters(const uint32_t* ids, uint32_t count, int32_t* values) override;
    int32_t writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count) override;
    int32_t readCameraInfoItem(uint32_t index, uint8_t* buffer, uint32_t minimum, uint32_t* capacity) override;
    int32_t readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity) override;
    void setImageFormat(const UUsbImageFormat& format) override;

    int32_t startUp(const UUsbCameraRecord* record);
    int32_t startAcquisition(int32_t count, bool flushLog);
    int32_t acquisitionControl(uint32_t mode, bool flushLog);
    void stopForRestart();
    int32_t receiveImage(uint32_t flags, const ImageStatusRecord& status);
    void handleFailedImageTransfer(int32_t result);
    void queueEntry(uint8_t* buffer, const Metadata& metadata, int32_t result);
    void dropQueuedImages();
    void noteParameter(int32_t id, int32_t value);
    void raisePriority();
    uint32_t threadFlagsNow();
    static void dispatchEvent(uint16_t type, uint32_t length, const uint8_t* data, void* context);

    std::vector<UUsbDeviceId> m_ids;
    bool m_opened = false;
    int32_t m_mode;
    std::unique_ptr<UsbDriverIf> m_driver;
    UUsbCommandSet m_commands;
    char m_cameraText[37] = {};
    UUsbCameraInformation m_information{};
    UUsbCameraIoctl m_ioctl;
    EventFlags m_threadFlags;
    // A stop and the image thread's live restart: either runs whole before the other, so that a
    // restart never starts the camera again behind a stop or takes the stop's answer away.
    std::mutex m_controlLock;
    std::atomic<bool> m_capturing{false};
    std::atomic<bool> m_singleShot{false};
    std::atomic<int32_t> m_shotsLeftThread{0};
    int32_t m_shotsLeftConsumer = 0;
    std::atomic<bool> m_expand8To12{false};
    ImageEventTimeout m_imageEventTimeout{5};
    std::deque<ImageEntry> m_queue;
    Metadata m_template;
    std::mutex m_templateLock;
    std::unique_ptr<ImageBufferManager> m_buffers;
    int32_t m_bufferCount = 16;
    std::mutex m_queueLock;
    EventFlags m_queueFlags;
    int32_t m_lastResult = 0;
    std::unique_ptr<UUsbParameter> m_parameters;
    UUsbCameraEventCallback m_eventCallback;
    std::mutex m_callbackLock;
};

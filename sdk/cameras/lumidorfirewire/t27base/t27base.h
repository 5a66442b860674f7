#pragma once

// What the T27 and R27 models share on the FireWire camera base: the class record the
// supervisor builds, the image modes from the model's mode table, the sensor and its areas, the
// scanner, cooling and ventilation, the pin parameters, the camera-file list and the embedded
// firmware and FPGA images. The models supply only their tables and constants.
#include "common/utils/genericqueue.h"
#include "firecdefs.h"
#include "common/utils/memorybuffermanager.h"
#include "lumidorfirewire.h"
#include "scannerlumidorfirewire.h"
#include "t27frameheader.h"
#include "t27modetables.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class CFrameFeaturesT27;
class Control1394memory;

// What a T27-family image mode adds to its record (the record's camera data).
struct SImageModeParameterT27
{
    uint8_t useSensorArea = 0;
    int32_t transferBits = 16; // 8: square-root compressed, one byte per pixel
    bool compressed = false;
    int32_t furtherValues[2] = {1, 1};
    int32_t alignX = 2; // ROI alignment steps
    int32_t alignY = 2;
    int32_t summingYCode = 0;
    int32_t acquisitionMode = 1;
};

// The tables and constants of one model.
struct T27ModelDescription
{
    const T27ModeEntry* modes;
    int32_t modeCount;
    const char* sensorName;
    int32_t colourChannels;
    double maxGain;
    int64_t maxExposureTimeUs;
    const char* defaultParameterSet;
    int32_t defaultParameterSetLength;
};

class T27base : public LumidorFirewire
{
public:
    // Built by the supervisor from the camera's subtype record.
    struct ClassRecord
    {
        const char* vendor;
        const char* model;
        uint64_t guid;
        uint8_t codeA;
        uint8_t codeB;
        uint8_t featureFlag; // the model has cooling and ventilation
        uint8_t loaderMode;
        int32_t modeKind;    // which image modes the camera may use
    };

    static constexpr int32_t kCopySlots = 10;

    // A rectangle x1, y1, x2, y2 of the sensor.
    struct Area
    {
        int32_t x1, y1, x2, y2;
    };

    T27base(uint64_t handle, const char* guidText, const ClassRecord& record, const T27ModelDescription& model);
    ~T27base() override;

    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;
    FrameListManager* createFrameListManager() override;
    // Acquisition: the frame list becomes the transport's frame sequence; completed frames
    // travel from the reception thread through the frame queue to getImage, in their pool
    // buffers (expanded in place when compressed).
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;
    // The transport's acquisition callback (reception thread).
    static void acquisitionCallback(int status, void* context, void* descriptor);
    bool acquisitionRunning() const;
    // The frame features read from the camera, then the frame-list control switched on.
    int32_t initFrameList() override;

    Scanner* getScanner() override;
    int32_t scannerIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                         int32_t* outSize) override;
    int32_t getCameraFileInfo(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                              int32_t* outSize) override;
    // Component 0: the embedded firmware's version record; component 1 (service mode only): the
    // embedded FPGA design's.
    int32_t getEmbeddedVersionInfo(int32_t component, uint8_t* record, int32_t size) override;
    // Component 0 firmware text, 1 FPGA text (both embedded when data is null).
    int32_t loadComponent(int32_t component, const void* data, size_t length) override;
    int32_t getEmbeddedFirmware(EmbeddedFirmware& firmware) override;
    int32_t getEmbeddedFpga(EmbeddedFpga& fpga) override;
    // After every open: cooling, ventilation and the trigger output as they were set.
    int32_t restoreCameraFeatures() override;

    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values, int32_t first) override;

    // The mode-table row marked for shading (the last one), -1 when none.
    int32_t getShadingImageModeIndex() const;
    int32_t getRedOffset() const { return 0; }
    double getMaxGain() const { return m_model.maxGain; }
    int64_t getMaxExposureTimeUs() const { return m_model.maxExposureTimeUs; }
    // The two ROI alignment steps of a listed mode.
    int32_t getRoiAlignment(int32_t modeId, int32_t* x, int32_t* y);
    static const SImageModeParameterT27* t27Mode(const SImageModeParameter* mode);
    // The camera's gain offset, read and written by the frame features; every image carries it.
    int32_t offsetValue() const { return m_offsetValue.load(std::memory_order_relaxed); }
    void setOffsetValue(int32_t value) { m_offsetValue.store(value, std::memory_order_relaxed); }
    CFrameFeaturesT27* frameFeatures() const;
    // Sensor and active area, read from the first camera opened and kept for every camera of
    // the process.
    int32_t readAreas(Area* sensor, Area* active);

    // 0 switches the cooling off; 1..10 sets a level, 10 the strongest.
    int32_t setCooling(int32_t value);
    int32_t setVentilation(bool on);
    const ClassRecord& classRecord() const { return m_record; }
    ScannerLumidorFirewire& scanner() { return m_scanner; }

protected:
    int32_t reloadKeepingFrames() override;

private:
    int32_t startWithRetry();
    int32_t startTransfer();
    int32_t stopAcquisition();
    // The current pool leaves the pool list and is deleted.
    void dropCurrentPool();
    // The pool of the buffer that starts at data and holds length bytes, or null.
    Control1394memory* poolHolding(const void* data, size_t length, size_t* capacity);
    int32_t claimFrameBuffer(void** buffer);
    int32_t releaseFrameBuffer(void* buffer, bool discarded);
    int32_t fillFrameMetaData(InternImage* image, const T27FrameInfo& info);
    // Pin 0 or the input pin read back: 1 when on, 0 when off.
    int32_t readPin(bool input, int32_t* on);

    // The camera's mode kind allows a table row of that kind.
    bool allowsKind(int32_t kind) const;
    // One area's start (minimum list) and end (maximum list) by their property numbers.
    int32_t queryArea(const uint8_t (&numbers)[4], Area* area);

    ClassRecord m_record;
    const T27ModelDescription& m_model;
    ScannerLumidorFirewire m_scanner;
    std::atomic<int32_t> m_offsetValue{0};
    GenericQueue m_frameQueue{int32_t(sizeof(FRAME_BUFFER)), 0};
    std::recursive_mutex m_acquisitionMutex;
    Control1394memory* m_currentPool = nullptr;
    std::deque<std::unique_ptr<Control1394memory>> m_pools; // the newest first
    bool m_acquisitionRunning = false;
    bool m_continuous = false;
    int32_t m_outstanding = 0;
    std::atomic<int32_t> m_lastStatus{1};
    MemoryBufferManager m_copyBuffers{kCopySlots, true};
    int32_t m_cooling = 0;
    bool m_ventilation = false;
};

#pragma once

#include "cameras/common/abstractcameraparameter.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraclassversion.h"
#include "cameras/common/cameraproperties.h"
#include "cameras/common/framelists/framerecord.h"
#include "cameras/common/imagemodeparameter.h"
#include "cameras/common/sensorparameter.h"
#include "common/base/classexport.h"
#include "common/parameterif/parametergroupswitch.h"

#include <cstdint>
#include <mutex>

class FactorySettingsManager;
class FrameListManager;
class InternImage;
class Scanner;
struct CameraEvent;

// A device event of a camera class, handed to the SDK camera with the user data it registered.
using CameraEventCallback = void (*)(const CameraEvent* event, void* userData);

// Base class of every camera class. The parameter switch is the primary base; the four
// parameter groups are further bases, so a camera class supplies their hooks (readImageModes,
// readSensorData, readCameraProperties, ...) as its own overrides. The SDK camera drives the
// class only through the virtual operations below, in this slot order; camera classes append
// their own after fillImageMetaData.
class VEXCAM_CLASS_API AbstractCamera : public ParameterGroupSwitch,
                                        public ImageModeParameter,
                                        public SensorParameter,
                                        public CameraProperties,
                                        public AbstractCameraParameter
{
public:
    // context: the owning SDK camera's handle, the user data of every raw image of the class.
    explicit AbstractCamera(uint64_t context);
    ~AbstractCamera() override;
    AbstractCamera(const AbstractCamera&) = delete;
    AbstractCamera& operator=(const AbstractCamera&) = delete;

    // The class object deletes itself.
    virtual int32_t release() = 0;
    // Builds the camera after creation: 0, the warning 101 or an error.
    virtual int32_t init();
    virtual int32_t closeDevice() = 0;
    // The camera mutex (recursive).
    virtual int32_t lock();
    virtual int32_t unlock();
    // Applies the edited frame list, then startAcquisitionInCamera.
    virtual int32_t startAcquisition();
    virtual int32_t abortAcquisition(int32_t reason);
    // Waits up to timeoutMs (0: no limit) for the next raw image and hands it out.
    virtual int32_t getImage(InternImage** image, int32_t timeoutMs);
    virtual int32_t cancelGetImage();
    virtual int32_t releaseImage(InternImage* image);
    // The camera's default image-processing parameter set (text and its length in bytes).
    virtual int32_t getDefaultParameterSet(const char** text, int32_t* length) = 0;
    virtual int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                          int32_t* outSize);
    virtual int32_t setEventCallback(CameraEventCallback callback, void* userData);
    virtual FrameListManager* createFrameListManager();
    virtual int32_t openDevice() = 0;
    // Sets the frame list up and switches its control on.
    virtual int32_t initFrameList() = 0;
    virtual FactorySettingsManager* createFactorySettings() = 0;
    virtual int32_t startAcquisitionInCamera() = 0;
    virtual int32_t abortAcquisitionInCamera(int32_t reason) = 0;
    // Writes the running frame's settings to the device after live changes.
    virtual int32_t applyCurrentFrame();
    virtual Scanner* getScanner();
    // Fills the metadata every raw image carries from its frame and image mode.
    virtual int32_t fillImageMetaData(InternImage* image, const FrameRecord* frame,
                                      const SImageModeParameter* mode);

    // Clears the image modes and resets the frame list (device closed).
    int32_t resetImageModes();

    // The camera's parameter interface (the switch that routes every id to its group).
    ParameterGroupSwitch* parameters() { return this; }
    ImageModeParameter* imageModeParameter() { return this; }
    SensorParameter* sensorParameter() { return this; }
    CameraProperties* cameraProperties() { return this; }
    AbstractCameraParameter* abstractCameraParameter() { return this; }
    FrameListManager* frameListManager() const { return m_frameListManager; }
    FactorySettingsManager* factorySettings() const { return m_factorySettings; }
    uint64_t creationContext() const { return m_context; }
    bool inServiceMode() const;

protected:
    // Camera classes report device events through this, holding the callback mutex throughout.
    void reportDeviceEvent(const CameraEvent* event);

private:
    uint64_t m_context;
    std::recursive_mutex m_cameraMutex;
    FrameListManager* m_frameListManager = nullptr;
    FactorySettingsManager* m_factorySettings = nullptr;
    std::mutex m_callbackMutex;
    CameraEventCallback m_eventCallback = nullptr;
    void* m_eventUserData = nullptr;
};

#pragma once

// The camera class of the FireWire cameras of the older line: the binding to one transport
// device by its 1394 guid, opening in application or boot-loader mode with the FPGA check,
// pins, the blemish data area, firmware and FPGA loading and the Ioctl routing. Only the model
// classes are instantiated.
#include "cameras/common/abstractcamera.h"
#include "cameras/common/factorysettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class FirmwareUpdate1394;

// The factory settings of the FireWire cameras.
class FactorySettingsFireCamV : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override;
};

class LumidorFirewire : public AbstractCamera
{
public:
    // Pin levels: 0 leaves a pin unchanged (write only), 1 off, 2 on, 3 invalid. Pin 0 is the
    // trigger output, 1 powers the scanner, 2 the ventilation.
    enum PinLevel : int32_t
    {
        PinUnchanged = 0,
        PinOff = 1,
        PinOn = 2,
        PinInvalid = 3,
    };
    struct PinRecord
    {
        int32_t level[4];
    };
    struct EmbeddedFirmware
    {
        const char* text;
        size_t length;
    };
    struct EmbeddedFpga
    {
        const uint8_t* bitstream;
        size_t length;
        const char* versionText; // the ID-ROM text
        size_t versionLength;
    };

    static constexpr uint32_t kBlemishCapacity = 1016;

    // identifier: the camera's 128-byte identifier text ("class::model::serial").
    LumidorFirewire(uint64_t handle, uint64_t deviceGuid, bool loaderMode, const char* identifier);
    ~LumidorFirewire() override;

    int32_t getImage(InternImage** image, int32_t timeoutMs) override;
    int32_t cancelGetImage() override;
    int32_t releaseImage(InternImage* image) override;
    int32_t ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                  int32_t* outSize) override;
    int32_t openDevice() override;
    FactorySettingsManager* createFactorySettings() override;

    virtual int32_t loadFirmwareIntoCamera(const char* text, size_t length);
    virtual int32_t loadFpgaIntoCamera(const uint8_t* bitstream, size_t length);
    virtual int32_t setOutputPins(const PinRecord& pins);
    virtual int32_t getOutputPins(PinRecord& pins);
    virtual int32_t getInputPins(int32_t* level);
    virtual int32_t firmwareIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                  int32_t* outSize);
    virtual int32_t scannerIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                 int32_t* outSize);
    // A null buffer asks for the usable size (at most 1016 bytes).
    virtual int32_t ReadBlemishEData(void* buffer, uint32_t* size);
    virtual int32_t WriteBlemishEData(const void* data, uint32_t length);
    // Ioctls 0x200 (number of camera files) and 0x201 (one file's record).
    virtual int32_t getCameraFileInfo(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                      int32_t* outSize) = 0;
    virtual int32_t getEmbeddedVersionInfo(int32_t component, uint8_t* record, int32_t size) = 0;
    virtual int32_t loadComponent(int32_t component, const void* data, size_t length) = 0;
    virtual int32_t getEmbeddedFirmware(EmbeddedFirmware& firmware) = 0;
    virtual int32_t getEmbeddedFpga(EmbeddedFpga& fpga) = 0;
    virtual int32_t restoreCameraFeatures() = 0;

    uint64_t deviceGuid() const { return m_deviceGuid; }
    // The transport key as the frame features hold it.
    const uint64_t* deviceGuidPointer() const { return &m_deviceGuid; }
    bool loaderMode() const { return m_loaderMode; }
    bool connected() const { return m_connected; }
    const char* identifier() const { return m_identifier; }
    FirmwareUpdate1394& firmwareUpdate() { return *m_firmwareUpdate; }

protected:
    // After a firmware update the frame features are read again, keeping the frames; the model
    // with frame features overrides it.
    virtual int32_t reloadKeepingFrames();
    // Closing leaves the transport device and clears connected.
    int32_t disconnect();

    bool m_connected = false;

private:
    int32_t openCamera();
    int32_t openLoader();
    // An FPGA design is loaded whose version equals the embedded one (never compared in service
    // mode).
    int32_t fpgaIsCurrent(const EmbeddedFpga& fpga, bool* current);
    // A command whose wrong echo or non-zero status both give error.
    int32_t checkedCommand(const uint8_t* command, size_t count, int32_t error, uint8_t* answer);
    int32_t pinCommand(uint8_t mode, uint8_t direction, int32_t levels, int32_t error, uint8_t* answer);

    uint64_t m_deviceGuid;
    bool m_loaderMode;
    char m_identifier[128] = {};
    std::unique_ptr<FirmwareUpdate1394> m_firmwareUpdate;
};

#pragma once

#include "cameras/common/firmwareupdatebase.h"
#include "cimfirmwareversionfromfile.h"

#include <memory>
#include <string>

class UUsbCameraIf;

// Reads, replaces and verifies a USB camera's firmware through its protocol object.
class UUsbFirmwareUpdate : public FirmwareUpdateBase
{
public:
    // serialNumber names the camera in the log line of every update attempt.
    UUsbFirmwareUpdate(AbstractCamera* camera, UUsbCameraIf& protocol, const std::string& serialNumber,
                       int32_t permissions = UpdateOnlyInServiceMode);

    // Status 1 with result 0 when the camera does not answer.
    int32_t getStatus(void* outBuffer, int32_t* outSize) override;
    int32_t getVersionInfo(const FirmwareVersionRequest* request, FirmwareVersionReply* reply,
                           int32_t* outSize) override;
    // Nothing is sent unless the image passes its check and its version and date texts read.
    int32_t update(const FirmwareImageRequest* request) override;
    int32_t sendControlCommand() override;
    int32_t updateComponent(const FirmwareImageRequest* request) override;
    int32_t verify(const FirmwareImageRequest* request, void* outBuffer, int32_t* outSize) override;
    virtual std::unique_ptr<CimFirmwareVersionFromFile> createVersionReader();
    // Whether the image is meant for this camera; the plain camera takes every image.
    virtual int32_t checkImage(const uint8_t* image, uint32_t length);

    // The version text "%d.%03d".
    static std::string versionText(int32_t major, int32_t minor);

protected:
    UUsbCameraIf& protocol() { return m_protocol; }

private:
    int32_t readImageVersion(const uint8_t* image, uint32_t length, FirmwareFileVersion& version);

    UUsbCameraIf& m_protocol;
    std::string m_serialNumber;
};

#pragma once

#include "cameras/common/firmwareupdatebase.h"

#include <cstdint>

// Firmware of an older USB 2.0 camera: versions from the camera's list record, packets read and
// installed through the outside update module.
class OptiluxFirmwareUpdate : public FirmwareUpdateBase
{
public:
    static constexpr int32_t kComponentCount = 3;
    static constexpr int32_t kItemSize = 338;

    // listRecord: the camera's 208-byte entry in the module's camera list.
    OptiluxFirmwareUpdate(uint8_t cameraIndex, const unsigned char* listRecord);

    int32_t getStatus(void* outBuffer, int32_t* outSize) override;
    int32_t getVersionInfo(const FirmwareVersionRequest* request, FirmwareVersionReply* reply,
                           int32_t* outSize) override;
    int32_t update(const FirmwareImageRequest* request) override;
    int32_t sendControlCommand() override;
    int32_t updateComponent(const FirmwareImageRequest* request) override;
    int32_t verify(const FirmwareImageRequest* request, void* outBuffer, int32_t* outSize) override;

    // The module's update result as an SDK error (0 for success and unknown results).
    static int32_t translateResult(int32_t moduleResult);

private:
    int32_t packetVersion(uint32_t bit, const FirmwareVersionRequest* request,
                          FirmwareVersionReply* reply);
    int32_t install(const FirmwareImageRequest* request, uint32_t bits, int32_t mode);

    uint8_t m_cameraIndex;
    unsigned char m_identification[16] = {};
    uint16_t m_versionWords[8] = {};  // the list record's words at bytes 32 to 46
};

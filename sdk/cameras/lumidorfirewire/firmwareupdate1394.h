#pragma once

// The firmware updater of a FireWire camera: component count and versions through the SDK's
// firmware Ioctls, and the update sequence (boot loader start, flash erase and programming,
// application start) that the camera's guarded firmware load runs.
#include "cameras/common/firmwareupdatebase.h"
#include "firmwarehexinterpreter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class LumidorFirewire;

class FirmwareUpdate1394 : public FirmwareUpdateBase
{
public:
    FirmwareUpdate1394(LumidorFirewire* camera, uint64_t guid);

    // The number of components: 2 in service mode (firmware and FPGA), else 1.
    int32_t getStatus(void* outBuffer, int32_t* outSize) override;
    int32_t getVersionInfo(const FirmwareVersionRequest* request, FirmwareVersionReply* reply,
                           int32_t* outSize) override;
    // The camera's guarded firmware load with the request's image.
    int32_t update(const FirmwareImageRequest* request) override;
    int32_t sendControlCommand() override;
    int32_t updateComponent(const FirmwareImageRequest* request) override;
    int32_t verify(const FirmwareImageRequest* request, void* outBuffer, int32_t* outSize) override;

    // The update sequence with a firmware text; the camera ends in application mode on success.
    int32_t updateFirmware(const char* text, size_t length);
    // A flag that ends the waits for the loader and for the restarted firmware early (the
    // library is shutting down); the camera then stays where it is.
    void setStopRequest(const std::atomic<bool>* stop) { m_stop = stop; }

private:
    int32_t startLoader();
    int32_t checkLoaderVersion();
    int32_t startFirmware();
    // A command of up to three bytes whose echo and status are checked.
    int32_t checked(uint8_t code, uint8_t a, uint8_t b, uint32_t timeoutMs, uint8_t* answer = nullptr);
    void busReset();
    bool stopRequested() const { return m_stop && m_stop->load(); }

    LumidorFirewire* m_camera;
    uint64_t m_guid;
    FirmwareHexInterpreter m_hex;
    const std::atomic<bool>* m_stop = nullptr;
};

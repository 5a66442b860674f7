#pragma once

// The USB 2.0 administration: every operation forwarded to the outside transport module
// "UsbCamV.dll" (file libUsbCamV.so), bound by exported name; a missing name keeps its default.
#include "devadmin.h"
#include "win32.h"

class UsbCamVAdmin : public DevAdmin
{
public:
    static constexpr int kEntries = 50;

    UsbCamVAdmin();
    ~UsbCamVAdmin() override = default;

    // Reads the OS version and, in state 0, loads the module; the state afterwards.
    int ensureLoaded();
    int state() const { return mState; }

    int CanHandle(uint64_t nodeId, GUID* interfaceClass) override;
    void SetReportBits(uint32_t bits) override;
    int SetTransferMode(uint32_t) override { return 0; }
    int GetDeviceCount() override;
    int FindCameras(uint64_t mask, int* count, uint64_t* list) override;
    int ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument, bool loader, GUID* interfaceClass) override;
    int DisconnectCamera(uint64_t nodeId) override;
    int GetCameraVersion(uint64_t nodeId, CameraVersion* out) override;
    int Get1394DriverVersion(uint64_t nodeId, DriverVersionRecord* out) override;
    int OperateCommand(uint64_t nodeId, CommandRecord* record) override;
    int SendCommands(uint64_t nodeId, int count, CommandRecord** list, void* arg4, void* arg5) override;
    int WriteDataToCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags, void* out,
                          uint32_t timeoutMs) override;
    int ReadDataFromCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags, void* out,
                           uint32_t timeoutMs) override;
    int ConfigureFrameInterim(uint64_t nodeId, FRAME_FEATURES* record) override;
    int ConfigureFrame(uint64_t nodeId, FRAME_FEATURES* record) override;
    int ConfigureFrameEx(uint64_t nodeId, FRAME_FEATURES* record, int count) override;
    int QueryFrame(uint64_t nodeId, int32_t* out) override;
    int OpenFrameTransfer(uint64_t nodeId, FRAME_SEQUENCE* record) override;
    int CloseFrameTransfer(uint64_t nodeId) override;
    int GetConnectionState(uint64_t) override { return 1; }
    int StartAcquisition(uint64_t nodeId, ACQPARA* record) override;
    int AbortAcquisition(uint64_t nodeId) override;
    int InternConfig(uint64_t nodeId, uintptr_t value, uint32_t code) override;
    int GetFPGAStatus(uint64_t nodeId, int* out) override;
    int GetFPGALoadCapabilities(uint64_t nodeId, int* out) override;
    DevAdmin* IsConnected(uint64_t nodeId) override;
    void FinalizeDevices() override;
    void Init(FireCCallback callback, void* context) override;

    // The number of entries bound (pointer differs from its default).
    int bindUsbCamVModule(const char* library, const char* neighbour);

private:
    template<class Fn>
    Fn fn(int i) const { return reinterpret_cast<Fn>(mBound[i]); }

    OSVERSIONINFOA mOs{};
    bool mOsRead = false;
    int mState = 0;
    FARPROC mBound[kEntries];
    bool mTried[kEntries] = {};
    HMODULE mModule = nullptr;
};

// The one administration when its module is usable (state 2), else null.
UsbCamVAdmin* getUsbCamVAdmin();
// The process's one object, constructed on first use, never loading the module itself.
UsbCamVAdmin& usbCamVAdminObject();

#pragma once

// The administration of FireWire cameras: enumeration through the bus driver's interfaces, up
// to 16 connected devices, the connection order of their receptions, and the address ranges.
#include "addressrangelist.h"
#include "cvhpd.h"
#include "devadmin.h"
#include "device.h"
#include "deviceowner.h"

#include <array>
#include <memory>

class SecndAdmin : public DevAdmin, public CVhpd, public DeviceOwner
{
public:
    SecndAdmin();
    ~SecndAdmin() override;

    int CanHandle(uint64_t nodeId, GUID* interfaceClass) override;
    void SetReportBits(uint32_t bits) override { mReportBits = bits; }
    int SetTransferMode(uint32_t mode) override;
    int GetDeviceCount() override;
    int FindCameras(uint64_t mask, int* count, uint64_t* list) override;
    int ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument, bool loader, GUID* interfaceClass) override;
    int DisconnectCamera(uint64_t nodeId) override;
    int GetCameraVersion(uint64_t nodeId, CameraVersion* out) override;
    int Get1394DriverVersion(uint64_t nodeId, DriverVersionRecord* out) override;
    int OperateCommand(uint64_t nodeId, CommandRecord* record) override;
    int SendCommands(uint64_t nodeId, int count, CommandRecord** list, void* callback, void* context) override;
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
    int GetConnectionState(uint64_t nodeId) override;
    int StartAcquisition(uint64_t nodeId, ACQPARA* record) override;
    int AbortAcquisition(uint64_t nodeId) override;
    int InternConfig(uint64_t nodeId, uintptr_t value, uint32_t code) override;
    int GetFPGAStatus(uint64_t nodeId, int* out) override;
    int GetFPGALoadCapabilities(uint64_t nodeId, int* out) override;
    DevAdmin* IsConnected(uint64_t nodeId) override;
    void FinalizeDevices() override;
    void Init(FireCCallback callback, void* context) override;

    // DeviceOwner
    AddressRangeList& ranges() override { return mRanges; }
    FireCCallback eventCallback() const override { return mCallback; }
    void* eventContext() const override { return mContext; }
    const OSVERSIONINFOA& osVersion() const override { return mOs; }

    Device* device(uint64_t nodeId);
    Device& place(int i) { return *mDevices[size_t(i)]; }
    uint32_t reportBits() const { return mReportBits; }
    uint32_t transferMode() const { return mTransferMode; }

private:
    int commandDownload(Device& device, uint32_t length, const uint8_t* data);
    bool readNodeId(CVhpd& channel, uint64_t* id);

    AddressRangeList mRanges;
    CRITICAL_SECTION mConnectLock;
    OSVERSIONINFOA mOs{};
    HDEVINFO mFindList = nullptr;
    std::array<std::unique_ptr<Device>, 16> mDevices;
    FireCCallback mCallback = nullptr;
    void* mContext = nullptr;
    uint32_t mReportBits = 0;
    uint32_t mTransferMode = 1;
    bool mOptionFlag = false;
};

// The one administration, constructed on first use and destroyed when the library unloads
// (by the manager, after its threads have ended).
SecndAdmin& getSecndAdmin();
void destroySecndAdmin();

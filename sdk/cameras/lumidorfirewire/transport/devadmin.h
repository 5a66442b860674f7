#pragma once

// A device administration: every camera operation for the cameras of one kind of connection.
#include "commandrecords.h"
#include "win32types.h"
#include "firecdefs.h"

#include <cstdint>

struct DriverVersionRecord
{
    uint32_t value[5];
    char name[128];
};

class DevAdmin
{
public:
    virtual ~DevAdmin() = default;
    virtual int CanHandle(uint64_t nodeId, GUID* interfaceClass) = 0;
    virtual void SetReportBits(uint32_t bits) = 0;
    virtual int SetTransferMode(uint32_t mode) = 0;
    virtual int GetDeviceCount() = 0;
    virtual int FindCameras(uint64_t mask, int* count, uint64_t* list) = 0;
    virtual int ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument, bool loader,
                              GUID* interfaceClass) = 0;
    virtual int DisconnectCamera(uint64_t nodeId) = 0;
    virtual int GetCameraVersion(uint64_t nodeId, CameraVersion* out) = 0;
    virtual int Get1394DriverVersion(uint64_t nodeId, DriverVersionRecord* out) = 0;
    virtual int OperateCommand(uint64_t nodeId, CommandRecord* record) = 0;
    virtual int SendCommands(uint64_t nodeId, int count, CommandRecord** list, void* arg4, void* arg5) = 0;
    virtual int WriteDataToCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags,
                                  void* out, uint32_t timeoutMs) = 0;
    virtual int ReadDataFromCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags,
                                   void* out, uint32_t timeoutMs) = 0;
    virtual int ConfigureFrameInterim(uint64_t nodeId, FRAME_FEATURES* record) = 0;
    virtual int ConfigureFrame(uint64_t nodeId, FRAME_FEATURES* record) = 0;
    virtual int ConfigureFrameEx(uint64_t nodeId, FRAME_FEATURES* record, int count) = 0;
    virtual int QueryFrame(uint64_t nodeId, int32_t* out) = 0;
    virtual int OpenFrameTransfer(uint64_t nodeId, FRAME_SEQUENCE* record) = 0;
    virtual int CloseFrameTransfer(uint64_t nodeId) = 0;
    virtual int GetConnectionState(uint64_t nodeId) = 0;
    virtual int StartAcquisition(uint64_t nodeId, ACQPARA* record) = 0;
    virtual int AbortAcquisition(uint64_t nodeId) = 0;
    virtual int InternConfig(uint64_t nodeId, uintptr_t value, uint32_t code) = 0;
    virtual int GetFPGAStatus(uint64_t nodeId, int* out) = 0;
    virtual int GetFPGALoadCapabilities(uint64_t nodeId, int* out) = 0;
    virtual DevAdmin* IsConnected(uint64_t nodeId) = 0;
    virtual void FinalizeDevices() = 0;
    virtual void Init(FireCCallback callback, void* context) = 0;
};

#pragma once

// One FireWire camera of the FireWire administration: its command channel with the connection
// handshake, the command protocol, options and status area, and the reception objects on
// channels of their own.
#include "commandrecords.h"
#include "cvhpd.h"
#include "deviceflags.h"
#include "deviceowner.h"
#include "receivecmdresponse.h"
#include "receivemsg.h"
#include "transferdata.h"

#include <memory>

class RecvFrames;
class RecvFrmStatus;

// The frame buffer list: one entry per segment of a cycle.
struct FrameBufferEntry
{
    uint8_t* memory = nullptr;
    uint32_t expected = 0;
    std::atomic<uint32_t> received{0};
    uint32_t bufferIndex = 0; // the ACQPARA buffer record it lies in
};

class Device : public CVhpd
{
public:
    explicit Device(DeviceOwner* owner);
    ~Device() override;

    bool Open1394(uint64_t nodeId, const GUID& interfaceClass);
    bool InitConnection();
    bool PrepareOCReception();
    void OnDisconnect();
    void CloseDevice();
    void ExitOCReception();

    int SendCommand(CommandRecord* record);
    int SendLargeCommand(LargeCommandRecord* record);
    int SendRequestList(int n, CommandRecord** records, CommandResponseCallback callback, void* context);
    bool CreateCamStatus();
    void ReadCameraInfo();
    void getCameraInfo(CameraVersion* out) const;
    int SetOption(uintptr_t value, unsigned type);
    int BusReset();
    int ReadStatusArea(uint32_t offset, uint32_t length, uint8_t* buffer);
    int WriteStatusArea(uint32_t offset, uint32_t length, const uint8_t* data);
    int ReadStatusWord(uint32_t* word);
    int GetSpeedCode(uint32_t* code);
    void SetFrameMode(int mode);

    bool trace(int bit) const { return mFlags.test(bit); }

    DeviceFlags mFlags;
    TransferData mTransfer;
    ReceiveCmdResponse m_xRecvCmdResp;
    ReceiveMsg m_xReceiveMsg;
    std::unique_ptr<RecvFrames> m_xRecvFrames;
    std::unique_ptr<RecvFrmStatus> m_xRecvFrmStatus;
    DeviceOwner* mOwner;
    CVhpdBuffer mAnswerRequest{4116};
    uint64_t mCommandRangeStart = 0;
    uint32_t mCommandRangeLength = 0;
    char mPath[1320] = {};
    uint64_t mNodeId = 0;
    GUID mClass{};
    HDEVINFO mList = nullptr;
    int mIndex = -1;
    CRITICAL_SECTION mCommandLock;
    uint8_t mCameraInfo[124] = {};
    uint8_t mCameraStatus[32] = {};
    CommandRecord mStatusCommand{};
    uint8_t mStatusAnswer[128] = {};
    uint32_t mOwnership = 0;
    struct StatusRecord
    {
        uint32_t kind;
        uint32_t offset;
        uint32_t length;
        uint8_t data[116];
        uint64_t value8;
        uint32_t value4;
    };
    StatusRecord mStaging{};
    HANDLE mFrameStopEvent = nullptr;
    uint32_t mOptionValue = 800;
    // Frame reception (the frame buffer list is shared by the image and frame-status threads).
    std::unique_ptr<FrameBufferEntry[]> mFrameBuffers;
    uint32_t mFrameBufferCount = 0;
    std::atomic<uint32_t> mFrameSearchStart{0};
    std::atomic<int> mFrameMode{1};

private:
    bool ReadValidInfoFromCamera();
    int SendValidInfo(uint32_t word);
    int sendBlock(uint32_t reg, const uint8_t* block, DWORD bytes, uint8_t code, uint8_t* answer, int timeoutMs);
    int sendWithoutResponse(const CommandRecord* record);
};

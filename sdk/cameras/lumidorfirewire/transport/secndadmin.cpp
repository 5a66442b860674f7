#include "secndadmin.h"
#include "cameraregisters.h"
#include "firetrace.h"
#include "interfaceclasses.h"
#include "recvframes.h"
#include "recvfrmstatus.h"
#include "setupapiloader.h"
#include "../firewirecompanyids.h"

#include <cstring>

namespace {
SecndAdmin* g_admin = nullptr;
}

SecndAdmin& getSecndAdmin()
{
    if (!g_admin)
        g_admin = new SecndAdmin;
    return *g_admin;
}

void destroySecndAdmin()
{
    delete g_admin;
    g_admin = nullptr;
}

SecndAdmin::SecndAdmin()
{
    InitializeCriticalSection(&mConnectLock);
    mOs.dwOSVersionInfoSize = sizeof mOs;
    GetVersionExA(&mOs);
    for (auto& d : mDevices)
        d = std::make_unique<Device>(this);
}

SecndAdmin::~SecndAdmin()
{
    for (auto& d : mDevices)
        d.reset();
    DeleteCriticalSection(&mConnectLock);
}

bool SecndAdmin::readNodeId(CVhpd& channel, uint64_t* id)
{
    uint32_t address = 0;
    uint8_t record[56] = {};
    if (channel.GetNodeAddress(&address, 0) != 0 || channel.GetDeviceInfo(record) != 0)
        return false;
    *id = (uint64_t(loadBe32(record + 12)) << 32) | loadBe32(record + 16);
    return true;
}

int SecndAdmin::CanHandle(uint64_t nodeId, GUID* interfaceClass)
{
    SetupApiLoader& api = SetupApiLoader::instance();
    CVhpd channel;
    for (int c = 0; c < kCanHandleClassCount; ++c) {
        HDEVINFO list = api.getClassDevs(&kInterfaceClasses[c]);
        for (int index = 0; index < 63 && list; ++index) {
            if (channel.OpenInterface(index, list, &kInterfaceClasses[c]) != 0)
                break;
            uint64_t id = 0;
            const bool match = readNodeId(channel, &id) && id == nodeId;
            channel.Close();
            if (match) {
                if (interfaceClass)
                    *interfaceClass = kInterfaceClasses[c];
                api.destroyList(list);
                return 1;
            }
        }
        api.destroyList(list);
    }
    return 0;
}

int SecndAdmin::SetTransferMode(uint32_t mode)
{
    if (mode >= 1 && mode <= 4)
        mTransferMode = mode;
    return int(mode) - 1;
}

int SecndAdmin::GetDeviceCount()
{
    int n = 0;
    for (auto& d : mDevices)
        n += d->mFlags.test(FlagOwned);
    return n;
}

int SecndAdmin::FindCameras(uint64_t mask, int* count, uint64_t* list)
{
    if (!count)
        return 1;
    if (*count == 0 || !list)
        return 5;
    int free = *count;
    const uint64_t reference = list[0];
    int written = 0;
    SetupApiLoader& api = SetupApiLoader::instance();
    CVhpd channel;
    for (int c = 0; c < kInterfaceClassCount; ++c) {
        api.destroyList(mFindList);
        mFindList = api.getClassDevs(&kInterfaceClasses[c]);
        for (int index = 0; index < 63 && mFindList; ++index) {
            if (channel.OpenInterface(index, mFindList, &kInterfaceClasses[c]) != 0)
                break;
            uint64_t id = 0;
            const bool ok = readNodeId(channel, &id);
            channel.Close();
            if (!ok || (id & mask) != (reference & mask))
                continue;
            bool known = false;
            for (int i = 0; i < written; ++i)
                known |= list[i] == id;
            if (known || free == 0)
                break;
            list[written++] = id;
            --free;
        }
    }
    api.destroyList(mFindList);
    mFindList = nullptr;
    *count = written;
    return 0;
}

Device* SecndAdmin::device(uint64_t nodeId)
{
    for (auto& d : mDevices)
        if (d->mNodeId == nodeId && (d->mNodeId != 0 || d->mFlags.test(FlagOpen)))
            return d.get();
    return nullptr;
}

int SecndAdmin::ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument, bool loader, GUID* interfaceClass)
{
    EnterCriticalSection(&mConnectLock);
    Device* d = device(nodeId);
    int result = 0;
    if (d && d->mFlags.test(FlagOwned)) {
        LeaveCriticalSection(&mConnectLock);
        result = 12;
        FIRE_TRACE(d->trace(FlagTraceGeneral) && !loader, "FireC_ConnectCamera: res=%d\n", result);
        return result;
    }
    if (!d) {
        for (auto& candidate : mDevices)
            if (!candidate->mFlags.test(FlagOpen)) {
                d = candidate.get();
                break;
            }
        if (!d) {
            LeaveCriticalSection(&mConnectLock);
            return 11;
        }
    }
    d->mFlags.clearAll();
    if (mReportBits)
        d->SetOption(mReportBits, 3);
    FIRE_TRACE(d->trace(FlagTraceGeneral), "\nGuid=0x%16.16llX\n", static_cast<unsigned long long>(nodeId));
    GUID cls{};
    if (interfaceClass && *interfaceClass != GUID{})
        cls = *interfaceClass;
    else if (CanHandle(nodeId, &cls) != 1) {
        LeaveCriticalSection(&mConnectLock);
        return 1;
    }
    d->SetOption(mOptionFlag ? 1 : 0, 7);
    const char* failure = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt) {
            DisconnectCamera(nodeId);
            Sleep(800);
        }
        failure = nullptr;
        if (!d->Open1394(nodeId, cls)) {
            FIRE_TRACE(d->trace(FlagTraceGeneral), "Open Device failed\n");
            result = 13;
            break;
        }
        if (!d->InitConnection()) {
            FIRE_TRACE(d->trace(FlagTraceGeneral), "Device:: InitConnection failed\n");
            failure = "";
            continue;
        }
        d->mFlags.set(FlagOwned);
        d->mClass = cls;
        if (!d->PrepareOCReception()) {
            failure = "PrepareOCReception failed\n";
            continue;
        }
        result = 0;
        if (loader)
            break;
        if (!d->m_xRecvCmdResp.PrepareReception()) {
            failure = "m_xRecvCmdResp.PrepareReception() failed\n";
            continue;
        }
        if (handler && !d->m_xReceiveMsg.PrepareReception(handler, argument)) {
            failure = "m_xReceiveMsg.PrepareReception() failed\n";
            continue;
        }
        if (!d->m_xRecvFrames->PrepareReception()) {
            failure = "m_xRecvFrames.PrepareReception() failed\n";
            continue;
        }
        if (mTransferMode >= 1 && mTransferMode <= 4)
            d->SetFrameMode(int(mTransferMode));
        if (!d->m_xRecvFrmStatus->PrepareReception()) {
            failure = "m_xRecvFrmStatus.PrepareReception() failed\n";
            continue;
        }
        const uint64_t base = (nodeId & ~uint64_t(0xFFFF)) ^ (kFireWireCompanyA << 40);
        for (uint64_t m : {0x14, 0x15, 0x17, 0x18, 0x29, 0x2C})
            if (base == m << 16)
                InternConfig(nodeId, 1000, 8);
        break;
    }
    if (failure) {
        DisconnectCamera(nodeId);
        if (*failure)
            FIRE_TRACE(d->trace(FlagTraceGeneral), "%s", failure);
        result = 13;
    }
    LeaveCriticalSection(&mConnectLock);
    FIRE_TRACE(!loader && (result == 0 || result == 13) && d->trace(FlagTraceGeneral), "FireC_ConnectCamera: res=%d\n",
               result);
    return result;
}

// Disconnects hold the connect lock too: a plug event's identification and the SDK's exit could
// otherwise end one device's reception threads at once, and the second freed the buffers of a
// thread the first was still waiting for.
int SecndAdmin::DisconnectCamera(uint64_t nodeId)
{
    EnterCriticalSection(&mConnectLock);
    Device* d = device(nodeId);
    int result = 13;
    if (d) {
        d->OnDisconnect();
        result = d->mFlags.test(FlagOwned) ? 1 : 0;
    }
    LeaveCriticalSection(&mConnectLock);
    return result;
}

int SecndAdmin::GetCameraVersion(uint64_t nodeId, CameraVersion* out)
{
    if (!out)
        return 5;
    Device* d = device(nodeId);
    if (!d)
        return 13;
    d->ReadCameraInfo();
    if (!d->mFlags.test(FlagCameraInfoValid))
        return 8;
    d->getCameraInfo(out);
    return 0;
}

int SecndAdmin::Get1394DriverVersion(uint64_t nodeId, DriverVersionRecord* out)
{
    if (!out)
        return 5;
    Device* d = device(nodeId);
    uint8_t version[12] = {};
    if (!d || d->GetDriverVersion(version) != 0)
        return 1;
    out->value[0] = version[3];
    out->value[1] = version[2];
    out->value[2] = 2007;
    out->value[3] = 2;
    out->value[4] = 15;
    snprintf(out->name, sizeof out->name, "%s", "t1394bus_x64.sys");
    return 0;
}

int SecndAdmin::OperateCommand(uint64_t nodeId, CommandRecord* record)
{
    Device* d = device(nodeId);
    return d ? d->SendCommand(record) : 13;
}

int SecndAdmin::SendCommands(uint64_t nodeId, int count, CommandRecord** list, void* callback, void* context)
{
    Device* d = device(nodeId);
    return d ? d->SendRequestList(count, list, reinterpret_cast<CommandResponseCallback>(callback), context) : 13;
}

int SecndAdmin::commandDownload(Device& d, uint32_t length, const uint8_t* data)
{
    uint8_t answer[128];
    CommandRecord start{};
    start.command[0] = 0x70;
    memcpy(start.command + 4, &length, 4);
    start.answer = answer;
    start.timeoutMs = 1000;
    int result = d.SendCommand(&start);
    uint32_t sent = 0;
    while (result == 0 && sent < length) {
        LargeCommandRecord chunk{};
        const uint16_t n = uint16_t(std::min<uint32_t>(2040, length - sent));
        chunk.command[0] = 0x70;
        chunk.command[1] = 0x40;
        memcpy(chunk.command + 2, &n, 2);
        memcpy(chunk.command + 4, data + sent, n);
        chunk.answer = answer;
        chunk.timeoutMs = 1000;
        result = d.SendLargeCommand(&chunk);
        sent += n;
    }
    CommandRecord end = start;
    end.command[1] = 0x80;
    const int last = d.SendCommand(&end);
    return result != 0 ? result : last;
}

int SecndAdmin::WriteDataToCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags,
                                  void* out, uint32_t timeoutMs)
{
    Device* d = device(nodeId);
    if (!d)
        return 13;
    if (kind == 2 && commandDownload(*d, length, static_cast<const uint8_t*>(buffer)) == 0)
        return 0;
    return d->mTransfer.ToCamera(length, buffer, kind, flags, out, int(timeoutMs));
}

int SecndAdmin::ReadDataFromCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags,
                                   void* out, uint32_t timeoutMs)
{
    Device* d = device(nodeId);
    return d ? d->mTransfer.FromCamera(length, buffer, kind, flags, out, int(timeoutMs)) : 13;
}

int SecndAdmin::ConfigureFrameInterim(uint64_t nodeId, FRAME_FEATURES* record)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->ConfigureFrameDo(record, 1) : 13;
}

int SecndAdmin::ConfigureFrame(uint64_t nodeId, FRAME_FEATURES* record)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->ConfigureFrameDo(record, 0) : 13;
}

int SecndAdmin::ConfigureFrameEx(uint64_t nodeId, FRAME_FEATURES* record, int count)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->ConfigureFrameDo(record, count) : 13;
}

int SecndAdmin::QueryFrame(uint64_t nodeId, int32_t* out)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->QueryFrame(out) : 13;
}

int SecndAdmin::OpenFrameTransfer(uint64_t nodeId, FRAME_SEQUENCE* record)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->OpenFrameTransfer(record) : 13;
}

int SecndAdmin::CloseFrameTransfer(uint64_t nodeId)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->CloseFrameTransfer() : 13;
}

int SecndAdmin::GetConnectionState(uint64_t nodeId)
{
    Device* d = device(nodeId);
    if (!d)
        return -2;
    if (d->mFlags.test(FlagFrameState))
        return 0;
    return d->mFlags.test(FlagFrameTransferOpen) ? 1 : -1;
}

int SecndAdmin::StartAcquisition(uint64_t nodeId, ACQPARA* record)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->StartAcquisition(record) : 13;
}

int SecndAdmin::AbortAcquisition(uint64_t nodeId)
{
    Device* d = device(nodeId);
    return d ? d->m_xRecvFrames->AbortRequest() : 13;
}

int SecndAdmin::InternConfig(uint64_t nodeId, uintptr_t value, uint32_t code)
{
    if (nodeId == 0) {
        if (code == 3)
            mReportBits = uint32_t(value) & 0xFF000000u;
        else if (code == 7)
            mOptionFlag = value != 0;
        return 0;
    }
    if (code == 3) {
        mReportBits = uint32_t(value) & 0xFF000000u;
        return 1;
    }
    if (code == 0x42525354) {
        Device* d = device(nodeId);
        if (d && d->BusReset() == 0)
            return 0;
        bool any = false;
        for (int n = 0; n < 1024; ++n) {
            CVhpd channel;
            if (channel.OpenBusDevice(n) == 0)
                any |= channel.BusReset() == 0;
        }
        if (!any) {
            SetupApiLoader& api = SetupApiLoader::instance();
            for (int c = 0; c < kInterfaceClassCount; ++c) {
                HDEVINFO list = api.getClassDevs(&kInterfaceClasses[c]);
                for (int index = 0; index < 63 && list; ++index) {
                    CVhpd channel;
                    if (channel.OpenInterface(index, list, &kInterfaceClasses[c]) == 0)
                        any |= channel.BusReset() == 0;
                }
                api.destroyList(list);
            }
        }
        return any ? 0 : 1;
    }
    Device* d = device(nodeId);
    return d ? d->SetOption(value, code) : 13;
}

int SecndAdmin::GetFPGAStatus(uint64_t nodeId, int* out)
{
    if (!out)
        return 5;
    Device* d = device(nodeId);
    if (!d)
        return 13;
    if (!d->CreateCamStatus())
        return 1;
    *out = d->mCameraStatus[24];
    return 0;
}

int SecndAdmin::GetFPGALoadCapabilities(uint64_t nodeId, int* out)
{
    if (!out)
        return 5;
    Device* d = device(nodeId);
    if (!d)
        return 13;
    Sleep(200);
    if (!d->CreateCamStatus())
        return 1;
    if (d->mCameraStatus[27] != 0xFF)
        return 3;
    *out = d->mCameraStatus[25];
    return 0;
}

DevAdmin* SecndAdmin::IsConnected(uint64_t nodeId)
{
    return device(nodeId) ? this : nullptr;
}

void SecndAdmin::FinalizeDevices()
{
    EnterCriticalSection(&mConnectLock);
    for (auto& d : mDevices)
        if (d->mFlags.test(FlagOpen))
            d->OnDisconnect();
    LeaveCriticalSection(&mConnectLock);
}

void SecndAdmin::Init(FireCCallback callback, void* context)
{
    mCallback = callback;
    mContext = context;
}

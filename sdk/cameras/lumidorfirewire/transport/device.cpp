#include "device.h"
#include "cameraregisters.h"
#include "fireids.h"
#include "firetrace.h"
#include "recvframes.h"
#include "recvfrmstatus.h"
#include "setupapiloader.h"
#include "../firewirecompanyids.h"

#include <cstring>

namespace {
bool writeFailedByTimeout(DWORD status) { return status == vhpd::StatusTimeout || status == VHPD_TIMEOUT; }

int statusResult(uint8_t status, bool echoMatches)
{
    switch (status) {
    case 0: return echoMatches ? 0 : 23;
    case 1:
    case 7: return 24;
    case 2: return 25;
    case 3: return 26;
    case 4: return 27;
    case 5: return 28;
    case 6: return 14;
    case 8: return 3;
    case 16:
    case 17: return 7;
    default: return 23;
    }
}
} // namespace

Device::Device(DeviceOwner* owner)
    : mTransfer(this), m_xRecvCmdResp(this), m_xReceiveMsg(this), mOwner(owner)
{
    InitializeCriticalSection(&mCommandLock);
    mStatusCommand.answer = mStatusAnswer;
    mStatusCommand.timeoutMs = 1000;
    mStaging.length = 128;
    mFrameStopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_xRecvFrames = std::make_unique<RecvFrames>(this);
    m_xRecvFrmStatus = std::make_unique<RecvFrmStatus>(this);
}

Device::~Device()
{
    // The reception threads end before the device's members go.
    m_xRecvFrmStatus->stop();
    m_xRecvFrames->stopImageThread();
    m_xReceiveMsg.stop();
    m_xRecvCmdResp.stop();
    CloseDevice();
    CloseHandle(mFrameStopEvent);
    DeleteCriticalSection(&mCommandLock);
}

bool Device::Open1394(uint64_t nodeId, const GUID& interfaceClass)
{
    if (mFlags.test(FlagOpen))
        return true;
    SetupApiLoader& api = SetupApiLoader::instance();
    mList = api.getClassDevs(&interfaceClass);
    bool found = false;
    for (int index = 0; index < 63 && mList; ++index) {
        if (OpenInterface(index, mList, &interfaceClass) != 0)
            break;
        uint32_t address = 0;
        uint8_t record[56] = {};
        if (GetNodeAddress(&address, 0) == 0 && GetDeviceInfo(record) == 0) {
            const uint64_t id = (uint64_t(loadBe32(record + 12)) << 32) | loadBe32(record + 16);
            if (id == nodeId) {
                mIndex = index;
                mNodeId = nodeId;
                if (!MyGet1394GUID(getDevicePath(), nodeId, mPath, sizeof mPath, &mOwner->osVersion()))
                    FIRE_TRACE(trace(FlagTraceGeneral),
                               "FireCamV: Device::Open1394 => MyGet1394GUID() failed: guid=%016llX, string=%s\n",
                               static_cast<unsigned long long>(nodeId), getDevicePath());
                mClass = interfaceClass;
                found = true;
                break;
            }
        }
        Close();
    }
    if (found) {
        uint8_t version[12] = {};
        GetDriverVersion(version);
        FIRE_TRACE(trace(FlagTraceGeneral), "Open1394 OK vhpdstate=%8.8X\n", 0u);
        FIRE_TRACE(trace(FlagTraceGeneral), "Secnd:IFVersion(hi,lo)= %u,%u DriverVersion(hi,lo) = %u,%u\n",
                   version[1], version[0], version[3], version[2]);
        mFlags.set(FlagOpen);
    } else {
        FIRE_TRACE(trace(FlagTraceGeneral), "Open1394 FAILED vhpdstate=%8.8X\n", VHPD_OPEN_FAILED);
        mFlags.clear(FlagOpen);
        api.destroyList(mList);
        mList = nullptr;
        mIndex = -1;
    }
    return mFlags.test(FlagOpen);
}

int Device::SendValidInfo(uint32_t word)
{
    uint8_t wire[4];
    storeBe32(wire, word);
    const DWORD status = writeRegisterRaw(*this, RegOwnership, wire, 4, kNoTimeout);
    const char* name = word == C1394_HOSTGUID_VALID ? "C1394_HOSTGUID_VALID" : "C1394_HOSTGUID_INVALID";
    if (status == 0) {
        FIRE_TRACE(trace(FlagTraceGeneral), "ValidInfo %s succesfull sended\n", name);
        return 0;
    }
    FIRE_TRACE(trace(FlagTraceGeneral), "ValidInfo %s send failed\n", name);
    FIRE_TRACE(trace(FlagTraceGeneral), "SendValidInfo: vhpdstate=%8.8X\n", status);
    return 1;
}

bool Device::ReadValidInfoFromCamera()
{
    uint8_t wire[4] = {};
    const DWORD status = readRegisterRaw(*this, RegOwnership, wire, 4, nullptr, 1000);
    mOwnership = loadBe32(wire);
    FIRE_TRACE(trace(FlagTraceGeneral), "ReadValidInfoFromCamera: resv=%d, ValidInfo=%8.8X\n", int(status), mOwnership);
    return status == 0;
}

bool Device::InitConnection()
{
    const uint64_t a = kFireWireCompanyA << 40;
    Sleep(mNodeId >= (a | 0x200000) && mNodeId <= (a | 0x20FFFF) ? 500 : 300);
    uint8_t host[vhpd::kHostInfoSize] = {};
    DWORD status = GetLocalHostInfo(0, host, sizeof host);
    if (status != 0) {
        FIRE_TRACE(trace(FlagTraceGeneral), "GetLocalHostInfo: vhpdstate=%8.8X\n", status);
        return false;
    }
    uint64_t hostId;
    memcpy(&hostId, host, 8);

    // GetHostGUIDFromCamera: up to two reads, 100 ms apart; a time-out counts as read.
    uint8_t cameraHost[8] = {};
    bool read = false;
    for (int attempt = 0; attempt < 2 && !read; ++attempt) {
        if (attempt)
            Sleep(100);
        status = readRegisterRaw(*this, RegHostId, cameraHost, 8, nullptr, kNoTimeout);
        FIRE_TRACE(trace(FlagTraceGeneral), "GetHostGUIDFromCamera: AsyncReadSync: vhpdstate=%8.8X\n", status);
        read = status == 0 || status == VHPD_TIMEOUT;
    }
    FIRE_TRACE(trace(FlagTraceGeneral), "GetHostGUIDFromCamera: res=%d\n", read ? 0 : 1);
    if (!read)
        return false;
    const uint64_t cameraHostId = (uint64_t(loadBe32(cameraHost)) << 32) | loadBe32(cameraHost + 4);

    bool ok = false;
    if (ReadValidInfoFromCamera()) {
        if (mOwnership != C1394_HOSTGUID_VALID) {
            const int res = SendValidInfo(C1394_HOSTGUID_VALID);
            FIRE_TRACE(trace(FlagTraceGeneral), "SendValidInfoToCamera: res=%d, ValidInfo=%8.8X\n", res,
                       C1394_HOSTGUID_VALID);
            if (res == 0) {
                uint8_t wire[8];
                storeBe32(wire, uint32_t(hostId >> 32));
                storeBe32(wire + 4, uint32_t(hostId));
                status = writeRegisterRaw(*this, RegHostId, wire, 8, kNoTimeout);
                ok = status == 0 || status == VHPD_TIMEOUT;
                if (ok)
                    mFlags.set(FlagOwnIdWritten);
                FIRE_TRACE(trace(FlagTraceGeneral), "SendOwnGUIDToCamera: res=%d\n", ok ? 0 : 1);
            }
        } else if (cameraHostId == hostId) {
            SendValidInfo(C1394_HOSTGUID_INVALID);
            Sleep(100);
            SendValidInfo(C1394_HOSTGUID_VALID);
            FIRE_TRACE(trace(FlagTraceGeneral), "FireC_ConnectCamera: connecting with suitable host\n");
            ok = true;
        }
    }
    uint32_t speed = 0;
    SetOption(reinterpret_cast<uintptr_t>(&speed), 9);
    return ok;
}

bool Device::PrepareOCReception()
{
    if (mCommandRangeLength) {
        DisableAddressRange();
        FreeAddressRange();
        mOwner->ranges().release(mCommandRangeStart, mCommandRangeLength);
        mCommandRangeLength = 0;
    }
    vhpd::RangeRecord record{0, 0, 132, 2, 32, 0};
    bool ok = mOwner->ranges().allocate(*this, record) && EnableAddressRange() == 0;
    if (ok) {
        mCommandRangeStart = record.start;
        mCommandRangeLength = 132;
        if (announceRange(*this, record.start, NotifyCommandAnswers) != 0) {
            DisableAddressRange();
            FreeAddressRange();
            mOwner->ranges().release(record.start, 132);
            mCommandRangeLength = 0;
            ok = false;
        }
    }
    if (ok) {
        mFlags.set(FlagCommandRangeAnnounced);
        mFlags.set(FlagCommandRangeSetUp);
    }
    FIRE_TRACE(trace(FlagTraceGeneral), ok ? "PrepareOCReception() OK\n" : "PrepareOCReception()FAILED\n");
    return ok;
}

int Device::sendBlock(uint32_t reg, const uint8_t* block, DWORD bytes, uint8_t code, uint8_t* answer, int timeoutMs)
{
    EnterCriticalSection(&mCommandLock);
    if (!WaitAddressRangeNotification(&mAnswerRequest)) {
        LeaveCriticalSection(&mCommandLock);
        return 1;
    }
    DWORD status = writeRegisterBlock(*this, reg, block, bytes, kNoTimeout);
    if (status != 0) {
        CancelRequests();
        WaitRequest(&mAnswerRequest, INFINITE);
        LeaveCriticalSection(&mCommandLock);
        return writeFailedByTimeout(status) ? 6 : 28;
    }
    status = WaitRequest(&mAnswerRequest, DWORD(timeoutMs));
    if (status != 0) {
        if (mAnswerRequest.mStatus == ERROR_IO_PENDING) {
            // Nothing may complete into the record once the command lock is left.
            CancelRequests();
            WaitRequest(&mAnswerRequest, INFINITE);
        }
        LeaveCriticalSection(&mCommandLock);
        return writeFailedByTimeout(status) ? 6 : 1;
    }
    uint8_t reply[132];
    status = AddressRangeReadBuffer(0, reply, sizeof reply);
    LeaveCriticalSection(&mCommandLock);
    if (status != 0)
        return 1;
    vhpd::swapQuadlets(reply, sizeof reply);
    if (reply[0] != block[0] || reply[1] != block[1])
        return 23;
    memcpy(answer, reply + 4, 128);
    return statusResult(reply[5], reply[4] == code);
}

int Device::sendWithoutResponse(const CommandRecord* record)
{
    uint8_t block[36] = {record->target, 3, 0, 0};
    memcpy(block + 4, record->command, 32);
    return writeRegisterBlock(*this, RegCommand, block, sizeof block, kNoTimeout) == 0 ? 0 : 1;
}

int Device::SendCommand(CommandRecord* record)
{
    if (!record || record->timeoutMs == -1)
        return 5;
    if (trace(FlagTraceCommands)) {
        for (int i = 0; i < 8; ++i)
            fireTrace(" %2.2X", record->command[i]);
        fireTrace("\n");
    }
    if (!record->answer)
        return sendWithoutResponse(record);
    uint8_t block[36] = {};
    memcpy(block + 4, record->command, 32);
    return sendBlock(RegCommand, block, sizeof block, record->command[0], record->answer, record->timeoutMs);
}

int Device::SendLargeCommand(LargeCommandRecord* record)
{
    if (!record || record->timeoutMs == -1 || !record->answer)
        return 5;
    std::vector<uint8_t> block(2048, 0);
    memcpy(block.data() + 4, record->command, 2044);
    return sendBlock(RegLargeCommand, block.data(), 2048, record->command[0], record->answer, record->timeoutMs);
}

int Device::SendRequestList(int n, CommandRecord** records, CommandResponseCallback callback, void* context)
{
    if (n < 1 || !records)
        return 4;
    EnterCriticalSection(&m_xRecvCmdResp.mLock);
    m_xRecvCmdResp.mCallback = callback;
    m_xRecvCmdResp.mContext = context;
    std::vector<uint8_t> block;
    try {
        block.assign(size_t(n) * 36, 0);
    } catch (const std::bad_alloc&) {
        LeaveCriticalSection(&m_xRecvCmdResp.mLock);
        return 4;
    }
    std::vector<uint16_t> tags;
    for (int i = 0; i < n; ++i) {
        uint8_t* entry = block.data() + size_t(i) * 36;
        CommandRecord* r = records[i];
        entry[0] = r->target;
        if (r->answer) {
            const uint16_t tag = m_xRecvCmdResp.enterPending(r);
            tags.push_back(tag);
            entry[1] = 2;
            entry[2] = uint8_t(tag);
            entry[3] = uint8_t(tag >> 8);
        } else {
            entry[1] = 3;
        }
        memcpy(entry + 4, r->command, 32);
    }
    LeaveCriticalSection(&m_xRecvCmdResp.mLock);
    const int result = mTransfer.ToCamera(uint32_t(block.size()), block.data(), 3, 1, nullptr, n * 1000);
    if (result != 0) {
        // A failed list gives its records back to the caller: a late answer must not reach them.
        EnterCriticalSection(&m_xRecvCmdResp.mLock);
        for (size_t i = 0, k = 0; i < size_t(n) && k < tags.size(); ++i) {
            if (!records[i]->answer)
                continue;
            auto it = m_xRecvCmdResp.mPending.find(tags[k++]);
            if (it != m_xRecvCmdResp.mPending.end() && it->second.record == records[i])
                m_xRecvCmdResp.mPending.erase(it);
        }
        LeaveCriticalSection(&m_xRecvCmdResp.mLock);
    }
    return result;
}

bool Device::CreateCamStatus()
{
    const int32_t previous = mStatusCommand.timeoutMs;
    memset(mStatusCommand.command, 0, sizeof mStatusCommand.command);
    mStatusCommand.command[0] = 0x11;
    mStatusCommand.timeoutMs = 10000;
    const int res = SendCommand(&mStatusCommand);
    mStatusCommand.timeoutMs = previous;
    if (res == 0)
        memcpy(mCameraStatus, mStatusAnswer, 32);
    FIRE_TRACE(trace(FlagTraceGeneral), "SecndVhpd:CreateCamStatus:rescamstate=%d\n", res);
    return res == 0;
}

void Device::ReadCameraInfo()
{
    if (!mFlags.test(FlagOwned) || !mFlags.test(FlagCommandRangeAnnounced))
        return;
    uint8_t answer[128] = {};
    CommandRecord record{};
    record.command[0] = 0x01;
    record.answer = answer;
    record.timeoutMs = 1000;
    mFlags.clear(FlagCameraInfoValid);
    const int res = SendCommand(&record);
    if (res == 0) {
        memcpy(mCameraInfo, answer, 124);
        mFlags.set(FlagCameraInfoValid);
        return;
    }
    if (res != 6 && res != 24 && res != 27)
        return;
    memset(answer, 0, sizeof answer);
    record.command[0] = 0xE1;
    if (SendCommand(&record) == 0 && memcmp(answer + 12, "1394", 4) == 0) {
        memcpy(mCameraInfo + 2, answer + 2, 10);
        memcpy(mCameraInfo + 12, answer + 12, 112);
        mCameraInfo[123] = '\0';
    }
}

void Device::getCameraInfo(CameraVersion* out) const
{
    out->field[0] = mCameraInfo[4];
    out->field[1] = mCameraInfo[5];
    out->field[2] = uint32_t(mCameraInfo[10] | (mCameraInfo[11] << 8));
    out->field[3] = mCameraInfo[9];
    out->field[4] = mCameraInfo[8];
    memcpy(out->text, mCameraInfo + 12, 112);
    out->text[111] = '\0';
}

int Device::GetSpeedCode(uint32_t* code)
{
    uint32_t row = 0, column = 0;
    if (GetNodeAddress(&row, 0) != 0 || GetNodeAddress(&column, 0x200) != 0)
        return 1;
    std::vector<uint8_t> map(vhpd::kHostInfoSize, 0);
    if (GetLocalHostInfo(5, map.data(), DWORD(map.size())) != 0)
        return 1;
    const size_t at = 8 + 64 * size_t(row & 0x3F) + (column & 0x3F);
    if (at >= map.size())
        return 1;
    *code = map[at];
    return 0;
}

int Device::SetOption(uintptr_t value, unsigned type)
{
    switch (type) {
    case 0:
        mOptionValue = uint32_t(value);
        return 0;
    case 1:
        mFlags.assign(FlagReceptionOnly, value != 0);
        return 0;
    case 2:
        if (value)
            *reinterpret_cast<uint32_t*>(value) = mOptionValue;
        return 1;
    case 3:
        mFlags.setTraceMask(uint32_t(value));
        return 1;
    case 4:
        mFlags.assign(FlagSelectionUnchanged, value != 0);
        return 1;
    case 5:
        if (value == 0)
            return 3;
        SetFrameMode(int(value));
        return 0;
    case 6: {
        auto* record = reinterpret_cast<StatusRecord*>(value);
        if (!record)
            return 5;
        if (record->kind == 1)
            return ReadStatusArea(record->offset, record->length, record->data);
        if (record->kind == 2 || record->kind == 4 || record->kind == 5)
            mStaging = *record;
        else if (record->kind == 3)
            WriteStatusArea(mStaging.offset, mStaging.length, mStaging.data);
        return 1;
    }
    case 7:
        mFlags.assign(FlagHostNotifications, value != 0);
        return 1;
    case 8:
        m_xRecvFrames->mAbortTimeoutMs = int(value);
        return 1;
    case 9: {
        uint32_t code = 0;
        const int res = GetSpeedCode(&code);
        if (res == 0 && value)
            *reinterpret_cast<uint32_t*>(value) = code;
        FIRE_TRACE(trace(FlagTraceFrames), "SpeedCap=%d\n", int(code));
        return res;
    }
    default:
        return 5;
    }
}

int Device::BusReset()
{
    return CVhpd::BusReset() == 0 ? 0 : 1;
}

int Device::ReadStatusArea(uint32_t offset, uint32_t length, uint8_t* buffer)
{
    if (!mFlags.test(FlagStatusArea) || !mFlags.test(FlagHostNotifications))
        return 3;
    if (offset > 124 || offset + length > 128 || !buffer || !length)
        return 5;
    uint8_t area[128] = {};
    DWORD got = 0;
    const DWORD status = readRegisterRaw(*this, RegStatusArea, area, 128, &got, 1000, 0);
    if (status != 0 || got < 128)
        return 1;
    vhpd::swapQuadlets(area, 128);
    memcpy(buffer + offset, area + offset, length);
    return 0;
}

int Device::WriteStatusArea(uint32_t offset, uint32_t length, const uint8_t* data)
{
    if (!mFlags.test(FlagStatusArea) || !mFlags.test(FlagHostNotifications))
        return 3;
    if (offset > 124 || offset + length > 128 || !data || !length)
        return 5;
    uint8_t block[128] = {};
    memcpy(block + offset, data, length);
    vhpd::swapQuadlets(block, 128);
    return writeRegisterRaw(*this, RegStatusArea + offset, block + offset, length, kNoTimeout) == 0 ? 0 : 1;
}

int Device::ReadStatusWord(uint32_t* word)
{
    uint8_t wire[4] = {};
    if (readRegisterRaw(*this, RegStatusArea, wire, 4, nullptr, 1000) != 0)
        return 1;
    if (word)
        *word = loadBe32(wire);
    return 0;
}

void Device::SetFrameMode(int mode)
{
    if (mFlags.test(FlagFrameTransferOpen)) {
        m_xRecvFrames->AbortRequest();
        m_xRecvFrames->CloseFrameTransfer();
    }
    mFrameMode = mode;
}

void Device::ExitOCReception()
{
    if (!mFlags.test(FlagCommandRangeAnnounced))
        return;
    EnterCriticalSection(&mCommandLock);
    writeNotificationAddress(*this, uint32_t(mCommandRangeStart),
                             uint32_t((mCommandRangeStart >> 32) & 0xFFFF) | 0x80010000u);
    DisableAddressRange();
    FreeAddressRange();
    mFlags.clear(FlagCommandRangeSetUp);
    mOwner->ranges().release(mCommandRangeStart, mCommandRangeLength);
    mCommandRangeLength = 0;
    mFlags.clear(FlagCommandRangeAnnounced);
    LeaveCriticalSection(&mCommandLock);
}

void Device::OnDisconnect()
{
    if (!mFlags.test(FlagOpen))
        return;
    FIRE_TRACE(trace(FlagTraceGeneral), "Device:: OnDisconnect start \n");
    if (mFlags.test(FlagHostNotifications)) {
        uint32_t word = 0;
        ReadStatusWord(&word);
        if (FireCCallback callback = mOwner->eventCallback()) {
            callback(8, mOwner->eventContext(), 0, 0, mNodeId);
            callback(9, mOwner->eventContext(), 0, 0, mNodeId);
        }
        if (mStaging.kind == 5) {
            memset(mStaging.data, 0, sizeof mStaging.data);
            mStaging.offset = 0;
            mStaging.length = 128;
            mStaging.kind = 3;
            uint8_t zeros[128] = {};
            WriteStatusArea(0, 128, zeros);
        }
        ReadStatusWord(&word);
        mFlags.clear(FlagHostNotifications);
    }
    m_xRecvFrames->ExitReception();
    m_xRecvFrmStatus->ExitReception();
    m_xReceiveMsg.ExitReception();
    m_xRecvCmdResp.ExitReception();
    mTransfer.Close();
    ExitOCReception();
    if (mFlags.test(FlagOwned)) {
        SendValidInfo(C1394_HOSTGUID_INVALID);
        mFlags.clear(FlagOwned);
    }
    mFlags.clear(FlagOwnIdWritten);
    mFlags.clear(FlagCameraInfoValid);
    CloseDevice();
    memset(mCameraStatus, 0, sizeof mCameraStatus);
    mCameraStatus[24] = 3;
    FIRE_TRACE(trace(FlagTraceGeneral), "Device:: OnDisconnect end \n");
}

void Device::CloseDevice()
{
    if (!mFlags.test(FlagOpen))
        return;
    Close();
    mFlags.clear(FlagOpen);
    SetupApiLoader::instance().destroyList(mList);
    mList = nullptr;
    memset(mPath, 0, sizeof mPath);
}

#include "transferdata.h"
#include "cameraregisters.h"
#include "device.h"
#include "firetrace.h"

#include <cstring>
#include <new>
#include <vector>

TransferData::TransferData(Device* device) : mDevice(device)
{
    InitializeCriticalSection(&mLock);
}

TransferData::~TransferData()
{
    DeleteCriticalSection(&mLock);
}

int TransferData::ToCamera(uint32_t length, const void* data, uint32_t kind, uint32_t flags, const void* value,
                           int timeoutMs)
{
    FIRE_TRACE(mDevice->trace(FlagTraceData), "Datatransfer host->camera\n");
    EnterCriticalSection(&mLock);
    const int res = Do(0, length, const_cast<void*>(data), kind, flags, value, timeoutMs);
    LeaveCriticalSection(&mLock);
    return res;
}

int TransferData::FromCamera(uint32_t length, void* buffer, uint32_t kind, uint32_t flags, const void* value,
                             int timeoutMs)
{
    FIRE_TRACE(mDevice->trace(FlagTraceData), "Datatransfer camera->host\n");
    EnterCriticalSection(&mLock);
    const int res = Do(1, length, buffer, kind, flags, value, timeoutMs);
    LeaveCriticalSection(&mLock);
    return res;
}

int TransferData::Do(int direction, uint32_t n, void* data, uint32_t kind, uint32_t flags, const void* value,
                     int timeoutMs)
{
    Device& d = *mDevice;
    const bool t = d.trace(FlagTraceData);
    AddressRangeList& ranges = d.mOwner->ranges();
    FIRE_TRACE(t, "DataTransfer::Do started\n");
    if (!d.mFlags.test(FlagDataChannelOpen) && OpenInterface(d.mIndex, d.mList, &d.mClass) == 0)
        d.mFlags.set(FlagDataChannelOpen);
    if (d.mFlags.test(FlagDataChannelOpen) && !d.mFlags.test(FlagCompletionChannelOpen)) {
        if (mCompletion.OpenInterface(d.mIndex, d.mList, &d.mClass) == 0) {
            d.mFlags.set(FlagCompletionChannelOpen);
        } else {
            CVhpd::Close();
            d.mFlags.clear(FlagDataChannelOpen);
        }
    }
    if (!d.mFlags.test(FlagDataChannelOpen) || !d.mFlags.test(FlagCompletionChannelOpen)) {
        FIRE_TRACE(t, "Transferobject open failed\n");
        return 1;
    }
    const uint32_t rounded = (n + 3) & ~3u;
    std::vector<uint8_t> buffer;
    try {
        buffer.assign(rounded, 0);
    } catch (const std::bad_alloc&) {
        FIRE_TRACE(t, "DataTransfer::FireC_RES_NO_MEMORY\n");
        return 4;
    }
    if (direction == 0) {
        if (n && data)
            memcpy(buffer.data(), data, n);
        vhpd::swapQuadlets(buffer.data(), rounded);
    }

    vhpd::RangeRecord completion{0, 0, 8, 2, 32, 0};
    if (!ranges.allocate(mCompletion, completion)) {
        FIRE_TRACE(t, "TransferData::Do: Map error1\n");
        return 15;
    }
    FIRE_TRACE(t, "AddressRange Completion: %8.8X%8.8X \n", uint32_t(completion.start >> 32), uint32_t(completion.start));
    const uint32_t dataLength = (rounded & 0xFFFF) == 0 ? rounded + 4 : rounded;
    vhpd::RangeRecord dataRange{0, 0, dataLength, direction == 0 ? 1u : 2u, 0, 0};
    bool dataReserved = false;

    // Releases both ranges and reservations; every path out goes through it.
    auto releaseAll = [&] {
        if (dataReserved) {
            DisableAddressRange();
            FreeAddressRange();
            ranges.release(dataRange.start, dataRange.length);
        }
        mCompletion.DisableAddressRange();
        mCompletion.FreeAddressRange();
        ranges.release(completion.start, completion.length);
    };

    if (!ranges.allocate(*this, dataRange)) {
        FIRE_TRACE(t, "TransferData::Do: Map error2\n");
        releaseAll();
        return 15;
    }
    dataReserved = true;
    FIRE_TRACE(t, "AddressRange Transfer: %8.8X%8.8X \n", uint32_t(dataRange.start >> 32), uint32_t(dataRange.start));
    DWORD status;
    if (direction == 1) {
        status = EnableAddressRange();
        FIRE_TRACE(t, "tt_form_camera: EnableAddressRange(Data): vhpdstate=%u\n", status);
        if (status != 0) {
            FIRE_TRACE(t, "TransferData::Do: Map error3\n");
            releaseAll();
            return 15;
        }
    }
    const uint8_t zeros[8] = {};
    status = mCompletion.AddressRangeWriteBuffer(0, zeros, 8);
    FIRE_TRACE(t, "Completion.AddressRangeWriteBuffer: vhpdstate=%u\n", status);
    if (status != 0) {
        FIRE_TRACE(t, "TransferData::Do: Map error4\n");
        releaseAll();
        return 15;
    }
    status = mCompletion.EnableAddressRange();
    FIRE_TRACE(t, "Completion.EnableAddressRange: vhpdstate=%u\n", status);
    if (status != 0) {
        FIRE_TRACE(t, "TransferData::Do: Completion.EnableAddressRange error\n");
        releaseAll();
        return 15;
    }
    if (!mCompletion.WaitAddressRangeNotification(&mCompletionRequest)) {
        releaseAll();
        return 1;
    }
    // From here the completion request is pending: it is finished before anything is released.
    auto finishRequest = [&] {
        if (mCompletionRequest.mStatus == ERROR_IO_PENDING) {
            mCompletion.CancelRequests();
            mCompletion.WaitRequest(&mCompletionRequest, INFINITE);
        }
    };
    int result = 0;
    if (direction == 0) {
        status = AddressRangeWriteBuffer(0, buffer.data(), rounded);
        FIRE_TRACE(t, "to_camera:AddressRangeWriteBuffer(DataBuf): vhpdstate=%u\n", status);
        status = EnableAddressRange();
        FIRE_TRACE(t, "to_camera:EnableAdressRang: vhpdstate=%u\n", status);
        if (status != 0) {
            FIRE_TRACE(t, "TransferData::Do AddressRangeWriteBuffer failed\n");
            result = 15;
        }
    }
    if (result == 0) {
        uint32_t request[8];
        const uint32_t marker = direction == 0 ? 0x5AAA00u : 0xCAAA00u;
        request[0] = ((marker | (kind & 0xFF)) << 8) | (flags & 0xFF);
        request[1] = n;
        request[2] = uint32_t(dataRange.start);
        request[3] = uint32_t(dataRange.start >> 32);
        request[4] = uint32_t(completion.start);
        request[5] = uint32_t(completion.start >> 32);
        request[6] = request[7] = 0;
        if (value) // a null value sends zeros
            memcpy(&request[6], value, 8);
        if (writeRegisterBlock(*this, RegDataRequest, request, 32, kNoTimeout) != 0) {
            FIRE_TRACE(t, "Send Datarequest failed\n");
            result = 15;
        }
    }
    if (result == 0) {
        status = mCompletion.WaitRequest(&mCompletionRequest, timeoutMs < 0 ? INFINITE : DWORD(timeoutMs));
        if (status == vhpd::StatusTimeout || status == VHPD_TIMEOUT) {
            FIRE_TRACE(t, "TransferData::Do  Timeout\n");
            result = 6;
        } else if (status != 0) {
            result = 15;
        } else {
            FIRE_TRACE(t, "DataTransfer::complete\n");
            uint32_t written = 0;
            memcpy(&written, mCompletionRequest.mData + vhpd::kNotificationLengthOffset, 4);
            if (written != 8) {
                result = 15;
            } else {
                const uint8_t* word = mCompletionRequest.mData + vhpd::kNotificationDataOffset;
                const uint32_t q0 = loadBe32(word), q1 = loadBe32(word + 4);
                const uint32_t code = (q0 >> 16) & 0xFFF;
                FIRE_TRACE(t, "DataTransfer success=%4.4x\n", code);
                const bool echoes = ((q0 >> 8) & 0xFF) == (kind & 0xFF) && (q0 & 0xFF) == (flags & 0xFF);
                const bool success = code == 0x300 || (direction == 1 && code == 0xE12 && q1 == rounded);
                if (success && echoes) {
                    if (direction == 1) {
                        if (AddressRangeReadBuffer(0, buffer.data(), rounded) != 0) {
                            result = 15;
                        } else {
                            vhpd::swapQuadlets(buffer.data(), rounded);
                            if (data && n)
                                memcpy(data, buffer.data(), n);
                        }
                    }
                } else if (success) {
                    FIRE_TRACE(t, "TransferData::Do: mismatch\n");
                    result = 19;
                } else if (code >= 0xE80 && code <= 0xEFF) {
                    result = int(code);
                } else if (code == 0xE10) {
                    result = 20;
                } else if (code == 0xE11) {
                    result = 22;
                } else if (code == 0xE12) {
                    result = 21;
                } else {
                    result = 19;
                }
            }
        }
    }
    finishRequest();
    releaseAll();
    if (result == 0 && direction == 0 && kind == 2)
        d.CreateCamStatus();
    FIRE_TRACE(t, "DataTransfer::Do finished\n");
    return result;
}

void TransferData::Close()
{
    if (mDevice->mFlags.test(FlagDataChannelOpen)) {
        CVhpd::Close();
        mDevice->mFlags.clear(FlagDataChannelOpen);
    }
    if (mDevice->mFlags.test(FlagCompletionChannelOpen)) {
        mCompletion.Close();
        mDevice->mFlags.clear(FlagCompletionChannelOpen);
    }
}

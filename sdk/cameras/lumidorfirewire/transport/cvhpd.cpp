/*
 * Opens a driver interface and turns each operation into a DeviceIoControl call on its overlapped
 * handle. Control requests go through SyncRequest, one at a time on a shared OVERLAPPED. Register
 * transfers use timedTransfer, where each call has its own request and a time limit. Streaming
 * buffers are queued by submit and collected later with WaitRequest. An object holds one open
 * interface at a time and has to be closed before it can be opened again.
 */
#include "cvhpd.h"
#include "setupapiloader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CVhpd::CVhpd()
{
    InitializeCriticalSection(&mLock);
}

CVhpd::~CVhpd()
{
    Close();
    DeleteCriticalSection(&mLock);
}

const char* CVhpd::getDevicePath() const
{
    // The path text follows the 4-byte cbSize field. The pointer is valid until Close frees the
    // detail record; a bus device has none and gives null.
    return mDetail ? reinterpret_cast<const char*>(mDetail) + 4 : nullptr;
}

DWORD CVhpd::OpenInterface(int index, HDEVINFO list, const GUID* interfaceClass)
{
    if (mHandle)
        return VHPD_ALREADY_OPEN;
    if (!list || !interfaceClass)
        return VHPD_NO_LIST;
    SetupApiLoader& api = SetupApiLoader::instance();
    if (!api.load())
        return VHPD_SETUPAPI_FAILED;
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    if (!api.mEnum(list, nullptr, interfaceClass, DWORD(index), &data))
        return VHPD_NO_MORE_DEVICES;
    DWORD needed = 0;
    // This call is expected to fail: with no buffer it only reports the size needed, so its result
    // is not checked.
    api.mDetail(list, &data, nullptr, 0, &needed, nullptr);
    auto* detail = static_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(calloc(1, needed ? needed : 8));
    if (!detail)
        return VHPD_NO_DETAIL_MEMORY;
    // SetupAPI wants the size of the fixed structure here, which is 8 in 64-bit builds, not the
    // size of the allocation.
    detail->cbSize = 8;
    if (!api.mDetail(list, &data, detail, needed, nullptr, nullptr)) {
        free(detail);
        return VHPD_NO_MORE_DEVICES;
    }
    // Stored before opening because getDevicePath reads it from there.
    mDetail = detail;
    const DWORD status = openPath(getDevicePath(), false);
    // openPath frees the record itself when it fails after creating the handle, but not when
    // CreateFileA fails. Since Close nulls the pointer, freeing here is correct in both cases.
    if (status != 0) {
        free(mDetail);
        mDetail = nullptr;
    }
    return status;
}

DWORD CVhpd::OpenBusDevice(int n)
{
    if (mHandle)
        return VHPD_ALREADY_OPEN;
    char name[120];
    snprintf(name, sizeof name, "\\\\.\\VHPD1394BusDevice%d", n);
    return openPath(name, true);
}

DWORD CVhpd::openPath(const char* path, bool busDevice)
{
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return VHPD_OPEN_FAILED;
    // The handle and the event must be in place before the version query, which already runs
    // through SyncRequest.
    mHandle = h;
    mOverlapped = OVERLAPPED{};
    mOverlapped.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!mOverlapped.hEvent) {
        Close();
        return VHPD_NO_RESOURCES;
    }
    uint8_t version[12] = {};
    DWORD status = GetDriverVersion(version);
    if (status != 0) {
        Close();
        return status;
    }
    const uint16_t iface = uint16_t(version[0] | (version[1] << 8));
    uint32_t flags;
    memcpy(&flags, version + 8, 4);
    // Interface versions 0x100 to 0x1FF are accepted, and a bus device also needs a low byte of at
    // least 0x50: 0x120 passes for a camera interface but not for a bus device, 0x150 passes for
    // both.
    if (iface < 0x100 || iface > 0x1FF || (busDevice && (iface & 0xFF) < 0x50)) {
        Close();
        return VHPD_BAD_VERSION;
    }
    mVersionFlag0 = flags & 1;
    mVersionFlag1 = flags & 2;
    // Cleared first, since a bus device is not asked for capabilities and would otherwise keep
    // those of an earlier open.
    mCap3 = mCap4 = mCap5 = false;
    if (!busDevice) {
        uint8_t caps[8] = {};
        status = SyncRequest(vhpd::IoctlGetCapabilities, nullptr, 0, caps, sizeof caps);
        if (status != 0) {
            Close();
            return status;
        }
        uint32_t word;
        memcpy(&word, caps, 4);
        mCap3 = word & 0x08;
        mCap4 = word & 0x10;
        mCap5 = word & 0x20;
    }
    return 0;
}

void CVhpd::Close()
{
    // Each member is nulled once released, so a repeated Close does nothing and the object can be
    // opened again.
    if (mHandle) {
        CloseHandle(mHandle);
        mHandle = nullptr;
    }
    if (mOverlapped.hEvent) {
        CloseHandle(mOverlapped.hEvent);
        mOverlapped.hEvent = nullptr;
    }
    free(mDetail);
    mDetail = nullptr;
}

DWORD CVhpd::SyncRequest(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* bytes)
{
    if (!mHandle)
        return VHPD_NOT_OPEN;
    // All synchronous requests share mOverlapped and its event. Two in flight at once would
    // overwrite each other's completion, so the lock is held until the request has finished.
    EnterCriticalSection(&mLock);
    DWORD transferred = 0;
    DWORD status = 0;
    if (!DeviceIoControl(mHandle, code, const_cast<void*>(in), inSize, out, outSize, &transferred, &mOverlapped)) {
        status = GetLastError();
        // Pending is the normal answer on an overlapped handle, not an error. The wait that
        // follows has no time limit, so a request the driver never completes blocks this caller
        // and all that queue behind it.
        if (status == ERROR_IO_PENDING)
            status = GetOverlappedResult(mHandle, &mOverlapped, &transferred, TRUE) ? 0 : GetLastError();
    }
    LeaveCriticalSection(&mLock);
    if (bytes)
        *bytes = transferred;
    return status;
}

DWORD CVhpd::GetDriverVersion(uint8_t record[12])
{
    return SyncRequest(vhpd::IoctlGetDriverVersion, nullptr, 0, record, 12);
}

DWORD CVhpd::BusReset()
{
    uint32_t zero = 0;
    return SyncRequest(vhpd::IoctlBusReset, &zero, 4, nullptr, 0);
}

DWORD CVhpd::GetDeviceInfo(uint8_t record[56])
{
    return SyncRequest(vhpd::IoctlGetDeviceInfo, nullptr, 0, record, 56);
}

DWORD CVhpd::GetNodeAddress(uint32_t* address, uint32_t flags)
{
    // One record serves as input and output: the flags go in with the second word and the address
    // comes back in the first, of which the low 16 bits are kept.
    uint32_t record[2] = {0, flags};
    const DWORD status = SyncRequest(vhpd::IoctlGetNodeAddress, record, 8, record, 8);
    if (status == 0 && address)
        *address = record[0] & 0xFFFF;
    return status;
}

DWORD CVhpd::GetLocalHostInfo(uint32_t level, void* out, DWORD size)
{
    return SyncRequest(vhpd::IoctlGetLocalHostInfo, &level, 4, out, size);
}

DWORD CVhpd::timedTransfer(DWORD code, const vhpd::TransferRecord& record, void* data, DWORD size, DWORD* bytes,
                           int timeoutMs)
{
    if (!mHandle)
        return VHPD_NOT_OPEN;
    // With an OVERLAPPED of its own the transfer needs no lock, and a slow one does not hold up
    // SyncRequest.
    CVhpdBuffer request(data, size);
    DWORD status = 0;
    DWORD transferred = 0;
    if (!DeviceIoControl(mHandle, code, const_cast<vhpd::TransferRecord*>(&record), sizeof record, data, size,
                         &transferred, &request.mOverlapped)) {
        status = GetLastError();
        if (status == ERROR_IO_PENDING) {
            // A negative limit, such as kNoTimeout, waits forever; 0 only checks whether the
            // transfer is already done.
            const DWORD limit = timeoutMs < 0 ? INFINITE : DWORD(timeoutMs);
            if (WaitForSingleObject(request.mOverlapped.hEvent, limit) != WAIT_OBJECT_0) {
                // CancelIo reaches every pending request that this thread issued on the handle,
                // not just this transfer.
                CancelIo(mHandle);
                // A cancelled request still completes: wait for it before its record goes.
                GetOverlappedResult(mHandle, &request.mOverlapped, &transferred, TRUE);
                status = VHPD_TIMEOUT;
            } else {
                status = GetOverlappedResult(mHandle, &request.mOverlapped, &transferred, TRUE) ? 0 : GetLastError();
            }
        }
    }
    if (status == VHPD_TIMEOUT)
        CancelIo(mHandle);
    if (bytes)
        *bytes = transferred;
    return status;
}

DWORD CVhpd::AsyncWriteSync(const vhpd::TransferRecord& record, const void* data, DWORD size, DWORD* bytes, int timeoutMs)
{
    // The record is the ioctl's input, so the payload travels in the output buffer argument even
    // for a write. That is why the const is cast away.
    return timedTransfer(vhpd::IoctlAsyncWrite, record, const_cast<void*>(data), size, bytes, timeoutMs);
}

DWORD CVhpd::AsyncReadSync(const vhpd::TransferRecord& record, void* data, DWORD size, DWORD* bytes, int timeoutMs)
{
    return timedTransfer(vhpd::IoctlAsyncRead, record, data, size, bytes, timeoutMs);
}

DWORD CVhpd::SetupAddressRange(const vhpd::RangeRecord& record)
{
    return SyncRequest(vhpd::IoctlSetupAddressRange, &record, sizeof record, nullptr, 0);
}

DWORD CVhpd::FreeAddressRange() { return SyncRequest(vhpd::IoctlFreeAddressRange, nullptr, 0, nullptr, 0); }
DWORD CVhpd::EnableAddressRange() { return SyncRequest(vhpd::IoctlEnableAddressRange, nullptr, 0, nullptr, 0); }
DWORD CVhpd::DisableAddressRange() { return SyncRequest(vhpd::IoctlDisableAddressRange, nullptr, 0, nullptr, 0); }

DWORD CVhpd::AddressRangeWriteBuffer(uint32_t offset, const void* data, DWORD size)
{
    // The input slot carries the offset, which leaves the output slot for the data to be written.
    return SyncRequest(vhpd::IoctlAddressRangeWriteBuffer, &offset, 4, const_cast<void*>(data), size);
}

DWORD CVhpd::AddressRangeReadBuffer(uint32_t offset, void* data, DWORD size)
{
    return SyncRequest(vhpd::IoctlAddressRangeReadBuffer, &offset, 4, data, size);
}

DWORD CVhpd::IsoAllocResources(const vhpd::IsochAllocRes& res)
{
    return SyncRequest(vhpd::IoctlIsoAllocResources, &res, sizeof res, nullptr, 0);
}

DWORD CVhpd::IsoFreeResources() { return SyncRequest(vhpd::IoctlIsoFreeResources, nullptr, 0, nullptr, 0); }
DWORD CVhpd::IsoStart() { return SyncRequest(vhpd::IoctlIsoStart, nullptr, 0, nullptr, 0); }
DWORD CVhpd::IsoStop() { return SyncRequest(vhpd::IoctlIsoStop, nullptr, 0, nullptr, 0); }
DWORD CVhpd::AbortRequests() { return SyncRequest(vhpd::IoctlAbortRequests, nullptr, 0, nullptr, 0); }

// Queues a buffer without waiting. A result of 1 means that the request has finished or is
// pending, 0 that it was not accepted, with the reason in mStatus. The buffer and its data must
// stay alive and in place until the request completes, because the driver writes to them.
int CVhpd::submit(DWORD code, CVhpdBuffer* buffer, const void* in, DWORD inSize)
{
    if (!mHandle) {
        buffer->mStatus = VHPD_NOT_OPEN;
        return 0;
    }
    buffer->mBytesTransferred = 0;
    DWORD transferred = 0;
    if (DeviceIoControl(mHandle, code, const_cast<void*>(in), inSize, buffer->mData, buffer->mRequestLength,
                        &transferred, &buffer->mOverlapped)) {
        // Completed at once: the zero status makes WaitRequest return without touching the
        // OVERLAPPED.
        buffer->mStatus = 0;
        buffer->mBytesTransferred = transferred;
        return 1;
    }
    buffer->mStatus = GetLastError();
    return buffer->mStatus == ERROR_IO_PENDING ? 1 : 0;
}

int CVhpd::WaitAddressRangeNotification(CVhpdBuffer* buffer)
{
    return submit(vhpd::IoctlWaitAddressRangeNotification, buffer, nullptr, 0);
}

int CVhpd::SubmitSlaveBuffer(CVhpdBuffer* buffer)
{
    return submit(vhpd::IoctlSubmitSlaveBuffer, buffer, nullptr, 0);
}

int CVhpd::IsoSubmitReadBuffer(CVhpdBuffer* buffer, const uint32_t* record20)
{
    // The record is optional; without one the ioctl gets an empty input.
    return submit(vhpd::IoctlIsoSubmitReadBuffer, buffer, record20, record20 ? vhpd::kIsoSubmitSize : 0);
}

DWORD CVhpd::WaitRequest(CVhpdBuffer* buffer, DWORD milliseconds)
{
    // Covers buffers that finished at once, failed on submission or were already collected, so
    // calling again for the same buffer gives the same status.
    if (buffer->mStatus != ERROR_IO_PENDING)
        return buffer->mStatus;
    if (__atomic_load_n(&buffer->mOverlapped.Internal, __ATOMIC_ACQUIRE) == ERROR_IO_PENDING
        && WaitForSingleObject(buffer->mOverlapped.hEvent, milliseconds) != WAIT_OBJECT_0)
        return VHPD_TIMEOUT;
    DWORD transferred = 0;
    buffer->mStatus = GetOverlappedResult(mHandle, &buffer->mOverlapped, &transferred, TRUE) ? 0 : GetLastError();
    // The byte count is valid only from here on; submit had set it to 0 for a pending request.
    buffer->mBytesTransferred = transferred;
    return buffer->mStatus;
}

void CVhpd::CancelRequests()
{
    // Affects only requests issued by the calling thread, so call it from the thread that
    // submitted them. Cancelled requests still complete, and their buffers must be kept until
    // then.
    if (mHandle)
        CancelIo(mHandle);
}

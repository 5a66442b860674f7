#pragma once

// One opened bus-driver device (a 1394 device interface or a bus device) with its request
// operations. Synchronous requests share the channel's OVERLAPPED under its lock; timed reads
// and writes and the overlapped submits use request records of their own.
#include "cvhpdbuffer.h"
#include "setupapi.h"
#include "vhpd1394.h"
#include "win32.h"

enum : DWORD
{
    VHPD_OPEN_FAILED = 0xE0008001,
    VHPD_NOT_OPEN = 0xE0008002,
    VHPD_TIMEOUT = 0xE0008003,
    VHPD_ALREADY_OPEN = 0xE0008004,
    VHPD_SETUPAPI_FAILED = 0xE0008005,
    VHPD_NO_LIST = 0xE0008008,
    VHPD_NO_MORE_DEVICES = 0xE0008010,
    VHPD_NO_DETAIL_MEMORY = 0xE0008020,
    VHPD_BAD_VERSION = 0xE0000011,
    VHPD_NO_RESOURCES = 0xE0000100,
};

class CVhpd
{
public:
    CVhpd();
    virtual ~CVhpd();
    CVhpd(const CVhpd&) = delete;
    CVhpd& operator=(const CVhpd&) = delete;

    DWORD OpenInterface(int index, HDEVINFO list, const GUID* interfaceClass);
    DWORD OpenBusDevice(int n);
    void Close();
    bool isOpen() const { return mHandle != nullptr; }
    const char* getDevicePath() const;

    DWORD SyncRequest(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* bytes = nullptr);
    // 12-byte record: u16 interface version, u16 driver version, 4 bytes, u32 flags.
    DWORD GetDriverVersion(uint8_t record[12]);
    DWORD BusReset();
    DWORD GetDeviceInfo(uint8_t record[56]);
    DWORD GetNodeAddress(uint32_t* address, uint32_t flags);
    DWORD GetLocalHostInfo(uint32_t level, void* out, DWORD size);
    DWORD AsyncWriteSync(const vhpd::TransferRecord& record, const void* data, DWORD size, DWORD* bytes, int timeoutMs);
    DWORD AsyncReadSync(const vhpd::TransferRecord& record, void* data, DWORD size, DWORD* bytes, int timeoutMs);
    DWORD SetupAddressRange(const vhpd::RangeRecord& record);
    DWORD FreeAddressRange();
    DWORD EnableAddressRange();
    DWORD DisableAddressRange();
    DWORD AddressRangeWriteBuffer(uint32_t offset, const void* data, DWORD size);
    DWORD AddressRangeReadBuffer(uint32_t offset, void* data, DWORD size);
    DWORD IsoAllocResources(const vhpd::IsochAllocRes& res);
    DWORD IsoFreeResources();
    DWORD IsoStart();
    DWORD IsoStop();
    DWORD AbortRequests();

    // Overlapped submits: 1 when done or pending, 0 otherwise (status in the record).
    int WaitAddressRangeNotification(CVhpdBuffer* buffer);
    int SubmitSlaveBuffer(CVhpdBuffer* buffer);
    int IsoSubmitReadBuffer(CVhpdBuffer* buffer, const uint32_t* record20);
    // The record's status at once unless pending; a time-out leaves the request pending.
    DWORD WaitRequest(CVhpdBuffer* buffer, DWORD milliseconds);
    void CancelRequests();

    bool mVersionFlag0 = false;
    bool mVersionFlag1 = false;
    bool mCap3 = false;
    bool mCap4 = false;
    bool mCap5 = false;

protected:
    HANDLE mHandle = nullptr;

private:
    DWORD openPath(const char* path, bool busDevice);
    int submit(DWORD code, CVhpdBuffer* buffer, const void* in, DWORD inSize);
    DWORD timedTransfer(DWORD code, const vhpd::TransferRecord& record, void* data, DWORD size, DWORD* bytes,
                        int timeoutMs);

    OVERLAPPED mOverlapped{};
    CRITICAL_SECTION mLock;
    SP_DEVICE_INTERFACE_DETAIL_DATA_A* mDetail = nullptr;
};

#pragma once

#include "comtypes.h"

#include <QMutex>
#include <QString>

#include <map>
#include <vector>

// Attribute stores, media types, buffers and samples of the media framework, as far as the video
// plug-in calls them. Objects are reference counted (IUnknown) and serialise their own calls.
using UINT32 = uint32_t;
using UINT64 = uint64_t;
using LONG = int32_t;
using LONGLONG = int64_t;
using BYTE = uint8_t;
using BOOL = int;

constexpr HRESULT MF_E_ATTRIBUTENOTFOUND = HRESULT(0xC00D36E6u);
constexpr HRESULT MF_E_INVALIDTYPE = HRESULT(0xC00D36BDu);
constexpr HRESULT MF_E_INVALIDMEDIATYPE = HRESULT(0xC00D36B4u);
constexpr HRESULT MF_E_NO_MORE_TYPES = HRESULT(0xC00D36B9u);
constexpr HRESULT MF_E_INVALIDREQUEST = HRESULT(0xC00D36B2u);
constexpr HRESULT MF_E_TOPO_CODEC_NOT_FOUND = HRESULT(0xC00D5212u);
constexpr HRESULT MF_E_NOT_INITIALIZED = HRESULT(0xC00D36B6u);
constexpr HRESULT MF_E_BUFFERTOOSMALL = HRESULT(0xC00D36B1u);

constexpr UINT32 MF_VERSION = 0x20070;
constexpr DWORD MFSTARTUP_FULL = 0;

// A failure of the system under a file (a full disk, a removed folder) as the framework reports it,
// and back: the system's own description, empty for a result that is no such failure.
HRESULT mfResultFromSystemError(int error);
QString mfSystemErrorText(HRESULT hr);

// Start-up is a counter; a test may make it fail.
HRESULT MFStartup(UINT32 version, DWORD flags = MFSTARTUP_FULL);
HRESULT MFShutdown();
int mfStartupCount();
// The Windows version the platform reports (QSysInfo::windowsVersion's value); 0x00C0 is Windows 10.
unsigned mfWindowsVersion();
constexpr unsigned kWindowsVersion10 = 0x00C0;

// Map-backed attributes: reading a missing key fails with MF_E_ATTRIBUTENOTFOUND, a key of
// another kind with MF_E_INVALIDTYPE.
class IMFAttributes : public IUnknown
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    HRESULT GetUINT32(const GUID& key, UINT32* value);
    HRESULT GetUINT64(const GUID& key, UINT64* value);
    HRESULT GetGUID(const GUID& key, GUID* value);
    HRESULT SetUINT32(const GUID& key, UINT32 value);
    HRESULT SetUINT64(const GUID& key, UINT64 value);
    HRESULT SetGUID(const GUID& key, const GUID& value);
    HRESULT DeleteItem(const GUID& key);
    HRESULT GetCount(UINT32* count);
    HRESULT CopyAllItems(IMFAttributes* destination);

protected:
    struct Item
    {
        enum Kind { UInt32, UInt64, Guid } kind;
        UINT64 number;
        GUID guid;
    };
    HRESULT get(const GUID& key, Item::Kind kind, Item* item);
    HRESULT set(const GUID& key, const Item& item);

    mutable QMutex m_mutex;
    std::map<GUID, Item> m_items;
};

class IMFMediaType : public IMFAttributes
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    HRESULT GetMajorType(GUID* major);
    // Compressed = a subtype outside the uncompressed video formats.
    HRESULT IsCompressedFormat(BOOL* compressed);
};

class IMFMediaBuffer : public IUnknown
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    virtual HRESULT Lock(BYTE** buffer, DWORD* maxLength, DWORD* currentLength);
    virtual HRESULT Unlock();
    HRESULT GetCurrentLength(DWORD* length);
    HRESULT SetCurrentLength(DWORD length);
    HRESULT GetMaxLength(DWORD* length);

protected:
    friend HRESULT MFCreateMemoryBuffer(DWORD, IMFMediaBuffer**);
    explicit IMFMediaBuffer(DWORD maxLength) : m_bytes(maxLength) {}

    QMutex m_mutex;
    std::vector<BYTE> m_bytes;
    DWORD m_currentLength = 0;
};

// A buffer of image rows: the first byte of the top row and the pitch, negative when the rows
// lie bottom-up in memory.
class IMF2DBuffer : public IUnknown
{
public:
    virtual HRESULT Lock2D(BYTE** scanline0, LONG* pitch) = 0;
    virtual HRESULT Unlock2D() = 0;
};

class IMFSample : public IMFAttributes
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override;
    HRESULT AddBuffer(IMFMediaBuffer* buffer);
    HRESULT GetBufferCount(DWORD* count);
    HRESULT GetBufferByIndex(DWORD index, IMFMediaBuffer** buffer);
    HRESULT ConvertToContiguousBuffer(IMFMediaBuffer** buffer);
    HRESULT SetSampleTime(LONGLONG time);
    HRESULT GetSampleTime(LONGLONG* time);
    HRESULT SetSampleDuration(LONGLONG duration);
    HRESULT GetSampleDuration(LONGLONG* duration);

protected:
    ~IMFSample() override;

private:
    std::vector<IMFMediaBuffer*> m_buffers;
    LONGLONG m_time = 0;
    LONGLONG m_duration = 0;
    bool m_hasTime = false;
    bool m_hasDuration = false;
};

HRESULT MFCreateAttributes(IMFAttributes** attributes, UINT32 initialSize);
HRESULT MFCreateMediaType(IMFMediaType** type);
HRESULT MFCreateMemoryBuffer(DWORD maxLength, IMFMediaBuffer** buffer);
HRESULT MFCreateSample(IMFSample** sample);

// Frame size and ratios are packed into one 64-bit value, the first number in the high half.
HRESULT MFSetAttributeSize(IMFAttributes* attributes, const GUID& key, UINT32 width, UINT32 height);
HRESULT MFGetAttributeSize(IMFAttributes* attributes, const GUID& key, UINT32* width, UINT32* height);
HRESULT MFSetAttributeRatio(IMFAttributes* attributes, const GUID& key, UINT32 numerator, UINT32 denominator);
HRESULT MFGetAttributeRatio(IMFAttributes* attributes, const GUID& key, UINT32* numerator, UINT32* denominator);

HRESULT MFCopyImage(BYTE* destination, LONG destinationStride, const BYTE* source, LONG sourceStride,
                    DWORD widthInBytes, DWORD lines);
// In 100-ns units, rounded: 25/1 -> 400000, 30000/1001 -> 333667; and back.
HRESULT MFFrameRateToAverageTimePerFrame(UINT32 numerator, UINT32 denominator, UINT64* averageTime);
HRESULT MFAverageTimePerFrameToFrameRate(UINT64 averageTime, UINT32* numerator, UINT32* denominator);
// Minimum row stride in bytes of an uncompressed format given by its FourCC or format number.
HRESULT MFGetStrideForBitmapInfoHeader(DWORD format, DWORD width, LONG* stride);

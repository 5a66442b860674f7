#pragma once

// Media-streaming records, identifiers, result codes and interfaces of the filter layer.
// Interfaces derive virtually from IUnknown, so an object implementing several keeps one count.
#include "comtypes.h"

#include <string>

using REFERENCE_TIME = int64_t; // 100 ns units
using LONG = int32_t;

constexpr HRESULT VFW_S_NO_MORE_ITEMS = HRESULT(0x00040103u);
constexpr HRESULT VFW_E_ALREADY_CONNECTED = HRESULT(0x80040204u);
constexpr HRESULT VFW_E_NO_ACCEPTABLE_TYPES = HRESULT(0x80040207u);
constexpr HRESULT VFW_E_NOT_CONNECTED = HRESULT(0x80040209u);
constexpr HRESULT VFW_E_NO_ALLOCATOR = HRESULT(0x8004020Au);
constexpr HRESULT VFW_E_BADALIGN = HRESULT(0x8004020Eu);
constexpr HRESULT VFW_E_ALREADY_COMMITTED = HRESULT(0x8004020Fu);
constexpr HRESULT VFW_E_BUFFERS_OUTSTANDING = HRESULT(0x80040210u);
constexpr HRESULT VFW_E_NOT_COMMITTED = HRESULT(0x80040211u);
constexpr HRESULT VFW_E_SIZENOTSET = HRESULT(0x80040212u);
constexpr HRESULT VFW_E_NOT_STOPPED = HRESULT(0x80040224u);
constexpr HRESULT VFW_E_WRONG_STATE = HRESULT(0x80040227u);
constexpr HRESULT VFW_E_TYPE_NOT_ACCEPTED = HRESULT(0x8004022Au);
constexpr HRESULT E_PROP_ID_UNSUPPORTED = HRESULT_FROM_WIN32(1168);  // ERROR_NOT_FOUND
constexpr HRESULT E_PROP_SET_UNSUPPORTED = HRESULT_FROM_WIN32(1170); // ERROR_SET_NOT_FOUND

// Identifiers of our own.
constexpr GUID MEDIATYPE_Video = {0x04D1F976, 0x1086, 0x44DC, {0xA0, 0x70, 0xBE, 0x94, 0xA9, 0xD2, 0xC8, 0x58}};
constexpr GUID MEDIASUBTYPE_NULL = GUID_NULL;
constexpr GUID MEDIASUBTYPE_RGB24 = {0x554DE63D, 0x8BAC, 0x4F61, {0xB4, 0x5E, 0xE8, 0x2F, 0x94, 0x88, 0xDF, 0xA7}};
constexpr GUID FORMAT_VideoInfo = {0xFBF5F387, 0xA1AB, 0x4108, {0xB8, 0x83, 0x4A, 0xFD, 0x95, 0x28, 0x83, 0xEF}};
constexpr CLSID CLSID_NULL = GUID_NULL;
constexpr CLSID CLSID_FilterMapper2 = {0x506D7B01, 0x4FDA, 0x4CED, {0xAE, 0x1E, 0x5B, 0xB4, 0xCF, 0x52, 0xDA, 0x64}};
constexpr CLSID CLSID_VideoInputDeviceCategory = {
    0xB1D0A960, 0xAD12, 0x4B39, {0x83, 0xF3, 0xA2, 0x4D, 0x1B, 0xAF, 0x89, 0x4D}};
constexpr GUID AMPROPSETID_Pin = {0x03F95E63, 0xF4BF, 0x4A89, {0xA7, 0xF8, 0x0E, 0x6F, 0xBD, 0x5A, 0xAD, 0x7E}};
constexpr GUID PIN_CATEGORY_CAPTURE = {0xC449DACE, 0xD591, 0x4BE1, {0xA1, 0xA3, 0x22, 0x29, 0xCA, 0xDC, 0xBD, 0x7D}};
constexpr IID IID_IMediaSample = {0x1509E49F, 0x75EC, 0x4F04, {0x8C, 0xE8, 0x26, 0xAE, 0x4C, 0x00, 0x37, 0x0D}};
constexpr IID IID_IMemAllocator = {0x9D0D64A8, 0x635E, 0x4935, {0xAD, 0xB2, 0x90, 0x27, 0x57, 0x46, 0xB6, 0x17}};
constexpr IID IID_IPin = {0x9A513176, 0x991D, 0x4F19, {0xA6, 0x58, 0x09, 0x86, 0x3A, 0xC1, 0xD7, 0x96}};
constexpr IID IID_IMemInputPin = {0x3EB96740, 0xD822, 0x45A8, {0xA6, 0xA4, 0xF8, 0xB8, 0xA1, 0x81, 0xF0, 0x47}};
constexpr IID IID_IBaseFilter = {0x6750BDEE, 0xB69D, 0x4C9E, {0xA6, 0xD2, 0x45, 0xF6, 0xB4, 0x3D, 0xE9, 0xDC}};
constexpr IID IID_IFilterGraph = {0x001879A4, 0x3470, 0x40F4, {0x87, 0xCB, 0xE9, 0x0B, 0x6E, 0x82, 0xF8, 0x25}};
constexpr IID IID_IAMStreamConfig = {0x1F86BE82, 0x1893, 0x4346, {0x8E, 0xC1, 0x6E, 0x48, 0xCE, 0xA7, 0x49, 0x56}};
constexpr IID IID_IKsPropertySet = {0x41D27063, 0x76E0, 0x4DAA, {0x81, 0xBE, 0x95, 0x6D, 0x75, 0x81, 0xF3, 0x8F}};
constexpr IID IID_IQualityControl = {0xD76DB509, 0x727D, 0x41CE, {0x84, 0x3E, 0xA2, 0x56, 0xB5, 0x1B, 0xFA, 0x7D}};
constexpr IID IID_IFilterMapper2 = {0xD8680E71, 0x2537, 0x4EB7, {0x83, 0x78, 0x94, 0xF0, 0x52, 0xFA, 0xBE, 0x14}};
constexpr IID IID_ISpecifyPropertyPages = {
    0x8B4491BB, 0x294E, 0x4890, {0xB6, 0x96, 0xFF, 0x22, 0xBA, 0xB3, 0x89, 0x49}};
constexpr IID IID_IAMOpenProgress = {0x6E0A2E63, 0x884F, 0x4A6E, {0xA6, 0xFC, 0x71, 0xF1, 0xDE, 0x9F, 0x5D, 0x0E}};

struct RECT
{
    LONG left, top, right, bottom;
};

#pragma pack(push, 2)
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "bitmap header is 40 bytes");
constexpr DWORD BI_RGB = 0;

struct VIDEOINFOHEADER
{
    RECT rcSource;
    RECT rcTarget;
    DWORD dwBitRate;
    DWORD dwBitErrorRate;
    REFERENCE_TIME AvgTimePerFrame;
    BITMAPINFOHEADER bmiHeader;
};
static_assert(sizeof(VIDEOINFOHEADER) == 88, "video info header is 88 bytes");

// Bytes of a DIB: rows padded to 4 bytes.
constexpr DWORD dibRowBytes(LONG width, WORD bits) { return ((DWORD(width) * bits + 31) / 32) * 4; }
constexpr DWORD dibImageSize(const BITMAPINFOHEADER& h)
{
    return dibRowBytes(h.biWidth, h.biBitCount) * DWORD(h.biHeight < 0 ? -h.biHeight : h.biHeight);
}

struct AM_MEDIA_TYPE
{
    GUID majortype;
    GUID subtype;
    BOOL bFixedSizeSamples;
    BOOL bTemporalCompression;
    ULONG lSampleSize;
    GUID formattype;
    IUnknown* pUnk;
    ULONG cbFormat;
    BYTE* pbFormat;
};

struct ALLOCATOR_PROPERTIES
{
    LONG cBuffers;
    LONG cbBuffer;
    LONG cbAlign;
    LONG cbPrefix;
};

struct SIZE
{
    LONG cx, cy;
};

struct VIDEO_STREAM_CONFIG_CAPS
{
    GUID guid;
    ULONG VideoStandard;
    SIZE InputSize;
    SIZE MinCroppingSize;
    SIZE MaxCroppingSize;
    int CropGranularityX;
    int CropGranularityY;
    int CropAlignX;
    int CropAlignY;
    SIZE MinOutputSize;
    SIZE MaxOutputSize;
    int OutputGranularityX;
    int OutputGranularityY;
    int StretchTapsX;
    int StretchTapsY;
    int ShrinkTapsX;
    int ShrinkTapsY;
    LONGLONG MinFrameInterval;
    LONGLONG MaxFrameInterval;
    LONG MinBitsPerSecond;
    LONG MaxBitsPerSecond;
};
static_assert(sizeof(VIDEO_STREAM_CONFIG_CAPS) == 128, "stream caps are 128 bytes");

enum PIN_DIRECTION { PINDIR_INPUT, PINDIR_OUTPUT };
enum FILTER_STATE { State_Stopped, State_Paused, State_Running };

class IMediaSample : public virtual IUnknown
{
public:
    virtual HRESULT GetPointer(BYTE** buffer) = 0;
    virtual LONG GetSize() = 0;
    virtual HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
    virtual HRESULT SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
    virtual HRESULT IsSyncPoint() = 0;
    virtual HRESULT SetSyncPoint(BOOL sync) = 0;
    virtual LONG GetActualDataLength() = 0;
    virtual HRESULT SetActualDataLength(LONG length) = 0;
};

class IMemAllocator : public virtual IUnknown
{
public:
    virtual HRESULT SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) = 0;
    virtual HRESULT GetProperties(ALLOCATOR_PROPERTIES* properties) = 0;
    virtual HRESULT Commit() = 0;
    virtual HRESULT Decommit() = 0;
    virtual HRESULT GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end, DWORD flags) = 0;
    virtual HRESULT ReleaseBuffer(IMediaSample* sample) = 0;
};

class IBaseFilter;
class IFilterGraph;

class IPin : public virtual IUnknown
{
public:
    virtual HRESULT Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual HRESULT ConnectedTo(IPin** pin) = 0;
    virtual HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT QueryDirection(PIN_DIRECTION* direction) = 0;
    virtual std::string QueryId() = 0;
    // The owning filter, with a reference added.
    virtual HRESULT QueryFilter(IBaseFilter** filter) = 0;
};

class IMemInputPin : public virtual IUnknown
{
public:
    virtual HRESULT GetAllocator(IMemAllocator** allocator) = 0;
    virtual HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) = 0;
    virtual HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) = 0;
    virtual HRESULT Receive(IMediaSample* sample) = 0;
};

class IBaseFilter : public virtual IUnknown
{
public:
    virtual HRESULT Stop() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Run(REFERENCE_TIME start) = 0;
    virtual HRESULT GetState(DWORD milliseconds, FILTER_STATE* state) = 0;
    virtual HRESULT GetClassID(CLSID* clsid) = 0;
    virtual HRESULT JoinFilterGraph(IFilterGraph* graph, const char* name) = 0;
    virtual int GetPinCount() = 0;
    // Not reference-counted: pins live as long as their filter.
    virtual IPin* GetPin(int index) = 0;
};

class IFilterGraph : public virtual IUnknown
{
public:
    virtual HRESULT AddFilter(IBaseFilter* filter, const char* name) = 0;
    virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
    virtual HRESULT ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT Reconnect(IPin* pin) = 0;
    virtual HRESULT Disconnect(IPin* pin) = 0;
};

class IAMStreamConfig : public virtual IUnknown
{
public:
    virtual HRESULT SetFormat(AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT GetFormat(AM_MEDIA_TYPE** type) = 0;
    virtual HRESULT GetNumberOfCapabilities(int* count, int* size) = 0;
    virtual HRESULT GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) = 0;
};

constexpr DWORD KSPROPERTY_SUPPORT_GET = 1;
constexpr DWORD KSPROPERTY_SUPPORT_SET = 2;
constexpr DWORD AMPROPERTY_PIN_CATEGORY = 0;

class IKsPropertySet : public virtual IUnknown
{
public:
    virtual HRESULT Set(const GUID& set, DWORD id, void* instance, DWORD instanceBytes, void* data, DWORD dataBytes) = 0;
    virtual HRESULT Get(const GUID& set, DWORD id, void* instance, DWORD instanceBytes, void* data, DWORD dataBytes,
        DWORD* returned) = 0;
    virtual HRESULT QuerySupported(const GUID& set, DWORD id, DWORD* support) = 0;
};

struct Quality
{
    int Type;
    long Proportion;
    REFERENCE_TIME Late;
    REFERENCE_TIME TimeStamp;
};

class IQualityControl : public virtual IUnknown
{
public:
    virtual HRESULT Notify(IBaseFilter* self, Quality quality) = 0;
    virtual HRESULT SetSink(IQualityControl* sink) = 0;
};

// Registration records.
struct REGPINTYPES
{
    const GUID* clsMajorType;
    const GUID* clsMinorType;
};

struct REGFILTERPINS
{
    const char* strName;
    BOOL bRendered;
    BOOL bOutput;
    BOOL bZero;
    BOOL bMany;
    const CLSID* clsConnectsToFilter;
    const char* strConnectsToPin;
    UINT nMediaTypes;
    const REGPINTYPES* lpMediaType;
};

struct REGFILTER2
{
    DWORD dwVersion;
    DWORD dwMerit;
    ULONG cPins;
    const REGFILTERPINS* rgPins;
};

constexpr DWORD MERIT_DO_NOT_USE = 0x200000;

class IFilterMapper2 : public virtual IUnknown
{
public:
    virtual HRESULT RegisterFilter(const CLSID& filter, const char* name, void** moniker, const CLSID* category,
        const char* instance, const REGFILTER2* data) = 0;
    virtual HRESULT UnregisterFilter(const CLSID* category, const char* instance, const CLSID& filter) = 0;
};

#pragma once

// The capture source: one output pin delivering RGB24 frames of the negotiated size, stretched
// from the newest frame of the host bridge.
#include "gdi.h"
#include "source.h"

// {A3EC94ED-A34B-4DC9-8C2E-488C0714564A}: factory, set-up data and registration share it.
constexpr CLSID CLSID_CaptureFilter = {0xA3EC94ED, 0xA34B, 0x4DC9, {0x8C, 0x2E, 0x48, 0x8C, 0x07, 0x14, 0x56, 0x4A}};

class CVCam : public CSource
{
public:
    static IUnknown* CreateInstance(IUnknown* outer, HRESULT* result);
    HRESULT QueryInterface(const IID& iid, void** object) override;

private:
    CVCam(IUnknown* outer, HRESULT* result);
    ~CVCam() override;
};

class CVCamStream : public CSourceStream, public IAMStreamConfig, public IKsPropertySet
{
public:
    CVCamStream(HRESULT* result, CVCam* parent, const char* pinName);
    ~CVCamStream() override;

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return CBasePin::AddRef(); }
    ULONG Release() override { return CBasePin::Release(); }

    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT OnThreadCreate() override;
    HRESULT FillBuffer(IMediaSample* sample) override;

    HRESULT SetFormat(AM_MEDIA_TYPE* type) override;
    HRESULT GetFormat(AM_MEDIA_TYPE** type) override;
    HRESULT GetNumberOfCapabilities(int* count, int* size) override;
    HRESULT GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

    HRESULT Set(const GUID& set, DWORD id, void* instance, DWORD instanceBytes, void* data, DWORD dataBytes) override;
    HRESULT Get(const GUID& set, DWORD id, void* instance, DWORD instanceBytes, void* data, DWORD dataBytes,
        DWORD* returned) override;
    HRESULT QuerySupported(const GUID& set, DWORD id, DWORD* support) override;

private:
    HRESULT rebuildSurface(int width, int height, int bits);
    void releaseSurface();
    // The current type's video header, copied: the streaming thread reads while others may set.
    bool currentFormat(VIDEOINFOHEADER* format);
    CMediaType currentType();

    CVCam* m_pParent;
    REFERENCE_TIME m_rtNext = 0;
    HDC m_hdc = nullptr;
    HBITMAP m_hDib = nullptr;
    void* m_pDibBits = nullptr;
    LONG m_surfaceBytes = 0;
    HGDIOBJ m_hOldBmp = nullptr;
    std::mutex m_typeMutex; // guards m_mt between the streaming thread and SetFormat callers
    LONG m_cachedSampleSize = -1;
    LONG m_cachedFrameSize = -1;
    struct
    {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[256];
    } m_source{};
};

// Frame sizes offered, in table order; entry 7 is the default, entry 0 never offered.
constexpr int kFrameSizeCount = 15;
extern const SIZE kFrameSizes[kFrameSizeCount];
// The output type for a size: RGB24 video-info, 10 frames per second, bottom-up rows.
void outputMediaType(CMediaType* type, LONG width, LONG height);

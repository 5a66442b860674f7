#include "vcam.h"

#include "bridgebinding.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

const SIZE kFrameSizes[kFrameSizeCount] = {{160, 120}, {320, 240}, {640, 480}, {800, 600}, {1024, 768},
    {1200, 1600}, {1600, 1200}, {1920, 1080}, {1920, 1200}, {2048, 1152}, {3200, 1800}, {3200, 2400},
    {4096, 3072}, {5120, 2880}, {5120, 3200}};

namespace {

constexpr int kDefaultEntry = 7;
constexpr REFERENCE_TIME kFrameTime = 1000000; // 100 ns units: 10 frames per second

// Fills the parts both the enumerated and the capability types share.
VIDEOINFOHEADER* videoType(CMediaType* type, LONG width, LONG height)
{
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (!info)
        return nullptr;
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = dibImageSize(info->bmiHeader);
    type->SetType(&MEDIATYPE_Video);
    type->SetSubtype(&MEDIASUBTYPE_RGB24);
    type->SetFormatType(&FORMAT_VideoInfo);
    return info;
}

bool isConfigurationQuery(const IID& iid)
{
    return iid == IID_IAMStreamConfig || iid == IID_IKsPropertySet || iid == IID_ISpecifyPropertyPages
        || iid == IID_IAMOpenProgress;
}

} // namespace

void outputMediaType(CMediaType* type, LONG width, LONG height)
{
    VIDEOINFOHEADER* info = videoType(type, width, height);
    if (!info)
        return;
    info->AvgTimePerFrame = kFrameTime;
    type->SetTemporalCompression(FALSE);
    type->SetSampleSize(info->bmiHeader.biSizeImage);
}

// ---- filter

IUnknown* CVCam::CreateInstance(IUnknown* outer, HRESULT* result)
{
    return static_cast<IBaseFilter*>(new CVCam(outer, result));
}

CVCam::CVCam(IUnknown* outer, HRESULT* result) : CSource("HostBridge", outer, CLSID_CaptureFilter)
{
    acquireBridge();
    CAutoLock lock(m_cStateLock);
    new CVCamStream(result, this, "HostBridge");
}

CVCam::~CVCam()
{
    // The streaming thread ends before this filter's reference to the bridge goes.
    Stop();
    releaseBridge();
}

HRESULT CVCam::QueryInterface(const IID& iid, void** object)
{
    if (isConfigurationQuery(iid)) {
        // The camera is set up in the bridge's options window.
        toggleBridgeSettings();
    }
    return CSource::QueryInterface(iid, object);
}

// ---- stream

CVCamStream::CVCamStream(HRESULT* result, CVCam* parent, const char* pinName)
    : CSourceStream("HostBridge", result, parent, pinName), m_pParent(parent)
{
    outputMediaType(&m_mt, kFrameSizes[kDefaultEntry].cx, kFrameSizes[kDefaultEntry].cy);
    for (int i = 0; i < 256; ++i)
        m_source.bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
}

CVCamStream::~CVCamStream()
{
    Inactive();
    releaseSurface();
}

HRESULT CVCamStream::QueryInterface(const IID& iid, void** object)
{
    if (iid == IID_IAMStreamConfig)
        return answer(static_cast<IAMStreamConfig*>(this), object);
    if (iid == IID_IKsPropertySet)
        return answer(static_cast<IKsPropertySet*>(this), object);
    return CSourceStream::QueryInterface(iid, object);
}

HRESULT CVCamStream::GetMediaType(int position, CMediaType* type)
{
    if (position < 0)
        return E_INVALIDARG;
    if (position >= kFrameSizeCount)
        return VFW_S_NO_MORE_ITEMS;
    if (position == 0) {
        *type = currentType();
        return S_OK;
    }
    outputMediaType(type, kFrameSizes[position].cx, kFrameSizes[position].cy);
    return S_OK;
}

HRESULT CVCamStream::CheckMediaType(const CMediaType* type)
{
    const VIDEOINFOHEADER* offered = type ? videoInfo(*type) : nullptr;
    VIDEOINFOHEADER current{};
    return offered && currentFormat(&current) && offered->bmiHeader.biSizeImage == current.bmiHeader.biSizeImage
        ? S_OK
        : E_INVALIDARG;
}

HRESULT CVCamStream::SetMediaType(const CMediaType* type)
{
    HRESULT hr;
    {
        std::lock_guard<std::mutex> lock(m_typeMutex);
        hr = CSourceStream::SetMediaType(type);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return hr;
}

HRESULT CVCamStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request)
{
    CAutoLock lock(*m_pParent->pStateLock());
    VIDEOINFOHEADER format{};
    if (!currentFormat(&format))
        return E_FAIL;
    request->cBuffers = 1;
    request->cbBuffer = LONG(format.bmiHeader.biSizeImage);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

bool CVCamStream::currentFormat(VIDEOINFOHEADER* format)
{
    std::lock_guard<std::mutex> lock(m_typeMutex);
    const VIDEOINFOHEADER* info = videoInfo(m_mt);
    if (info)
        *format = *info;
    return info != nullptr;
}

CMediaType CVCamStream::currentType()
{
    std::lock_guard<std::mutex> lock(m_typeMutex);
    return m_mt;
}

HRESULT CVCamStream::OnThreadCreate()
{
    m_rtNext = 0;
    return S_OK;
}

void CVCamStream::releaseSurface()
{
    // The DC goes first: it lets go of the DIB section, which can then be deleted.
    if (m_hdc)
        DeleteDC(m_hdc);
    if (m_hDib)
        DeleteObject(m_hDib);
    m_hdc = nullptr;
    m_hDib = nullptr;
    m_pDibBits = nullptr;
    m_hOldBmp = nullptr;
    m_surfaceBytes = 0;
}

HRESULT CVCamStream::rebuildSurface(int width, int height, int bits)
{
    releaseSurface();
    m_hdc = CreateCompatibleDC(nullptr);
    if (!m_hdc)
        return E_FAIL;
    BITMAPINFOHEADER& source = m_source.bmiHeader;
    source = BITMAPINFOHEADER{};
    source.biSize = sizeof(BITMAPINFOHEADER);
    source.biWidth = width;
    source.biHeight = -height; // the bridge's frames are top-down
    source.biPlanes = 1;
    source.biBitCount = WORD(bits);
    source.biCompression = BI_RGB;
    source.biSizeImage = DWORD(width * height * (bits / 8));
    source.biClrUsed = bits == 8 ? 256 : 0;
    VIDEOINFOHEADER format{};
    if (!currentFormat(&format))
        return E_FAIL;
    BITMAPINFO target{};
    target.bmiHeader = format.bmiHeader;
    m_hDib = CreateDIBSection(m_hdc, &target, DIB_RGB_COLORS, &m_pDibBits, nullptr, 0);
    if (!m_hDib)
        return E_FAIL;
    m_surfaceBytes = LONG(dibImageSize(target.bmiHeader));
    m_hOldBmp = SelectObject(m_hdc, m_hDib);
    if (!m_hOldBmp)
        return E_FAIL;
    SetStretchBltMode(m_hdc, COLORONCOLOR);
    return S_OK;
}

HRESULT CVCamStream::FillBuffer(IMediaSample* sample)
{
    const BridgeFunctions bridge = boundBridge();
    if (!sample || !bridge.GetDimension)
        return E_FAIL;
    VIDEOINFOHEADER format{};
    if (!currentFormat(&format))
        return E_FAIL;
    const VIDEOINFOHEADER* info = &format;
    REFERENCE_TIME start = m_rtNext;
    m_rtNext += info->AvgTimePerFrame;
    REFERENCE_TIME end = m_rtNext;
    sample->SetTime(&start, &end);
    sample->SetSyncPoint(TRUE);

    const LONG sampleSize = sample->GetSize();
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    int width = 0, height = 0, bits = 0;
    bridge.GetDimension(&width, &height, &bits);
    const LONG frameSize = LONG(width) * height * (bits / 8);
    if (sampleSize != m_cachedSampleSize || frameSize != m_cachedFrameSize) {
        if (FAILED(rebuildSurface(width, height, bits)))
            return E_FAIL; // sizes stay uncached: the next sample tries again
        m_cachedSampleSize = sampleSize;
        m_cachedFrameSize = frameSize;
    }
    // Never more than the surface holds, nor than the sample takes (a type's own image size
    // field is not trusted).
    const LONG length = std::min<LONG>(sampleSize, m_surfaceBytes);
    sample->SetActualDataLength(length);

    const int picture = bridge.GetPicNum();
    if (picture != lastPictureNumber()) {
        lastPictureNumber() = picture;
        const unsigned char* frame = bridge.GetFrame(picture);
        if (frame && m_pDibBits && m_hdc) {
            StretchDIBits(m_hdc, 0, 0, info->bmiHeader.biWidth, info->bmiHeader.biHeight, 0, 0, width, height, frame,
                reinterpret_cast<const BITMAPINFO*>(&m_source), DIB_RGB_COLORS, SRCCOPY);
        }
        if (m_pDibBits && data)
            std::memcpy(data, m_pDibBits, size_t(length));
    }
    return S_OK;
}

HRESULT CVCamStream::SetFormat(AM_MEDIA_TYPE* type)
{
    if (!type)
        return S_OK;
    const CMediaType wanted(*type);
    if (CheckMediaType(&wanted) == S_OK)
        return S_OK;
    {
        std::lock_guard<std::mutex> lock(m_typeMutex);
        m_mt = wanted;
    }
    IFilterGraph* graph = m_pParent->GetFilterGraph();
    // A running graph refuses the disconnection; it is then asked to reconnect the pin.
    if (graph)
        graph->Disconnect(this);
    else
        Disconnect();
    if (IsConnected() && graph)
        graph->Reconnect(this);
    return S_OK;
}

HRESULT CVCamStream::GetFormat(AM_MEDIA_TYPE** type)
{
    if (!type)
        return E_POINTER;
    const CMediaType current = currentType();
    *type = CreateMediaType(&current);
    return *type ? S_OK : E_OUTOFMEMORY;
}

HRESULT CVCamStream::GetNumberOfCapabilities(int* count, int* size)
{
    if (!count || !size)
        return E_POINTER;
    *count = 8;
    *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
    return S_OK;
}

HRESULT CVCamStream::GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps)
{
    if (!type || !caps)
        return E_POINTER;
    *type = nullptr;
    // Checked before the copy is made, so no type is handed out with the answer.
    if (index < 0)
        return E_INVALIDARG;
    if (index >= kFrameSizeCount)
        return VFW_S_NO_MORE_ITEMS;
    CMediaType copy = currentType();
    if (!videoInfo(copy))
        return E_FAIL;
    const SIZE size = kFrameSizes[index == 0 ? kDefaultEntry : index];
    const REFERENCE_TIME frameTime = videoInfo(copy)->AvgTimePerFrame;
    VIDEOINFOHEADER* info = videoType(&copy, size.cx, size.cy);
    if (!info)
        return E_OUTOFMEMORY;
    info->AvgTimePerFrame = frameTime;
    copy.SetTemporalCompression(TRUE);
    copy.bFixedSizeSamples = FALSE;
    copy.lSampleSize = info->bmiHeader.biSizeImage;
    *type = CreateMediaType(&copy);
    if (!*type)
        return E_OUTOFMEMORY;

    VIDEO_STREAM_CONFIG_CAPS out{};
    out.guid = FORMAT_VideoInfo;
    out.InputSize = out.MaxCroppingSize = out.MaxOutputSize = size;
    out.MinCroppingSize = out.MinOutputSize = SIZE{80, 60};
    out.CropGranularityX = 80;
    out.CropGranularityY = 60;
    out.MinFrameInterval = 200000;
    out.MaxFrameInterval = 50000000;
    out.MinBitsPerSecond = 23040;
    // The field is signed 32-bit: 1920 x 1080 x 1200 does not fit.
    out.MaxBitsPerSecond = LONG(std::min<int64_t>(int64_t(size.cx) * size.cy * 1200, 2147483647));
    std::memcpy(caps, &out, sizeof out);
    return S_OK;
}

HRESULT CVCamStream::Set(const GUID&, DWORD, void*, DWORD, void*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CVCamStream::Get(const GUID& set, DWORD id, void*, DWORD, void* data, DWORD dataBytes, DWORD* returned)
{
    if (set != AMPROPSETID_Pin)
        return E_PROP_SET_UNSUPPORTED;
    if (id != AMPROPERTY_PIN_CATEGORY)
        return E_PROP_ID_UNSUPPORTED;
    if (!data && !returned)
        return E_POINTER;
    if (returned)
        *returned = sizeof(GUID);
    if (!data)
        return S_OK;
    if (dataBytes < sizeof(GUID))
        return E_UNEXPECTED;
    std::memcpy(data, &PIN_CATEGORY_CAPTURE, sizeof(GUID));
    return S_OK;
}

HRESULT CVCamStream::QuerySupported(const GUID& set, DWORD id, DWORD* support)
{
    if (set != AMPROPSETID_Pin)
        return E_PROP_SET_UNSUPPORTED;
    if (id != AMPROPERTY_PIN_CATEGORY)
        return E_PROP_ID_UNSUPPORTED;
    if (support)
        *support = KSPROPERTY_SUPPORT_GET;
    return S_OK;
}

#include "recorder.h"

#include <chrono>
#include <cstring>
#include <fstream>

namespace {
// {2B9C0C3E-2F4A-4E53-9E7B-6A1D5C3F8A10}: the recorder is never registered, but filters carry one.
constexpr CLSID CLSID_SampleRecorder = {0x2B9C0C3E, 0x2F4A, 0x4E53, {0x9E, 0x7B, 0x6A, 0x1D, 0x5C, 0x3F, 0x8A, 0x10}};
} // namespace

REFERENCE_TIME steadyNow()
{
    using namespace std::chrono;
    return duration_cast<duration<REFERENCE_TIME, std::ratio<1, 10000000>>>(steady_clock::now().time_since_epoch())
        .count();
}

class CSampleRecorder::Pin : public CBasePin, public IMemInputPin
{
public:
    explicit Pin(CSampleRecorder* filter) : CBasePin("Input", filter, filter->pStateLock(), PINDIR_INPUT), m_owner(filter)
    {
    }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_IMemInputPin ? answer(static_cast<IMemInputPin*>(this), object)
                                       : CBasePin::QueryInterface(iid, object);
    }
    ULONG AddRef() override { return CBasePin::AddRef(); }
    ULONG Release() override { return CBasePin::Release(); }

    HRESULT Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    HRESULT ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override
    {
        if (!connector || !type)
            return E_POINTER;
        CAutoLock lock(*m_pLock);
        if (m_Connected)
            return VFW_E_ALREADY_CONNECTED;
        const CMediaType offered(*type);
        if (CheckMediaType(&offered) != S_OK)
            return VFW_E_TYPE_NOT_ACCEPTED;
        m_mt = offered;
        m_Connected = connector;
        m_Connected->AddRef();
        return S_OK;
    }
    HRESULT CheckMediaType(const CMediaType* type) override
    {
        const VIDEOINFOHEADER* info = videoInfo(*type);
        const bool ok = type->majortype == MEDIATYPE_Video && type->subtype == MEDIASUBTYPE_RGB24 && info
            && info->bmiHeader.biBitCount == 24 && info->bmiHeader.biCompression == BI_RGB
            && info->bmiHeader.biWidth > 0 && info->bmiHeader.biHeight != 0;
        return ok ? S_OK : S_FALSE;
    }

    HRESULT GetAllocator(IMemAllocator**) override { return VFW_E_NO_ALLOCATOR; }
    HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL) override { return allocator ? S_OK : E_POINTER; }
    HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
    HRESULT Receive(IMediaSample* sample) override { return m_owner->receive(sample); }

    const CMediaType& Type() const { return m_mt; }

private:
    CSampleRecorder* m_owner;
};

CSampleRecorder::CSampleRecorder(bool keepLast)
    : CBaseFilter("Sample recorder", CLSID_SampleRecorder), m_pin(new Pin(this)), m_keepLast(keepLast)
{
    AddPin(m_pin);
}

CSampleRecorder::~CSampleRecorder()
{
    delete m_pin;
}

HRESULT CSampleRecorder::Run(REFERENCE_TIME start)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = false;
    }
    return CBaseFilter::Run(start);
}

HRESULT CSampleRecorder::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_lastStart = -1;
        m_wake.notify_all();
    }
    return CBaseFilter::Stop();
}

HRESULT CSampleRecorder::receive(IMediaSample* sample)
{
    REFERENCE_TIME start = 0, end = 0;
    const bool timed = SUCCEEDED(sample->GetTime(&start, &end));
    REFERENCE_TIME runStart;
    DWORD expected;
    {
        CAutoLock lock(m_cStateLock);
        runStart = m_tStart;
        const VIDEOINFOHEADER* info = videoInfo(m_pin->Type());
        expected = info ? dibImageSize(info->bmiHeader) : 0;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopped)
        return VFW_E_WRONG_STATE;
    const int index = m_report.samples;
    auto fault = [&](const std::string& what) { m_report.faults.push_back("sample " + std::to_string(index) + ": " + what); };
    const LONG length = sample->GetActualDataLength();
    if (!timed)
        fault("no time stamps");
    else if (start <= m_lastStart || end <= start)
        fault("time stamps out of order");
    if (length != LONG(expected))
        fault("length " + std::to_string(length) + " instead of " + std::to_string(expected));
    BYTE* data = nullptr;
    if (FAILED(sample->GetPointer(&data)) || !data)
        fault("no data");
    // Held like a renderer: until the sample's time on the steady clock, or a stop.
    if (timed) {
        m_lastStart = start;
        const auto due = std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<REFERENCE_TIME, std::ratio<1, 10000000>>(runStart + start)));
        m_wake.wait_until(lock, due, [this] { return m_stopped; });
        if (m_stopped)
            return S_FALSE;
    }
    ++m_report.samples;
    m_report.lastLength = length;
    if (m_keepLast && data && length > 0)
        m_last.assign(data, data + length);
    m_wake.notify_all();
    return S_OK;
}

RecorderReport CSampleRecorder::Report()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_report;
}

bool CSampleRecorder::WaitForSamples(int n)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [&] { return m_stopped || m_report.samples >= n; });
    return m_report.samples >= n;
}

bool CSampleRecorder::ConnectedFormat(VIDEOINFOHEADER* format)
{
    CAutoLock lock(m_cStateLock);
    const VIDEOINFOHEADER* info = m_pin->IsConnected() ? videoInfo(m_pin->Type()) : nullptr;
    if (info)
        *format = *info;
    return info != nullptr;
}

bool CSampleRecorder::DumpBmp(const std::string& path)
{
    VIDEOINFOHEADER format{};
    if (!ConnectedFormat(&format))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_last.empty())
        return false;
    BITMAPINFOHEADER header = format.bmiHeader;
    header.biSizeImage = DWORD(m_last.size());
    const DWORD offset = 14 + sizeof header;
    const DWORD fileSize = offset + DWORD(m_last.size());
    BYTE fileHeader[14] = {'B', 'M'};
    std::memcpy(fileHeader + 2, &fileSize, 4);
    std::memcpy(fileHeader + 10, &offset, 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(fileHeader), sizeof fileHeader);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(m_last.data()), std::streamsize(m_last.size()));
    return bool(out);
}

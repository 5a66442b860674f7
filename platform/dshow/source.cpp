#include "source.h"

#include "allocator.h"

CSource::CSource(const char* name, IUnknown*, const CLSID& clsid) : CBaseFilter(name, clsid) {}

CSource::~CSource()
{
    // Pins are ours; they remove themselves as they go.
    while (!m_pins.empty())
        delete m_pins.back();
}

CSourceStream::CSourceStream(const char*, HRESULT* result, CSource* filter, const char* pinName)
    : CBasePin(pinName, filter, filter->pStateLock(), PINDIR_OUTPUT), m_pFilter(filter)
{
    filter->AddPin(this);
    if (result)
        *result = S_OK;
}

CSourceStream::~CSourceStream()
{
    Inactive();
    BreakConnect();
    m_pFilter->RemovePin(this);
}

HRESULT CSourceStream::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type)
{
    if (!receivePin)
        return E_POINTER;
    CAutoLock lock(*m_pLock);
    if (m_Connected)
        return VFW_E_ALREADY_CONNECTED;
    if (m_pFilter->IsActive())
        return VFW_E_NOT_STOPPED;
    if (type && type->majortype != GUID_NULL)
        return tryConnect(receivePin, CMediaType(*type));
    // Offer our types in order until the peer takes one.
    for (int position = 0;; ++position) {
        CMediaType offer;
        const HRESULT hr = GetMediaType(position, &offer);
        if (hr != S_OK)
            break;
        if (SUCCEEDED(tryConnect(receivePin, offer)))
            return S_OK;
    }
    return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT CSourceStream::tryConnect(IPin* receivePin, const CMediaType& type)
{
    if (CheckMediaType(&type) != S_OK)
        return VFW_E_TYPE_NOT_ACCEPTED;
    IMemInputPin* input = nullptr;
    if (FAILED(receivePin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input))))
        return E_NOINTERFACE;
    HRESULT hr = receivePin->ReceiveConnection(this, &type);
    if (SUCCEEDED(hr)) {
        m_Connected = receivePin;
        m_Connected->AddRef();
        hr = SetMediaType(&type);
        if (SUCCEEDED(hr))
            hr = decideAllocator(input);
        if (FAILED(hr)) {
            receivePin->Disconnect();
            BreakConnect();
            safeRelease(m_Connected);
        }
    }
    if (SUCCEEDED(hr))
        m_pInputPin = input;
    else
        input->Release();
    return hr;
}

HRESULT CSourceStream::decideAllocator(IMemInputPin* input)
{
    ALLOCATOR_PROPERTIES request{};
    input->GetAllocatorRequirements(&request);
    if (request.cbAlign == 0)
        request.cbAlign = 1;
    IMemAllocator* allocator = nullptr;
    HRESULT hr = input->GetAllocator(&allocator);
    if (SUCCEEDED(hr)) {
        hr = DecideBufferSize(allocator, &request);
        if (SUCCEEDED(hr))
            hr = input->NotifyAllocator(allocator, FALSE);
        if (FAILED(hr))
            safeRelease(allocator);
    }
    if (!allocator) {
        allocator = new CMemAllocator;
        hr = DecideBufferSize(allocator, &request);
        if (SUCCEEDED(hr))
            hr = input->NotifyAllocator(allocator, FALSE);
        if (FAILED(hr)) {
            allocator->Release();
            return hr;
        }
    }
    m_pAllocator = allocator;
    return S_OK;
}

void CSourceStream::BreakConnect()
{
    safeRelease(m_pAllocator);
    safeRelease(m_pInputPin);
}

HRESULT CSourceStream::Active()
{
    CAutoLock lock(*m_pLock);
    if (!m_pAllocator)
        return VFW_E_NO_ALLOCATOR;
    if (m_thread.joinable())
        return S_OK;
    const HRESULT hr = m_pAllocator->Commit();
    if (FAILED(hr))
        return hr;
    m_stop = false;
    m_thread = std::thread(&CSourceStream::threadProc, this);
    return S_OK;
}

HRESULT CSourceStream::Inactive()
{
    if (!m_thread.joinable())
        return S_OK;
    m_stop = true;
    // A thread waiting for a buffer wakes when the pool closes.
    if (m_pAllocator)
        m_pAllocator->Decommit();
    m_thread.join();
    return S_OK;
}

void CSourceStream::threadProc()
{
    if (FAILED(OnThreadCreate())) {
        OnThreadDestroy();
        return;
    }
    OnThreadStartPlay();
    while (!m_stop) {
        IMediaSample* sample = nullptr;
        if (FAILED(m_pAllocator->GetBuffer(&sample, nullptr, nullptr, 0)))
            break;
        const HRESULT hr = FillBuffer(sample);
        HRESULT delivered = S_OK;
        if (hr == S_OK)
            delivered = m_pInputPin->Receive(sample);
        sample->Release();
        // S_FALSE ends the stream; a failed fill or delivery ends it too.
        if (hr != S_OK || delivered != S_OK)
            break;
    }
    OnThreadDestroy();
}

#pragma once

// A source filter whose output pins each run a streaming thread: get a buffer, let the pin fill
// it, deliver it to the connected input pin, until the filter stops.
#include "basefilter.h"

#include <atomic>
#include <thread>

class CSourceStream;

class CSource : public CBaseFilter
{
public:
    CSource(const char* name, IUnknown* outer, const CLSID& clsid);

protected:
    ~CSource() override;
    friend class CSourceStream;
};

class CSourceStream : public CBasePin
{
public:
    CSourceStream(const char* objectName, HRESULT* result, CSource* filter, const char* pinName);
    ~CSourceStream() override;

    HRESULT Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
    HRESULT ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    HRESULT Active() override;
    HRESULT Inactive() override;
    void BreakConnect() override;

    // What the stream offers and fills, for the concrete source.
    virtual HRESULT GetMediaType(int position, CMediaType* type) = 0;
    HRESULT CheckMediaType(const CMediaType* type) override = 0;
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
    virtual HRESULT OnThreadCreate() { return S_OK; }
    virtual HRESULT OnThreadDestroy() { return S_OK; }
    virtual HRESULT OnThreadStartPlay() { return S_OK; }

protected:
    CSource* m_pFilter;

private:
    HRESULT tryConnect(IPin* receivePin, const CMediaType& type);
    HRESULT decideAllocator(IMemInputPin* input);
    void threadProc();

    IMemInputPin* m_pInputPin = nullptr;
    IMemAllocator* m_pAllocator = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

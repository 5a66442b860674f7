#pragma once

// Filter and pin bases: state, graph membership, pins that share their filter's count, and the
// connection a pin holds (peer, media type).
#include "mediatype.h"

#include <mutex>
#include <string>
#include <vector>

using CCritSec = std::recursive_mutex;
using CAutoLock = std::lock_guard<std::recursive_mutex>;

class CBasePin;

class CBaseFilter : public IBaseFilter
{
public:
    CBaseFilter(const char* name, const CLSID& clsid);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    HRESULT Stop() override;
    HRESULT Pause() override;
    HRESULT Run(REFERENCE_TIME start) override;
    HRESULT GetState(DWORD milliseconds, FILTER_STATE* state) override;
    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT JoinFilterGraph(IFilterGraph* graph, const char* name) override;
    int GetPinCount() override;
    IPin* GetPin(int index) override;

    CCritSec* pStateLock() { return &m_cStateLock; }
    IFilterGraph* GetFilterGraph() { return m_pGraph; }
    bool IsActive();
    const std::string& Name() const { return m_name; }
    void AddPin(CBasePin* pin);
    void RemovePin(CBasePin* pin);

protected:
    ~CBaseFilter() override;

    CCritSec m_cStateLock;
    FILTER_STATE m_State = State_Stopped;
    REFERENCE_TIME m_tStart = 0;
    std::vector<CBasePin*> m_pins;

private:
    std::string m_name;
    CLSID m_clsid;
    IFilterGraph* m_pGraph = nullptr; // the graph holds the filter, not the other way round
};

class CBasePin : public IPin, public IQualityControl
{
public:
    CBasePin(const char* name, CBaseFilter* filter, CCritSec* lock, PIN_DIRECTION direction);
    ~CBasePin() override;

    HRESULT QueryInterface(const IID& iid, void** object) override;
    // Pins live inside their filter and share its count.
    ULONG AddRef() override { return m_pFilter->AddRef(); }
    ULONG Release() override { return m_pFilter->Release(); }

    HRESULT Disconnect() override;
    HRESULT ConnectedTo(IPin** pin) override;
    HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    HRESULT QueryDirection(PIN_DIRECTION* direction) override;
    std::string QueryId() override { return m_name; }
    HRESULT QueryFilter(IBaseFilter** filter) override;
    HRESULT Notify(IBaseFilter*, Quality) override { return E_NOTIMPL; }
    HRESULT SetSink(IQualityControl*) override { return S_OK; }

    virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
    virtual HRESULT SetMediaType(const CMediaType* type);
    virtual HRESULT Active() { return S_OK; }
    virtual HRESULT Inactive() { return S_OK; }
    // The connection is gone (either side): let go of what it held.
    virtual void BreakConnect() {}

    bool IsConnected() const { return m_Connected != nullptr; }
    IPin* GetConnected() const { return m_Connected; }

protected:
    std::string m_name;
    CBaseFilter* m_pFilter;
    CCritSec* m_pLock;
    PIN_DIRECTION m_dir;
    IPin* m_Connected = nullptr;
    CMediaType m_mt;
};

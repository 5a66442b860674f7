#include "filtergraph.h"

#include "recorder.h"

#include <algorithm>

HRESULT CFilterGraph::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IFilterGraph ? answer(static_cast<IFilterGraph*>(this), object)
                                   : IUnknown::QueryInterface(iid, object);
}

CFilterGraph::~CFilterGraph()
{
    stopLocked();
    for (IBaseFilter* filter : m_filters) {
        for (int i = 0; i < filter->GetPinCount(); ++i)
            filter->GetPin(i)->Disconnect();
        filter->JoinFilterGraph(nullptr, nullptr);
        filter->Release();
    }
}

HRESULT CFilterGraph::AddFilter(IBaseFilter* filter, const char* name)
{
    if (!filter)
        return E_POINTER;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    filter->AddRef();
    m_filters.push_back(filter);
    return filter->JoinFilterGraph(this, name);
}

HRESULT CFilterGraph::RemoveFilter(IBaseFilter* filter)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto it = std::find(m_filters.begin(), m_filters.end(), filter);
    if (it == m_filters.end())
        return E_INVALIDARG;
    filter->Stop();
    for (int i = 0; i < filter->GetPinCount(); ++i)
        Disconnect(filter->GetPin(i));
    m_filters.erase(it);
    filter->JoinFilterGraph(nullptr, nullptr);
    filter->Release();
    return S_OK;
}

HRESULT CFilterGraph::ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type)
{
    if (!output || !input)
        return E_POINTER;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_running)
        return VFW_E_NOT_STOPPED;
    return output->Connect(input, type);
}

HRESULT CFilterGraph::Disconnect(IPin* pin)
{
    if (!pin)
        return E_POINTER;
    IPin* peer = nullptr;
    if (SUCCEEDED(pin->ConnectedTo(&peer))) {
        peer->Disconnect();
        peer->Release();
    }
    return pin->Disconnect();
}

HRESULT CFilterGraph::Reconnect(IPin* pin)
{
    if (!pin)
        return E_POINTER;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    IPin* peer = nullptr;
    if (FAILED(pin->ConnectedTo(&peer)))
        return VFW_E_NOT_CONNECTED;
    PIN_DIRECTION direction = PINDIR_OUTPUT;
    pin->QueryDirection(&direction);
    IPin* output = direction == PINDIR_OUTPUT ? pin : peer;
    IPin* input = direction == PINDIR_OUTPUT ? peer : pin;
    const bool wasRunning = m_running;
    stopLocked();
    Disconnect(pin);
    // The output offers its types again, the current one first.
    HRESULT hr = output->Connect(input, nullptr);
    peer->Release();
    ++m_reconnects;
    if (SUCCEEDED(hr) && wasRunning)
        hr = runLocked();
    return hr;
}

HRESULT CFilterGraph::Run()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_running ? S_OK : runLocked();
}

HRESULT CFilterGraph::runLocked()
{
    const REFERENCE_TIME start = steadyNow();
    // Sinks first, so they are ready for the first sample.
    for (auto it = m_filters.rbegin(); it != m_filters.rend(); ++it) {
        const HRESULT hr = (*it)->Run(start);
        if (FAILED(hr)) {
            stopLocked();
            return hr;
        }
    }
    m_running = true;
    return S_OK;
}

HRESULT CFilterGraph::Stop()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    stopLocked();
    return S_OK;
}

void CFilterGraph::stopLocked()
{
    for (auto it = m_filters.rbegin(); it != m_filters.rend(); ++it)
        (*it)->Stop();
    m_running = false;
}

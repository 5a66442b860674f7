#include "basefilter.h"

#include "classfactory.h"

#include <algorithm>

CBaseFilter::CBaseFilter(const char* name, const CLSID& clsid) : m_name(name ? name : ""), m_clsid(clsid)
{
    ++dshowModuleUsers();
}

CBaseFilter::~CBaseFilter()
{
    --dshowModuleUsers();
}

HRESULT CBaseFilter::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IBaseFilter ? answer(static_cast<IBaseFilter*>(this), object)
                                  : IUnknown::QueryInterface(iid, object);
}

bool CBaseFilter::IsActive()
{
    CAutoLock lock(m_cStateLock);
    return m_State != State_Stopped;
}

HRESULT CBaseFilter::Stop()
{
    CAutoLock lock(m_cStateLock);
    HRESULT result = S_OK;
    if (m_State != State_Stopped) {
        for (CBasePin* pin : m_pins) {
            const HRESULT hr = pin->IsConnected() ? pin->Inactive() : S_OK;
            if (FAILED(hr) && SUCCEEDED(result))
                result = hr;
        }
    }
    m_State = State_Stopped;
    return result;
}

HRESULT CBaseFilter::Pause()
{
    CAutoLock lock(m_cStateLock);
    if (m_State == State_Stopped) {
        for (CBasePin* pin : m_pins) {
            const HRESULT hr = pin->IsConnected() ? pin->Active() : S_OK;
            if (FAILED(hr))
                return hr;
        }
    }
    m_State = State_Paused;
    return S_OK;
}

HRESULT CBaseFilter::Run(REFERENCE_TIME start)
{
    CAutoLock lock(m_cStateLock);
    m_tStart = start;
    if (m_State == State_Stopped) {
        const HRESULT hr = Pause();
        if (FAILED(hr))
            return hr;
    }
    m_State = State_Running;
    return S_OK;
}

HRESULT CBaseFilter::GetState(DWORD, FILTER_STATE* state)
{
    if (!state)
        return E_POINTER;
    CAutoLock lock(m_cStateLock);
    *state = m_State;
    return S_OK;
}

HRESULT CBaseFilter::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

HRESULT CBaseFilter::JoinFilterGraph(IFilterGraph* graph, const char* name)
{
    CAutoLock lock(m_cStateLock);
    m_pGraph = graph;
    if (name)
        m_name = name;
    return S_OK;
}

int CBaseFilter::GetPinCount()
{
    CAutoLock lock(m_cStateLock);
    return static_cast<int>(m_pins.size());
}

IPin* CBaseFilter::GetPin(int index)
{
    CAutoLock lock(m_cStateLock);
    return index >= 0 && index < static_cast<int>(m_pins.size()) ? m_pins[size_t(index)] : nullptr;
}

void CBaseFilter::AddPin(CBasePin* pin)
{
    CAutoLock lock(m_cStateLock);
    m_pins.push_back(pin);
}

void CBaseFilter::RemovePin(CBasePin* pin)
{
    CAutoLock lock(m_cStateLock);
    m_pins.erase(std::remove(m_pins.begin(), m_pins.end(), pin), m_pins.end());
}

CBasePin::CBasePin(const char* name, CBaseFilter* filter, CCritSec* lock, PIN_DIRECTION direction)
    : m_name(name ? name : ""), m_pFilter(filter), m_pLock(lock), m_dir(direction)
{
}

CBasePin::~CBasePin()
{
    safeRelease(m_Connected);
}

HRESULT CBasePin::QueryInterface(const IID& iid, void** object)
{
    if (iid == IID_IPin)
        return answer(static_cast<IPin*>(this), object);
    if (iid == IID_IQualityControl)
        return answer(static_cast<IQualityControl*>(this), object);
    return IUnknown::QueryInterface(iid, object);
}

HRESULT CBasePin::Disconnect()
{
    CAutoLock lock(*m_pLock);
    if (m_pFilter->IsActive())
        return VFW_E_NOT_STOPPED;
    if (!m_Connected)
        return S_FALSE;
    BreakConnect();
    safeRelease(m_Connected);
    return S_OK;
}

HRESULT CBasePin::ConnectedTo(IPin** pin)
{
    if (!pin)
        return E_POINTER;
    CAutoLock lock(*m_pLock);
    *pin = m_Connected;
    if (!m_Connected)
        return VFW_E_NOT_CONNECTED;
    m_Connected->AddRef();
    return S_OK;
}

HRESULT CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type)
{
    if (!type)
        return E_POINTER;
    CAutoLock lock(*m_pLock);
    if (!m_Connected) {
        *type = AM_MEDIA_TYPE{};
        return VFW_E_NOT_CONNECTED;
    }
    return CopyMediaType(type, &m_mt);
}

HRESULT CBasePin::QueryDirection(PIN_DIRECTION* direction)
{
    if (!direction)
        return E_POINTER;
    *direction = m_dir;
    return S_OK;
}

HRESULT CBasePin::QueryFilter(IBaseFilter** filter)
{
    if (!filter)
        return E_POINTER;
    *filter = m_pFilter;
    m_pFilter->AddRef();
    return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* type)
{
    m_mt = *type;
    return S_OK;
}

#include "allocator.h"

#include "classfactory.h"

#include <algorithm>

CMediaSample::CMediaSample(CMemAllocator* allocator, BYTE* data, LONG size)
    : m_allocator(allocator), m_data(data), m_size(size), m_actual(size)
{
}

HRESULT CMediaSample::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMediaSample ? answer(static_cast<IMediaSample*>(this), object)
                                   : IUnknown::QueryInterface(iid, object);
}

ULONG CMediaSample::AddRef()
{
    return ++m_count;
}

ULONG CMediaSample::Release()
{
    const ULONG left = --m_count;
    if (left == 0)
        m_allocator->ReleaseBuffer(this);
    return left;
}

HRESULT CMediaSample::GetPointer(BYTE** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = m_data;
    return S_OK;
}

HRESULT CMediaSample::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end)
{
    if (!start || !end)
        return E_POINTER;
    if (!m_timeValid)
        return HRESULT(0x80040249u); // VFW_E_SAMPLE_TIME_NOT_SET
    *start = m_start;
    *end = m_end;
    return S_OK;
}

HRESULT CMediaSample::SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end)
{
    m_timeValid = start && end;
    if (m_timeValid) {
        m_start = *start;
        m_end = *end;
    }
    return S_OK;
}

HRESULT CMediaSample::SetSyncPoint(BOOL sync)
{
    m_sync = sync != FALSE;
    return S_OK;
}

HRESULT CMediaSample::SetActualDataLength(LONG length)
{
    if (length < 0 || length > m_size)
        return HRESULT(0x80040216u); // VFW_E_BUFFER_OVERFLOW
    m_actual = length;
    return S_OK;
}

HRESULT CMemAllocator::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMemAllocator ? answer(static_cast<IMemAllocator*>(this), object)
                                    : IUnknown::QueryInterface(iid, object);
}

// Counted with the module's objects: samples may outlive the filter that made the pool.
CMemAllocator::CMemAllocator()
{
    ++dshowModuleUsers();
}

CMemAllocator::~CMemAllocator()
{
    freeMemory();
    --dshowModuleUsers();
}

void CMemAllocator::freeMemory()
{
    for (CMediaSample* sample : m_all)
        delete sample;
    m_all.clear();
    m_free.clear();
    m_memory.reset();
}

HRESULT CMemAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual)
{
    if (!request || !actual)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_committed)
        return VFW_E_ALREADY_COMMITTED;
    if (m_free.size() != m_all.size())
        return VFW_E_BUFFERS_OUTSTANDING;
    const LONG align = request->cbAlign;
    if (align <= 0 || (align & (align - 1)) != 0)
        return VFW_E_BADALIGN;
    if (request->cBuffers < 0 || request->cbBuffer < 0 || request->cbPrefix < 0)
        return E_INVALIDARG;
    freeMemory(); // all samples are home: the next Commit lays out the new properties
    m_props = *request;
    m_props.cBuffers = std::max<LONG>(1, request->cBuffers);
    m_set = true;
    *actual = m_props;
    return S_OK;
}

HRESULT CMemAllocator::GetProperties(ALLOCATOR_PROPERTIES* properties)
{
    if (!properties)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    *properties = m_props;
    return S_OK;
}

HRESULT CMemAllocator::Commit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_set)
        return VFW_E_SIZENOTSET;
    if (m_committed)
        return S_OK;
    if (m_all.empty()) {
        // Each sample's data starts aligned after its prefix; the stride keeps the next one so.
        const size_t align = size_t(m_props.cbAlign);
        const size_t stride = (size_t(m_props.cbPrefix) + size_t(m_props.cbBuffer) + align - 1) / align * align;
        const size_t total = stride * size_t(m_props.cBuffers) + align + size_t(m_props.cbPrefix);
        m_memory.reset(new (std::nothrow) BYTE[total]);
        if (!m_memory)
            return E_OUTOFMEMORY;
        const uintptr_t base = reinterpret_cast<uintptr_t>(m_memory.get()) + uintptr_t(m_props.cbPrefix);
        BYTE* first = reinterpret_cast<BYTE*>((base + align - 1) / align * align);
        for (LONG i = 0; i < m_props.cBuffers; ++i) {
            m_all.push_back(new CMediaSample(this, first + size_t(i) * stride, m_props.cbBuffer));
            m_free.push_back(m_all.back());
        }
    }
    m_committed = true;
    return S_OK;
}

HRESULT CMemAllocator::Decommit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_committed = false;
    m_returned.notify_all();
    return S_OK;
}

HRESULT CMemAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD)
{
    if (!sample)
        return E_POINTER;
    *sample = nullptr;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_returned.wait(lock, [this] { return !m_committed || !m_free.empty(); });
    if (!m_committed)
        return VFW_E_NOT_COMMITTED;
    CMediaSample* free = m_free.back();
    m_free.pop_back();
    free->m_actual = free->m_size;
    free->m_sync = false;
    free->m_timeValid = false;
    free->m_count = 1;
    AddRef(); // the pool stays while a sample is out
    *sample = free;
    return S_OK;
}

HRESULT CMemAllocator::ReleaseBuffer(IMediaSample* sample)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(static_cast<CMediaSample*>(sample));
        m_returned.notify_all();
    }
    Release();
    return S_OK;
}

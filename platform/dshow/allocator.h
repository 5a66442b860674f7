#pragma once

// A pool of media samples laid out as ALLOCATOR_PROPERTIES asks: the count, the usable size,
// the alignment of each sample's data and a prefix in front of it. A sample whose last
// reference goes returns to the pool; GetBuffer waits for a free one until decommitted.
#include "dshowtypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class CMemAllocator;

class CMediaSample : public IMediaSample
{
public:
    CMediaSample(CMemAllocator* allocator, BYTE* data, LONG size);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetPointer(BYTE** buffer) override;
    LONG GetSize() override { return m_size; }
    HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
    HRESULT SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
    HRESULT IsSyncPoint() override { return m_sync ? S_OK : S_FALSE; }
    HRESULT SetSyncPoint(BOOL sync) override;
    LONG GetActualDataLength() override { return m_actual; }
    HRESULT SetActualDataLength(LONG length) override;

private:
    friend class CMemAllocator;
    ~CMediaSample() override = default;

    CMemAllocator* m_allocator;
    BYTE* m_data;
    LONG m_size;
    LONG m_actual;
    bool m_sync = false;
    bool m_timeValid = false;
    REFERENCE_TIME m_start = 0;
    REFERENCE_TIME m_end = 0;
    std::atomic<ULONG> m_count{0};
};

class CMemAllocator : public IMemAllocator
{
public:
    CMemAllocator();

    HRESULT QueryInterface(const IID& iid, void** object) override;
    HRESULT SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
    HRESULT GetProperties(ALLOCATOR_PROPERTIES* properties) override;
    HRESULT Commit() override;
    HRESULT Decommit() override;
    HRESULT GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end, DWORD flags) override;
    HRESULT ReleaseBuffer(IMediaSample* sample) override;

private:
    ~CMemAllocator() override;
    void freeMemory();

    std::mutex m_mutex;
    std::condition_variable m_returned;
    ALLOCATOR_PROPERTIES m_props{0, 0, 1, 0};
    bool m_set = false;
    bool m_committed = false;
    std::unique_ptr<BYTE[]> m_memory;
    std::vector<CMediaSample*> m_all;
    std::vector<CMediaSample*> m_free;
};

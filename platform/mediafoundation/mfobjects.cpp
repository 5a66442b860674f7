/*
 * Implements the framework's start-up counter, error mapping, attribute stores, media types,
 * buffers and samples, and the arithmetic for frame rates and strides. Typed attribute calls go
 * through get and set, which lock the object and keep each value's kind beside it. Frame sizes and
 * ratios travel as a single 64-bit attribute. A sample holds a reference on each of its buffers
 * and adds another for each one it hands out, so callers release what they receive.
 */
#include "mfobjects.h"

#include "mfguids.h"
#include "mftesthooks.h"

#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <numeric>

namespace {
std::atomic<int> g_startups{0};

// 1920 by 1080 becomes 0x0000078000000438. The cast comes before the shift, because a 32-bit value
// can't be shifted by 32.
UINT64 pack(UINT32 high, UINT32 low)
{
    return UINT64(high) << 32 | low;
}
} // namespace

HRESULT MFStartup(UINT32 version, DWORD)
{
    // A refused start-up isn't counted, so it needs no matching MFShutdown.
    if (version != MF_VERSION || mfTestHooks().failStartup.load())
        return MF_E_NOT_INITIALIZED;
    ++g_startups;
    return S_OK;
}

namespace {

// The Win32 codes of the system failures a file writer meets, with their errno values.
struct SystemErrorRow
{
    int error;
    uint32_t win32;
};

// Searched in both directions, so an errno or a Win32 code should appear once; with a duplicate
// the first row would win.
const SystemErrorRow kSystemErrorRows[] = {
    {ENOSPC, 112u /* ERROR_DISK_FULL */},  {EDQUOT, 1295u /* ERROR_DISK_QUOTA_EXCEEDED */},
    {ENOENT, 3u /* ERROR_PATH_NOT_FOUND */}, {EACCES, 5u /* ERROR_ACCESS_DENIED */},
    {EIO, 29u /* ERROR_WRITE_FAULT */},     {EFBIG, 223u /* ERROR_FILE_TOO_LARGE */},
    {EEXIST, 80u /* ERROR_FILE_EXISTS */},
};

} // namespace

HRESULT mfResultFromSystemError(int error)
{
    for (const SystemErrorRow& row : kSystemErrorRows) {
        if (row.error == error)
            return HRESULT_FROM_WIN32(row.win32);
    }
    // Reached by an errno without a row, and by FFmpeg codes that are no errno when the sink
    // writer passes them through AVUNERROR.
    return E_FAIL;
}

QString mfSystemErrorText(HRESULT hr)
{
    for (const SystemErrorRow& row : kSystemErrorRows) {
        // ENOSPC, for instance, maps to Win32 code 112, giving 0x80070070, and that result leads
        // back to strerror(ENOSPC). The C library's text is in the local encoding, hence
        // fromLocal8Bit.
        if (HRESULT_FROM_WIN32(row.win32) == hr)
            return QString::fromLocal8Bit(std::strerror(row.error));
    }
    return QString();
}

unsigned mfWindowsVersion()
{
    return mfTestHooks().windowsVersion.load();
}

HRESULT MFShutdown()
{
    if (g_startups.load() > 0)
        --g_startups;
    return S_OK;
}

int mfStartupCount()
{
    return g_startups.load();
}

// --- attributes -------------------------------------------------------------------------------

HRESULT IMFAttributes::QueryInterface(const IID& iid, void** object)
{
    // An id unknown at this level goes on to the base class, so media types and samples answer to
    // IID_IMFAttributes as well as to their own id.
    return iid == IID_IMFAttributes ? answer(this, object) : IUnknown::QueryInterface(iid, object);
}

// Copies the item out under the lock. Nothing is written on failure, so the typed getters leave
// their caller's value as it was; code that presets a default before the call depends on this.
HRESULT IMFAttributes::get(const GUID& key, Item::Kind kind, Item* item)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_items.find(key);
    if (it == m_items.end())
        return MF_E_ATTRIBUTENOTFOUND;
    if (it->second.kind != kind)
        return MF_E_INVALIDTYPE;
    *item = it->second;
    return S_OK;
}

HRESULT IMFAttributes::set(const GUID& key, const Item& item)
{
    QMutexLocker locker(&m_mutex);
    // Replaces the kind along with the value, so setting a key anew with another type changes
    // which getter can read it.
    m_items[key] = item;
    return S_OK;
}

HRESULT IMFAttributes::GetUINT32(const GUID& key, UINT32* value)
{
    Item item;
    const HRESULT hr = get(key, Item::UInt32, &item);
    if (SUCCEEDED(hr))
        *value = UINT32(item.number);
    return hr;
}

HRESULT IMFAttributes::GetUINT64(const GUID& key, UINT64* value)
{
    Item item;
    const HRESULT hr = get(key, Item::UInt64, &item);
    if (SUCCEEDED(hr))
        *value = item.number;
    return hr;
}

HRESULT IMFAttributes::GetGUID(const GUID& key, GUID* value)
{
    Item item;
    const HRESULT hr = get(key, Item::Guid, &item);
    if (SUCCEEDED(hr))
        *value = item.guid;
    return hr;
}

HRESULT IMFAttributes::SetUINT32(const GUID& key, UINT32 value)
{
    // The item's unused field gets a neutral value; the kind check in get keeps it from being
    // read.
    return set(key, Item{Item::UInt32, value, GUID_NULL});
}

HRESULT IMFAttributes::SetUINT64(const GUID& key, UINT64 value)
{
    return set(key, Item{Item::UInt64, value, GUID_NULL});
}

HRESULT IMFAttributes::SetGUID(const GUID& key, const GUID& value)
{
    return set(key, Item{Item::Guid, 0, value});
}

HRESULT IMFAttributes::DeleteItem(const GUID& key)
{
    QMutexLocker locker(&m_mutex);
    // Erasing a missing key does nothing and still counts as success.
    m_items.erase(key);
    return S_OK;
}

HRESULT IMFAttributes::GetCount(UINT32* count)
{
    QMutexLocker locker(&m_mutex);
    *count = UINT32(m_items.size());
    return S_OK;
}

// Copies the attribute map alone: a sample's buffers, time and duration stay behind.
HRESULT IMFAttributes::CopyAllItems(IMFAttributes* destination)
{
    if (!destination || destination == this)
        return E_INVALIDARG;
    // The local copy keeps the two mutexes from being held together, so two threads that copy
    // between the same objects in opposite directions can't deadlock.
    std::map<GUID, Item> items;
    {
        QMutexLocker locker(&m_mutex);
        items = m_items;
    }
    QMutexLocker locker(&destination->m_mutex);
    // Replaces the destination's map instead of merging, so keys that only the destination had are
    // gone.
    destination->m_items = std::move(items);
    return S_OK;
}

// --- media types ------------------------------------------------------------------------------

HRESULT IMFMediaType::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMFMediaType ? answer(this, object) : IMFAttributes::QueryInterface(iid, object);
}

HRESULT IMFMediaType::GetMajorType(GUID* major)
{
    return GetGUID(MF_MT_MAJOR_TYPE, major);
}

HRESULT IMFMediaType::IsCompressedFormat(BOOL* compressed)
{
    GUID subtype;
    const HRESULT hr = GetGUID(MF_MT_SUBTYPE, &subtype);
    if (FAILED(hr))
        return hr;
    // A subtype missing from this list counts as compressed, even an unknown one, so a new
    // uncompressed format has to be added here too.
    static const GUID uncompressed[] = {MFVideoFormat_RGB8, MFVideoFormat_RGB24, MFVideoFormat_RGB32,
                                        MFVideoFormat_ARGB32, MFVideoFormat_AYUV, MFVideoFormat_UYVY,
                                        MFVideoFormat_YUY2, MFVideoFormat_YV12, MFVideoFormat_I420,
                                        MFVideoFormat_IYUV, MFVideoFormat_NV12};
    *compressed = std::find(std::begin(uncompressed), std::end(uncompressed), subtype) == std::end(uncompressed);
    return S_OK;
}

// --- buffers and samples ----------------------------------------------------------------------

HRESULT IMFMediaBuffer::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMFMediaBuffer ? answer(this, object) : IUnknown::QueryInterface(iid, object);
}

// Keeps the mutex held after returning, until Unlock, so one holder at a time works on the bytes.
// The mutex isn't recursive: a thread must unlock before it locks the same buffer again. A call
// refused with E_POINTER has locked nothing and must not be followed by Unlock.
HRESULT IMFMediaBuffer::Lock(BYTE** buffer, DWORD* maxLength, DWORD* currentLength)
{
    if (!buffer)
        return E_POINTER;
    m_mutex.lock();
    *buffer = m_bytes.data();
    if (maxLength)
        *maxLength = DWORD(m_bytes.size());
    if (currentLength)
        *currentLength = m_currentLength;
    return S_OK;
}

HRESULT IMFMediaBuffer::Unlock()
{
    m_mutex.unlock();
    return S_OK;
}

HRESULT IMFMediaBuffer::GetCurrentLength(DWORD* length)
{
    *length = m_currentLength;
    return S_OK;
}

HRESULT IMFMediaBuffer::SetCurrentLength(DWORD length)
{
    // The length marks how much of the fixed allocation is in use and doesn't resize it. A new
    // buffer starts at 0, so whoever fills it has to set the length before others can see the
    // data.
    if (length > m_bytes.size())
        return E_INVALIDARG;
    m_currentLength = length;
    return S_OK;
}

HRESULT IMFMediaBuffer::GetMaxLength(DWORD* length)
{
    *length = DWORD(m_bytes.size());
    return S_OK;
}

IMFSample::~IMFSample()
{
    // Gives back the reference the sample holds for each entry.
    for (IMFMediaBuffer* buffer : m_buffers)
        buffer->Release();
}

HRESULT IMFSample::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMFSample ? answer(this, object) : IMFAttributes::QueryInterface(iid, object);
}

HRESULT IMFSample::AddBuffer(IMFMediaBuffer* buffer)
{
    if (!buffer)
        return E_POINTER;
    QMutexLocker locker(&m_mutex);
    // This reference is the sample's own; the caller still has to release the one it came with.
    buffer->AddRef();
    m_buffers.push_back(buffer);
    return S_OK;
}

HRESULT IMFSample::GetBufferCount(DWORD* count)
{
    QMutexLocker locker(&m_mutex);
    *count = DWORD(m_buffers.size());
    return S_OK;
}

// The buffer comes with an added reference that the caller must release.
HRESULT IMFSample::GetBufferByIndex(DWORD index, IMFMediaBuffer** buffer)
{
    QMutexLocker locker(&m_mutex);
    if (index >= m_buffers.size())
        return E_INVALIDARG;
    *buffer = m_buffers[index];
    (*buffer)->AddRef();
    return S_OK;
}

// One buffer is handed out as it is; several are joined into a new one.
HRESULT IMFSample::ConvertToContiguousBuffer(IMFMediaBuffer** buffer)
{
    QMutexLocker locker(&m_mutex);
    if (m_buffers.empty())
        return E_UNEXPECTED;
    if (m_buffers.size() == 1) {
        *buffer = m_buffers[0];
        (*buffer)->AddRef();
        return S_OK;
    }
    // Adds up the used lengths, not the capacities: parts holding 100 and 50 bytes make a joined
    // buffer of 150, however large each was allocated.
    DWORD total = 0;
    for (IMFMediaBuffer* part : m_buffers) {
        DWORD length = 0;
        part->GetCurrentLength(&length);
        total += length;
    }
    IMFMediaBuffer* joined = nullptr;
    HRESULT hr = MFCreateMemoryBuffer(total, &joined);
    // The parts are still in place here, so a failed allocation leaves the sample unchanged.
    if (FAILED(hr))
        return hr;
    BYTE* out = nullptr;
    joined->Lock(&out, nullptr, nullptr);
    for (IMFMediaBuffer* part : m_buffers) {
        BYTE* in = nullptr;
        DWORD length = 0;
        part->Lock(&in, nullptr, &length);
        std::memcpy(out, in, length);
        out += length;
        part->Unlock();
    }
    joined->Unlock();
    // Without this the joined buffer would report a length of 0 despite its contents.
    joined->SetCurrentLength(total);
    for (IMFMediaBuffer* part : m_buffers)
        part->Release();
    // The list takes over the reference that came with the new buffer, and the AddRef below makes
    // the caller's. With one entry left, the next call takes the short path above and returns the
    // same buffer.
    m_buffers.assign(1, joined);
    joined->AddRef();
    *buffer = joined;
    return S_OK;
}

HRESULT IMFSample::SetSampleTime(LONGLONG time)
{
    QMutexLocker locker(&m_mutex);
    m_time = time;
    // Zero is a valid time, so a flag, not the value, tells whether one was set; the duration
    // works the same way.
    m_hasTime = true;
    return S_OK;
}

HRESULT IMFSample::GetSampleTime(LONGLONG* time)
{
    QMutexLocker locker(&m_mutex);
    if (!m_hasTime)
        return MF_E_ATTRIBUTENOTFOUND;
    *time = m_time;
    return S_OK;
}

HRESULT IMFSample::SetSampleDuration(LONGLONG duration)
{
    QMutexLocker locker(&m_mutex);
    m_duration = duration;
    m_hasDuration = true;
    return S_OK;
}

HRESULT IMFSample::GetSampleDuration(LONGLONG* duration)
{
    QMutexLocker locker(&m_mutex);
    if (!m_hasDuration)
        return MF_E_ATTRIBUTENOTFOUND;
    *duration = m_duration;
    return S_OK;
}

// --- creation and helpers ---------------------------------------------------------------------

namespace {
class MediaType final : public IMFMediaType
{
};
class Attributes final : public IMFAttributes
{
};
class Sample final : public IMFSample
{
};
class MemoryBuffer final : public IMFMediaBuffer
{
public:
    explicit MemoryBuffer(DWORD maxLength) : IMFMediaBuffer(maxLength) {}
};

// Callers name Concrete, while Interface is deduced from the argument. The nothrow form turns a
// failed allocation of the object into a null pointer and so into E_OUTOFMEMORY.
template <class Concrete, class Interface>
HRESULT create(Interface** out)
{
    if (!out)
        return E_POINTER;
    *out = new (std::nothrow) Concrete;
    return *out ? S_OK : E_OUTOFMEMORY;
}
} // namespace

HRESULT MFCreateAttributes(IMFAttributes** attributes, UINT32)
{
    return create<Attributes>(attributes);
}

HRESULT MFCreateMediaType(IMFMediaType** type)
{
    return create<MediaType>(type);
}

HRESULT MFCreateSample(IMFSample** sample)
{
    return create<Sample>(sample);
}

HRESULT MFCreateMemoryBuffer(DWORD maxLength, IMFMediaBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    // The bytes are allocated by the vector inside the constructor, where a nothrow new would not
    // help, hence the catch.
    try {
        *buffer = new MemoryBuffer(maxLength);
    } catch (const std::bad_alloc&) {
        *buffer = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT MFSetAttributeSize(IMFAttributes* attributes, const GUID& key, UINT32 width, UINT32 height)
{
    return attributes ? attributes->SetUINT64(key, pack(width, height)) : E_POINTER;
}

HRESULT MFGetAttributeSize(IMFAttributes* attributes, const GUID& key, UINT32* width, UINT32* height)
{
    // Sizes and ratios share one packing, so the width comes back from the numerator's half.
    return MFGetAttributeRatio(attributes, key, width, height);
}

HRESULT MFSetAttributeRatio(IMFAttributes* attributes, const GUID& key, UINT32 numerator, UINT32 denominator)
{
    return attributes ? attributes->SetUINT64(key, pack(numerator, denominator)) : E_POINTER;
}

HRESULT MFGetAttributeRatio(IMFAttributes* attributes, const GUID& key, UINT32* numerator, UINT32* denominator)
{
    if (!attributes)
        return E_POINTER;
    UINT64 packed = 0;
    const HRESULT hr = attributes->GetUINT64(key, &packed);
    if (SUCCEEDED(hr)) {
        *numerator = UINT32(packed >> 32);
        *denominator = UINT32(packed);
    }
    return hr;
}

// Strides may be negative: with source at the last row of a bottom-up image and a negative
// sourceStride, the rows are copied in reverse order. The LONGLONG casts are needed because an
// unsigned y times a negative 32-bit stride would wrap to a huge offset.
HRESULT MFCopyImage(BYTE* destination, LONG destinationStride, const BYTE* source, LONG sourceStride,
                    DWORD widthInBytes, DWORD lines)
{
    for (DWORD y = 0; y < lines; ++y)
        std::memcpy(destination + LONGLONG(y) * destinationStride, source + LONGLONG(y) * sourceStride, widthInBytes);
    return S_OK;
}

HRESULT MFFrameRateToAverageTimePerFrame(UINT32 numerator, UINT32 denominator, UINT64* averageTime)
{
    // Adding half the numerator rounds to nearest: 60000/1001 gives 10010030000 / 60000, which is
    // 166833. A numerator of 0 gives time 0, which the reverse function turns into 0/1.
    if (!averageTime)
        return E_POINTER;
    *averageTime = numerator == 0 ? 0 : (UINT64(10000000) * denominator + numerator / 2) / numerator;
    return S_OK;
}

HRESULT MFAverageTimePerFrameToFrameRate(UINT64 averageTime, UINT32* numerator, UINT32* denominator)
{
    if (!numerator || !denominator)
        return E_POINTER;
    if (averageTime == 0) {
        *numerator = 0;
        *denominator = 1;
        return S_OK;
    }
    // The NTSC rates come back as their exact fractions.
    for (UINT32 base : {24000u, 30000u, 60000u}) {
        // The rounded time no longer holds the exact rate: 333667 shares no divisor with 10000000
        // and would come back as 10000000/333667. Running the forward conversion for each base and
        // comparing results finds 30000/1001 instead.
        UINT64 ntsc = 0;
        MFFrameRateToAverageTimePerFrame(base, 1001, &ntsc);
        if (ntsc == averageTime) {
            *numerator = base;
            *denominator = 1001;
            return S_OK;
        }
    }
    // For 400000 the divisor is 400000, which gives 25/1.
    const UINT64 divisor = std::gcd(UINT64(10000000), averageTime);
    *numerator = UINT32(10000000 / divisor);
    *denominator = UINT32(averageTime / divisor);
    return S_OK;
}

HRESULT MFGetStrideForBitmapInfoHeader(DWORD format, DWORD width, LONG* stride)
{
    if (!stride)
        return E_POINTER;
    // Wrapping the code as a subtype lets FourCCs and format numbers take the same comparisons. At
    // width 5, RGB24 needs 15 bytes and gets 16, RGB8 gets 8, and UYVY needs 10 and gets 12. For
    // the planar formats and NV12 the result is the stride of the luma plane. An unknown format
    // leaves *stride untouched.
    const GUID subtype = mfFourCCSubtype(format);
    // Bitmap rows are padded to whole 32-bit words.
    if (subtype == MFVideoFormat_RGB24)
        *stride = LONG((width * 3 + 3) & ~3u);
    else if (subtype == MFVideoFormat_RGB8)
        *stride = LONG((width + 3) & ~3u);
    else if (subtype == MFVideoFormat_UYVY || subtype == MFVideoFormat_YUY2)
        *stride = LONG((width * 2 + 3) & ~3u);
    else if (subtype == MFVideoFormat_RGB32 || subtype == MFVideoFormat_ARGB32 || subtype == MFVideoFormat_AYUV)
        *stride = LONG(width * 4);
    else if (subtype == MFVideoFormat_YV12 || subtype == MFVideoFormat_I420 || subtype == MFVideoFormat_IYUV
             || subtype == MFVideoFormat_NV12)
        *stride = LONG(width);
    else
        return MF_E_INVALIDMEDIATYPE;
    return S_OK;
}

/*
 * Loads a picture from a stream and hands it out as a reference-counted COM object that owns a DIB
 * section. OleLoadPicture drains the stream from its current position, passes the bytes to
 * gdi::decodePicture, copies the decoded rows into a new DIB and wraps that in a BitmapPicture.
 * The stream it reads can be a GlobalStream, which keeps a position over a global memory block.
 * Failed loads leave their reason in a per-thread string that oleLastPictureError exposes; a later
 * success does not clear it.
 */
#include "olepicture.h"

#include "gdi.h"
#include "picturedecode.h"

#include <cstring>
#include <string>

namespace {
thread_local std::string t_lastError;

class GlobalStream : public IStream
{
public:
    GlobalStream(HGLOBAL memory, bool owned) : m_memory(memory), m_owned(owned) {}

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IStream)
            return answer(static_cast<IStream*>(this), object);
        return IUnknown::QueryInterface(iid, object);
    }

    HRESULT Read(void* buffer, ULONG bytes, ULONG* read) override
    {
        // The size is asked for on each call because Write can grow the block.
        const size_t size = GlobalSize(m_memory);
        // Seek may leave the position past the end, so that case is tested before the unsigned
        // subtraction, which would wrap. With a block of 10 bytes, position 8 and 4 bytes wanted,
        // count is 2 and the answer is S_FALSE.
        const size_t count = m_position >= size ? 0 : std::min<size_t>(bytes, size - m_position);
        if (count)
            memcpy(buffer, static_cast<const uint8_t*>(GlobalLock(m_memory)) + m_position, count);
        m_position += count;
        if (read)
            *read = ULONG(count);
        return count == bytes ? S_OK : S_FALSE;
    }

    HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) override
    {
        // Grows the block to exactly the end of this write: at position 10 with 6 bytes and a
        // block of 12, it becomes 16. If that fails, the old block and the position stay as they
        // were.
        if (m_position + bytes > GlobalSize(m_memory)) {
            HGLOBAL grown = GlobalReAlloc(m_memory, m_position + bytes, GMEM_MOVEABLE);
            if (!grown)
                return E_OUTOFMEMORY;
            // Reallocation may answer another handle, so the stream must go on with the new one,
            // which is also the one its destructor frees.
            m_memory = grown;
        }
        memcpy(static_cast<uint8_t*>(GlobalLock(m_memory)) + m_position, buffer, bytes);
        m_position += bytes;
        if (written)
            *written = bytes;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        int64_t base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = int64_t(m_position);
        else if (origin == STREAM_SEEK_END)
            base = int64_t(GlobalSize(m_memory));
        else if (origin != STREAM_SEEK_SET)
            return E_INVALIDARG;
        // Only a target before the start is refused, with the position unchanged. A target past
        // the end is accepted: Read then yields 0 bytes and Write grows the block. From the end of
        // a 100-byte block, a move of -4 gives 96.
        if (base + move.QuadPart < 0)
            return E_INVALIDARG;
        m_position = size_t(base + move.QuadPart);
        if (position)
            position->QuadPart = m_position;
        return S_OK;
    }

protected:
    ~GlobalStream() override
    {
        if (m_owned)
            GlobalFree(m_memory);
    }

private:
    HGLOBAL m_memory;
    bool m_owned;
    size_t m_position = 0;
};

class BitmapPicture : public IPicture
{
public:
    // Takes over the bitmap: the destructor deletes it. Width and height are pixels, converted
    // only when asked for.
    BitmapPicture(HBITMAP bitmap, int width, int height) : m_bitmap(bitmap), m_width(width), m_height(height) {}

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_IPicture)
            return answer(static_cast<IPicture*>(this), object);
        return IUnknown::QueryInterface(iid, object);
    }
    HRESULT get_Handle(OLE_HANDLE* handle) override
    {
        if (!handle)
            return E_POINTER;
        *handle = OLE_HANDLE(reinterpret_cast<uintptr_t>(m_bitmap));
        return S_OK;
    }
    HRESULT get_Type(SHORT* type) override
    {
        if (!type)
            return E_POINTER;
        *type = PICTYPE_BITMAP;
        return S_OK;
    }
    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override { return himetric(m_width, width); }
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override { return himetric(m_height, height); }

protected:
    ~BitmapPicture() override { DeleteObject(m_bitmap); }

    // HIMETRIC at 96 pixels per inch.
    static HRESULT himetric(int pixels, LONG* out)
    {
        // The product is taken in 64 bits so that large pixel counts do not overflow, and the
        // division drops the fraction: 96 pixels give 2540, 100 give 2645.
        if (!out)
            return E_POINTER;
        *out = LONG(int64_t(pixels) * 2540 / 96);
        return S_OK;
    }

private:
    HBITMAP m_bitmap;
    int m_width;
    int m_height;
};

// Records the reason and passes hr through, so that a caller can fail in a single return
// statement.
HRESULT fail(const std::string& reason, HRESULT hr)
{
    t_lastError = reason;
    return hr;
}
} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    // Without a block the stream makes an empty one and owns it whatever the caller's flag says,
    // since the caller has no handle to free it with.
    if (!memory) {
        memory = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!memory)
            return E_OUTOFMEMORY;
        deleteOnRelease = TRUE;
    } else if (GlobalSize(memory) == 0 && !GlobalLock(memory)) {
        // A size of zero can mean an empty block or a bad handle. Only a handle that also cannot
        // be locked is refused.
        return E_INVALIDARG;
    }
    *stream = new GlobalStream(memory, deleteOnRelease != 0);
    return S_OK;
}

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL, const IID& iid, void** picture)
{
    if (!picture)
        return E_POINTER;
    *picture = nullptr;
    if (!stream)
        return fail("no stream", E_POINTER);
    std::vector<uint8_t> bytes;
    // A stream shorter than the stated size is no error here: the buffer is cut to the bytes that
    // arrived, and the decoder judges whether they suffice.
    if (size > 0) {
        bytes.resize(size_t(size));
        ULONG read = 0;
        stream->Read(bytes.data(), ULONG(size), &read);
        bytes.resize(read);
    } else {
        uint8_t chunk[65536];
        ULONG read = 0;
        // The byte count ends the loop, not the result code, because the last partial chunk comes
        // with S_FALSE and still carries data. 100000 bytes arrive as 65536, then 34464, then 0.
        while (stream->Read(chunk, sizeof chunk, &read), read > 0)
            bytes.insert(bytes.end(), chunk, chunk + read);
    }
    gdi::DecodedPicture decoded;
    std::string reason;
    if (!gdi::decodePicture(bytes.data(), bytes.size(), decoded, reason))
        return fail(reason, E_FAIL);

    // BITMAPINFO declares a single colour entry, so room for 256 is set aside behind the header.
    // The vector also zeroes the fields not set below.
    std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = decoded.width;
    info->bmiHeader.biHeight = decoded.height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(decoded.bpp);
    info->bmiHeader.biCompression = BI_RGB;
    // Grey pixels are palette indices in the DIB; this ramp makes index i show as grey level i.
    if (decoded.bpp == 8) {
        info->bmiHeader.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            info->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return fail("no bitmap", E_OUTOFMEMORY);
    // One copy is enough because both sides hold the bottom row first (biHeight is positive) and
    // pad rows to 4 bytes.
    memcpy(bits, decoded.rows.data(), decoded.rows.size());
    auto* result = new BitmapPicture(bitmap, decoded.width, decoded.height);
    // On success the caller's reference keeps the object alive past the Release below. If the
    // interface is not supported, that Release destroys the picture and its bitmap.
    const HRESULT hr = result->QueryInterface(iid, picture);
    result->Release();
    return hr;
}

// The pointer refers to this thread's string, so it holds only until the next failing load on the
// thread.
const char* oleLastPictureError() { return t_lastError.c_str(); }

#pragma once

// OLE picture loading over the picture decoder: BMP, JPEG and GIF become bottom-up DIB sections
// (8 bits for grey pictures, 32 for 32-bit ones, else 24). Streams live on global memory blocks.
#include "comtypes.h"
#include "gditypes.h"
#include "win32clock.h"
#include "win32memory.h"

using OLE_HANDLE = UINT;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;
using SHORT = int16_t;

union ULARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        DWORD HighPart;
    };
    ULONGLONG QuadPart;
};

#define STREAM_SEEK_SET 0u
#define STREAM_SEEK_CUR 1u
#define STREAM_SEEK_END 2u

constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

class IStream : public IUnknown
{
public:
    virtual HRESULT Read(void* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) = 0;
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
};

// Reads and writes the block in place; a write past its end grows it.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream);

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_METAFILE 2
#define PICTYPE_ICON 3
#define PICTYPE_ENHMETAFILE 4

class IPicture : public IUnknown
{
public:
    // The picture keeps the bitmap and deletes it when released, unless the caller did first.
    virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
    virtual HRESULT get_Type(SHORT* type) = 0;
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
};

// Reads `size` bytes of the stream (the rest of it when size <= 0) and decodes them.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, const IID& iid, void** picture);
// The reason the last failing load on this thread gave.
const char* oleLastPictureError();

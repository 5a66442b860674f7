#pragma once

// Every source of pictures (still image, AVI file, camera module) behind one set of virtual
// operations. The defaults here are those of a source that has nothing. Destroyed only through
// the derived class, so no virtual destructor.
#include "gdi.h"

#include <cstdint>

class CKitImageSource
{
public:
    virtual bool Acquire() { return false; }
    virtual int Draw(HDC, void*, const RECT*) { return 0; }
    // A derived source may read the second argument as a flag (the AVI writer: compressor dialog).
    virtual bool Save(const char*, void*) { return false; }
    virtual uint8_t* Bits() { return nullptr; }
    virtual HDC MemoryDC() { return nullptr; }
    virtual double FrameRate() { return 0.0; }
    virtual int Width() { return 0; }
    virtual int Height() { return 0; }
    virtual int StoredWidth() { return 0; }
    virtual int StoredHeight() { return 0; }
    virtual int StoredBits() { return 0; }
    virtual int BitsPerPixel() { return 0; }
    virtual HBITMAP BitmapHandle() { return nullptr; }
    virtual bool QueryOption(int, int, int, int, int, int, int) { return false; }
    // The last three arguments are not used by any source.
    virtual bool Create(int, int, int, int = 0, int = 0, int = 0) { return false; }
    virtual void Destroy() {}
    virtual void ResetTimer() {}
    virtual bool Load(const char*) { return true; }
    virtual int Command(int) { return 0; }
    virtual double CurrentRate() { return 0.0; }
    virtual uint8_t* GetFrame(int, int) { return nullptr; }
    virtual bool PasteClipboard() { return false; }
    virtual bool CopyClipboard() { return false; }
    virtual void GetSize(int* width, int* height, int* bits)
    {
        *width = 0;
        *height = 0;
        *bits = 0;
    }
    virtual int FrameIndex() { return 0; }
    virtual bool SetFrameIndex(int) { return false; }
    virtual bool SetFrozen(bool) { return false; }

protected:
    CKitImageSource() = default;
    ~CKitImageSource() = default;
};

#pragma once

#include "comapartment.h"

#include <atomic>
#include <cstdint>
#include <cstring>

// Result codes and the reference-counted object base the media stand-ins build on.
using ULONG = uint32_t;
using DWORD = uint32_t;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    bool operator==(const GUID& o) const { return std::memcmp(this, &o, sizeof(GUID)) == 0; }
    bool operator!=(const GUID& o) const { return !(*this == o); }
    bool operator<(const GUID& o) const { return std::memcmp(this, &o, sizeof(GUID)) < 0; }
};
using IID = GUID;

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Intrusive count starting at 1 for the creator; the last Release deletes the object.
// Subclasses answer their own interface ids in QueryInterface and defer to the base for the rest.
class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object);
    ULONG AddRef();
    ULONG Release();

protected:
    IUnknown() = default;
    virtual ~IUnknown() = default;
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

    // For QueryInterface overrides: hands out `self` with a new reference.
    HRESULT answer(void* self, void** object);

private:
    std::atomic<ULONG> m_references{1};
};

// Releases and nulls a held reference.
template <class T>
void safeRelease(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

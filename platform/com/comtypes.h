#pragma once

// Result codes and the reference-counted object base the media stand-ins build on.
// GUID and the scalar types are the Win32 stand-in's, so both headers mix in one file.
#include "comapartment.h"
#include "win32types.h"

#include <atomic>
#include <cstdint>
#include <cstring>

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr HRESULT HRESULT_FROM_WIN32(uint32_t error)
{
    return error == 0 ? S_OK : HRESULT((error & 0xFFFFu) | 0x80070000u);
}

constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = HRESULT(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = HRESULT(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154u);
constexpr HRESULT REGDB_E_WRITEREGDB = HRESULT(0x80040151u);
constexpr HRESULT CO_E_NOTINITIALIZED = HRESULT(0x800401F0u);

inline bool operator<(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

using IID = GUID;
using CLSID = GUID;

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Intrusive count starting at 1 for the creator; the last Release deletes the object.
// Subclasses answer their own interface ids in QueryInterface and defer to the base for the rest.
class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object);
    // Virtual so pooled objects (media samples) can return to their pool instead of dying.
    virtual ULONG AddRef();
    virtual ULONG Release();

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

#pragma once

// Object creation: class factories, classes built into the process and in-process servers found
// through the per-user registry ("CLSID\{…}\InprocServer32" holds the server's absolute path).
#include "comtypes.h"

#include <string>

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// {00000001-0000-0000-C000-000000000046}
constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IClassFactory : public virtual IUnknown
{
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

// What a server module exports.
using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();

HRESULT CoInitialize(void* reserved);
// Creates through the class's factory: a built-in class first, else the registered server,
// loaded once by its absolute path and kept until CoFreeUnusedLibraries finds it idle.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** object);
HRESULT CoGetClassObject(const CLSID& clsid, DWORD context, void* reserved, const IID& iid, void** object);
// Unloads every loaded server whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// A class served by the process itself; its factory's creation function.
using ComCreateFn = HRESULT (*)(IUnknown* outer, const IID& iid, void** object);
bool comRegisterBuiltinClass(const CLSID& clsid, ComCreateFn create);
// Servers loaded now (tests see unloading).
int comLoadedServerCount();

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string guidToString(const GUID& guid);
bool guidFromString(const std::string& text, GUID* guid);

void* CoTaskMemAlloc(size_t bytes);
void CoTaskMemFree(void* memory);

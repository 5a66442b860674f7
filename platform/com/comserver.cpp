#include "comserver.h"

#include "comregistry.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace {

struct Server
{
    void* handle = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
};

std::mutex g_mutex;

std::map<CLSID, ComCreateFn>& builtins()
{
    static auto* table = new std::map<CLSID, ComCreateFn>;
    return *table;
}

std::map<std::string, Server>& servers()
{
    static auto* table = new std::map<std::string, Server>;
    return *table;
}

// A minimal factory over a creation function, for built-in classes.
class BuiltinFactory : public IClassFactory
{
public:
    explicit BuiltinFactory(ComCreateFn create) : m_create(create) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_IClassFactory ? answer(static_cast<IClassFactory*>(this), object)
                                        : IUnknown::QueryInterface(iid, object);
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        return m_create(outer, iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    ComCreateFn m_create;
};

HRESULT serverFor(const CLSID& clsid, Server* server)
{
    std::string path;
    if (!comreg::getValue("CLSID\\" + guidToString(clsid) + "\\InprocServer32", "@", &path))
        return REGDB_E_CLASSNOTREG;
    // Relative paths would load whatever the search order finds first.
    if (path.empty() || path[0] != '/')
        return REGDB_E_CLASSNOTREG;
    std::lock_guard<std::mutex> lock(g_mutex);
    Server& loaded = servers()[path];
    if (!loaded.handle) {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            servers().erase(path);
            return REGDB_E_CLASSNOTREG;
        }
        loaded.handle = handle;
        loaded.getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
        loaded.canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
        if (!loaded.getClassObject) {
            dlclose(handle);
            servers().erase(path);
            return CLASS_E_CLASSNOTAVAILABLE;
        }
    }
    *server = loaded;
    return S_OK;
}

} // namespace

HRESULT CoInitialize(void* reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoGetClassObject(const CLSID& clsid, DWORD context, void*, const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    ComCreateFn builtin = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = builtins().find(clsid);
        if (it != builtins().end())
            builtin = it->second;
    }
    if (builtin) {
        auto* factory = new BuiltinFactory(builtin);
        const HRESULT hr = factory->QueryInterface(iid, object);
        factory->Release();
        return hr;
    }
    Server server;
    const HRESULT hr = serverFor(clsid, &server);
    return FAILED(hr) ? hr : server.getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, iid, object);
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = servers().begin(); it != servers().end();) {
        if (!it->second.canUnloadNow || it->second.canUnloadNow() != S_OK) {
            ++it;
            continue;
        }
        dlclose(it->second.handle);
        it = servers().erase(it);
    }
}

bool comRegisterBuiltinClass(const CLSID& clsid, ComCreateFn create)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    builtins()[clsid] = create;
    return true;
}

int comLoadedServerCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(servers().size());
}

std::string guidToString(const GUID& g)
{
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
        g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

bool guidFromString(const std::string& text, GUID* guid)
{
    unsigned d1, d2, d3, b[8];
    int consumed = 0;
    if (text.size() != 38
        || std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}%n", &d1, &d2, &d3, &b[0], &b[1], &b[2],
               &b[3], &b[4], &b[5], &b[6], &b[7], &consumed) != 11
        || consumed != 38)
        return false;
    guid->Data1 = d1;
    guid->Data2 = static_cast<uint16_t>(d2);
    guid->Data3 = static_cast<uint16_t>(d3);
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = static_cast<uint8_t>(b[i]);
    return true;
}

void* CoTaskMemAlloc(size_t bytes)
{
    return std::malloc(bytes);
}

void CoTaskMemFree(void* memory)
{
    std::free(memory);
}

#include "comserver.h"
#include "testserver.h"

#include <atomic>

namespace {

std::atomic<int> g_objects{0};
std::atomic<int> g_locks{0};

class Counter : public ITestCounter
{
public:
    Counter() { ++g_objects; }
    ~Counter() override { --g_objects; }
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_ITestCounter ? answer(static_cast<ITestCounter*>(this), object)
                                       : IUnknown::QueryInterface(iid, object);
    }
    int Next() override { return ++m_value; }

private:
    int m_value = 0;
};

class Factory : public IClassFactory
{
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_IClassFactory ? answer(static_cast<IClassFactory*>(this), object)
                                        : IUnknown::QueryInterface(iid, object);
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* counter = new Counter;
        const HRESULT hr = counter->QueryInterface(iid, object);
        counter->Release();
        return hr;
    }
    HRESULT LockServer(BOOL lock) override
    {
        g_locks += lock ? 1 : -1;
        return S_OK;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object)
{
    if (clsid != CLSID_TestCounter)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new Factory;
    const HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

#include "classfactory.h"

#include "comregistry.h"

std::atomic<int>& dshowModuleUsers()
{
    static std::atomic<int> users{0};
    return users;
}

namespace {

class CClassFactory : public IClassFactory
{
public:
    explicit CClassFactory(const CFactoryTemplate* entry) : m_entry(entry) { ++dshowModuleUsers(); }

    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_IClassFactory ? answer(static_cast<IClassFactory*>(this), object)
                                        : IUnknown::QueryInterface(iid, object);
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        HRESULT hr = S_OK;
        IUnknown* created = m_entry->m_lpfnNew(nullptr, &hr);
        if (!created)
            return E_OUTOFMEMORY;
        if (SUCCEEDED(hr))
            hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    HRESULT LockServer(BOOL lock) override
    {
        dshowModuleUsers() += lock ? 1 : -1;
        return S_OK;
    }

private:
    ~CClassFactory() override { --dshowModuleUsers(); }
    const CFactoryTemplate* m_entry;
};

} // namespace

HRESULT dshowGetClassObject(const CFactoryTemplate* templates, int count, const CLSID& clsid, const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory)
        return E_NOINTERFACE;
    for (int i = 0; i < count; ++i) {
        if (*templates[i].m_ClsID != clsid)
            continue;
        auto* factory = new CClassFactory(&templates[i]);
        const HRESULT hr = factory->QueryInterface(iid, object);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT dshowCanUnloadNow()
{
    return dshowModuleUsers() == 0 ? S_OK : S_FALSE;
}

HRESULT AMovieSetupRegisterServer(const CLSID& clsid, const char* description, const char* path,
    const char* threadingModel, const char* serverType)
{
    const std::string key = "CLSID\\" + guidToString(clsid);
    const bool ok = comreg::setValue(key, "@", description ? description : "")
        && comreg::setValue(key + "\\" + serverType, "@", path ? path : "")
        && comreg::setValue(key + "\\" + serverType, "ThreadingModel", threadingModel ? threadingModel : "");
    return ok ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT AMovieSetupUnregisterServer(const CLSID& clsid)
{
    return comreg::deleteKey("CLSID\\" + guidToString(clsid)) ? S_OK : REGDB_E_WRITEREGDB;
}

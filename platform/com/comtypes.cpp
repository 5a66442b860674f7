#include "comtypes.h"

HRESULT IUnknown::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown)
        return answer(this, object);
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG IUnknown::AddRef()
{
    return ++m_references;
}

ULONG IUnknown::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT IUnknown::answer(void* self, void** object)
{
    AddRef();
    *object = self;
    return S_OK;
}

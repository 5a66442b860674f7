// The module's server exports: factory over the one template, registration as a video input.
#include "bridgebinding.h"
#include "classfactory.h"
#include "filtermapper.h"
#include "vcam.h"

#include "win32sync.h"

namespace {

const AMOVIESETUP_MEDIATYPE kPinTypes = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
const AMOVIESETUP_PIN kPin = {"Output", FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kPinTypes};
const AMOVIESETUP_FILTER kFilter = {&CLSID_CaptureFilter, "HostBridge", MERIT_DO_NOT_USE, 1, &kPin};
const CFactoryTemplate kTemplates[] = {{"HostBridge", &CLSID_CaptureFilter, CVCam::CreateInstance, nullptr, &kFilter}};

HRESULT RegisterFilters(bool doRegister)
{
    std::string path;
    if (const DWORD error = ownModulePath(&path))
        return HRESULT_FROM_WIN32(error);
    CoInitialize(nullptr);
    HRESULT hr = S_OK;
    if (doRegister)
        hr = AMovieSetupRegisterServer(CLSID_CaptureFilter, "HostBridge", path.c_str(), "Both", "InprocServer32");
    if (SUCCEEDED(hr)) {
        IFilterMapper2* mapper = nullptr;
        hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
            reinterpret_cast<void**>(&mapper));
        if (SUCCEEDED(hr)) {
            if (doRegister) {
                const REGFILTER2 data = {1, MERIT_DO_NOT_USE, 1, &kPin};
                hr = mapper->RegisterFilter(
                    CLSID_CaptureFilter, "HostBridge", nullptr, &CLSID_VideoInputDeviceCategory, nullptr, &data);
            } else {
                hr = mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, nullptr, CLSID_CaptureFilter);
            }
            mapper->Release();
        }
    }
    if (!doRegister && SUCCEEDED(hr))
        hr = AMovieSetupUnregisterServer(CLSID_CaptureFilter);
    CoFreeUnusedLibraries();
    CoUninitialize();
    return hr;
}

} // namespace

// Everything else stays hidden; the version script keeps the list to these four.
#define SERVER_EXPORT __attribute__((visibility("default")))

extern "C" {

SERVER_EXPORT HRESULT DllRegisterServer()
{
    return RegisterFilters(true);
}

SERVER_EXPORT HRESULT DllUnregisterServer()
{
    return RegisterFilters(false);
}

SERVER_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object)
{
    return dshowGetClassObject(kTemplates, 1, clsid, iid, object);
}

SERVER_EXPORT HRESULT DllCanUnloadNow()
{
    return dshowCanUnloadNow();
}

} // extern "C"

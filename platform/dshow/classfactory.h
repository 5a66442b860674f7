#pragma once

// The in-process server plumbing of a filter module: its factory templates, the class factory
// over them and the module's count of live objects and locks that DllCanUnloadNow reads.
#include "comserver.h"
#include "dshowtypes.h"

#include <atomic>

using AMOVIESETUP_MEDIATYPE = REGPINTYPES;
using AMOVIESETUP_PIN = REGFILTERPINS;

struct AMOVIESETUP_FILTER
{
    const CLSID* clsID;
    const char* strName;
    DWORD dwMerit;
    UINT nPins;
    const AMOVIESETUP_PIN* lpPin;
};

using LPFNNewCOMObject = IUnknown* (*)(IUnknown* outer, HRESULT* result);
using LPFNInitRoutine = void (*)(BOOL loading, const CLSID* clsid);

struct CFactoryTemplate
{
    const char* m_Name;
    const CLSID* m_ClsID;
    LPFNNewCOMObject m_lpfnNew;
    LPFNInitRoutine m_lpfnInit;
    const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;
};

// Live objects and server locks of this module (each module linking the layer has its own).
std::atomic<int>& dshowModuleUsers();

// For the module's DllGetClassObject and DllCanUnloadNow.
HRESULT dshowGetClassObject(const CFactoryTemplate* templates, int count, const CLSID& clsid, const IID& iid, void** object);
HRESULT dshowCanUnloadNow();

// The server's keys: "CLSID\{…}" named after the class, "InprocServer32" with path and model.
HRESULT AMovieSetupRegisterServer(const CLSID& clsid, const char* description, const char* path,
    const char* threadingModel = "Both", const char* serverType = "InprocServer32");
HRESULT AMovieSetupUnregisterServer(const CLSID& clsid);

#pragma once

// "setupapi.dll" bound at first use: the device lists of interface classes.
#include "setupapi.h"
#include "win32.h"

class SetupApiLoader
{
public:
    using GetClassDevsFn = HDEVINFO (*)(const GUID*, LPCSTR, HWND, DWORD);
    using DestroyFn = BOOL (*)(HDEVINFO);
    using EnumFn = BOOL (*)(HDEVINFO, SP_DEVINFO_DATA*, const GUID*, DWORD, SP_DEVICE_INTERFACE_DATA*);
    using DetailFn = BOOL (*)(HDEVINFO, SP_DEVICE_INTERFACE_DATA*, SP_DEVICE_INTERFACE_DETAIL_DATA_A*, DWORD,
                              DWORD*, SP_DEVINFO_DATA*);

    static SetupApiLoader& instance();
    ~SetupApiLoader();

    // Loads the library and its four entry points; a missing one unloads it again (false).
    bool load();
    // Present devices with an interface of the class (flags 0x12); null on failure.
    HDEVINFO getClassDevs(const GUID* interfaceClass);
    void destroyList(HDEVINFO list);

    HMODULE mModule = nullptr;
    GetClassDevsFn mGetClassDevs = nullptr;
    DestroyFn mDestroy = nullptr;
    EnumFn mEnum = nullptr;
    DetailFn mDetail = nullptr;
};

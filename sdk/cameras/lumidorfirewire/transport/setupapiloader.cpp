#include "setupapiloader.h"

SetupApiLoader& SetupApiLoader::instance()
{
    static SetupApiLoader loader;
    return loader;
}

SetupApiLoader::~SetupApiLoader()
{
    if (mModule)
        FreeLibrary(mModule);
}

bool SetupApiLoader::load()
{
    if (mModule)
        return true;
    mModule = LoadLibraryA("setupapi.dll");
    if (!mModule)
        return false;
    mGetClassDevs = reinterpret_cast<GetClassDevsFn>(GetProcAddress(mModule, "SetupDiGetClassDevsA"));
    mDestroy = reinterpret_cast<DestroyFn>(GetProcAddress(mModule, "SetupDiDestroyDeviceInfoList"));
    mEnum = reinterpret_cast<EnumFn>(GetProcAddress(mModule, "SetupDiEnumDeviceInterfaces"));
    mDetail = reinterpret_cast<DetailFn>(GetProcAddress(mModule, "SetupDiGetDeviceInterfaceDetailA"));
    if (!mGetClassDevs || !mDestroy || !mEnum || !mDetail) {
        FreeLibrary(mModule);
        mModule = nullptr;
        mGetClassDevs = nullptr;
        mDestroy = nullptr;
        mEnum = nullptr;
        mDetail = nullptr;
        return false;
    }
    return true;
}

HDEVINFO SetupApiLoader::getClassDevs(const GUID* interfaceClass)
{
    if (!load())
        return nullptr;
    HDEVINFO list = mGetClassDevs(interfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    return list == INVALID_HANDLE_VALUE ? nullptr : list;
}

void SetupApiLoader::destroyList(HDEVINFO list)
{
    if (list && load())
        mDestroy(list);
}

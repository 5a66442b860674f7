/*
 * Serves the interface paths the installed 1394 driver reports for one class, through a handle
 * that callers open, walk and destroy. The entry points are registered under setupapi.dll, so
 * callers can reach them by name. Enumerating fills a record for one index, and the detail call
 * turns that record into a path. The two share nothing but the list behind the handle and the
 * index kept in the record's Reserved field.
 */
#include "setupapi.h"
#include "ieee1394driver.h"
#include "win32object.h"
#include "win32sync.h"
#include "win32system.h"

#include <cstddef>
#include <cstring>

namespace {

class DeviceList : public win32::Object
{
public:
    GUID interfaceClass{};
    std::vector<std::string> paths;
};

std::shared_ptr<DeviceList> listOf(HDEVINFO handle)
{
    auto list = win32::findHandleAs<DeviceList>(handle);
    if (!list)
        SetLastError(ERROR_INVALID_HANDLE);
    return list;
}

// The registration is a side effect of this initialiser, so no caller has to ask for it.
const bool g_registered = [] {
    win32RegisterSystemModule("setupapi.dll", {
        {"SetupDiGetClassDevsA", reinterpret_cast<FARPROC>(&SetupDiGetClassDevsA)},
        {"SetupDiDestroyDeviceInfoList", reinterpret_cast<FARPROC>(&SetupDiDestroyDeviceInfoList)},
        {"SetupDiEnumDeviceInterfaces", reinterpret_cast<FARPROC>(&SetupDiEnumDeviceInterfaces)},
        {"SetupDiGetDeviceInterfaceDetailA", reinterpret_cast<FARPROC>(&SetupDiGetDeviceInterfaceDetailA)},
    });
    return true;
}();

} // namespace

HDEVINFO SetupDiGetClassDevsA(const GUID* classGuid, LPCSTR, HWND, DWORD flags)
{
    (void)g_registered;
    // Both flags must be set; either one alone is refused, while further flags are ignored.
    if (!classGuid || (flags & (DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) != (DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto list = std::make_shared<DeviceList>();
    list->interfaceClass = *classGuid;
    // The paths are taken once, here. Without a driver the list stays empty but its handle is
    // still valid, and enumeration ends at index 0.
    if (auto driver = ieee1394::installedDriver())
        list->paths = driver->interfacePaths(*classGuid);
    return win32::addHandle(list);
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO list)
{
    return listOf(list) ? CloseHandle(list) : FALSE;
}

BOOL SetupDiEnumDeviceInterfaces(HDEVINFO handle, SP_DEVINFO_DATA*, const GUID* interfaceClass, DWORD index,
                                 SP_DEVICE_INTERFACE_DATA* data)
{
    auto list = listOf(handle);
    if (!list)
        return FALSE;
    if (!interfaceClass || !data || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A class other than the one the list was opened for reads as the end of the list, not as a
    // bad parameter.
    if (*interfaceClass != list->interfaceClass || index >= list->paths.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    data->InterfaceClassGuid = list->interfaceClass;
    data->Flags = 1; // active
    data->Reserved = index;
    return TRUE;
}

BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO handle, SP_DEVICE_INTERFACE_DATA* data,
                                      SP_DEVICE_INTERFACE_DETAIL_DATA_A* detail, DWORD detailSize,
                                      DWORD* requiredSize, SP_DEVINFO_DATA*)
{
    auto list = listOf(handle);
    if (!list)
        return FALSE;
    if (!data || data->Reserved >= list->paths.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string& path = list->paths[data->Reserved];
    const DWORD needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + path.size() + 1);
    // Written before the buffer is looked at, so a call with no buffer still learns the size. An
    // 18-character path needs 4 + 18 + 1 = 23 bytes.
    if (requiredSize)
        *requiredSize = needed;
    if (!detail) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (detail->cbSize != 8) {
        SetLastError(1784); // ERROR_INVALID_USER_BUFFER
        return FALSE;
    }
    if (detailSize < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(detail->DevicePath, path.c_str(), path.size() + 1);
    return TRUE;
}

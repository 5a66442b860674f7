#include "usbcamvadmin.h"
#include "firetrace.h"
#include "../firewirecompanyids.h"

#include <cstring>
#include <strings.h>
#include <string>

namespace {

// Defaults, typed like the functions they stand for.
template<int V, class... A>
int ret(A...) { return V; }
template<class... A>
void nothing(A...) {}

using U64 = uint64_t;
using InitFn = int (*)(FireCCallback, void*);
using VoidFn = int (*)();
using FindFn = int (*)(U64, int*, U64*);
using ConnectFn = int (*)(U64, MessageHandler, void*);
using IdFn = int (*)(U64);
using IdPtrFn = int (*)(U64, void*);
using IdIntPtrFn = int (*)(U64, int*);
using SendFn = int (*)(U64, int, void*, void*, void*);
using DataFn = int (*)(U64, uint32_t, void*, uint32_t, uint32_t, void*, uint32_t);
using ConfigureExFn = int (*)(U64, void*, int);
using QueryFn = int (*)(U64, int32_t*);
using InternFn = int (*)(U64, uintptr_t, uint32_t);
using FinalizeFn = void (*)();

// Table positions of the functions the operations call.
enum : int
{
    kInit, kExit, kCanHandleFn, kGetVersion, kFindCameras, kConnectCamera, kConnectLoader, kIsConnected,
    kGetCameraVersion, kGet1394DriverVersion, kDisconnectCamera, kGetFPGAStatus, kGetFPGALoadCapabilities,
    kOperateCommand, kSendCommands, kWriteData, kReadData, kConfigureFrameInterim, kConfigureFrame,
    kConfigureFrameEx, kQueryFrame, kOpenFrameTransfer, kCloseFrameTransfer, kStartAcquisition,
    kAbortAcquisition, kInternConfig, kGetFrameTransferMode, kAllocFeatures, kAllocSequence, kAllocAcqpara,
    kFree, kFinalizeDevices, kGetDeviceCount,
};

struct Entry
{
    const char* name;
    FARPROC fallback;
};

template<class F>
FARPROC p(F f) { return reinterpret_cast<FARPROC>(f); }

const Entry kTable[UsbCamVAdmin::kEntries] = {
    {"UsbC_Init", p(&ret<1, FireCCallback, void*>)},
    {"UsbC_Exit", p(&ret<1>)},
    {"UsbC_CanHandle", p(&ret<1>)},
    {"UsbC_GetVersion", p(&ret<1>)},
    {"UsbC_FindCameras", p(&ret<1, U64, int*, U64*>)},
    {"UsbC_ConnectCamera", p(&ret<1, U64, MessageHandler, void*>)},
    {"UsbC_ConnectLoader", p(&ret<1>)},
    {"UsbC_IsConnected", p(&ret<13, U64>)},
    {"UsbC_GetCameraVersion", p(&ret<1, U64, void*>)},
    {"UsbC_Get1394DriverVersion", p(&ret<1, U64, void*>)},
    {"UsbC_DisconnectCamera", p(&ret<1, U64>)},
    {"UsbC_GetFPGAStatus", p(&ret<1, U64, int*>)},
    {"UsbC_GetFPGALoadCapabilities", p(&ret<1, U64, int*>)},
    {"UsbC_OperateCommand", p(&ret<1, U64, void*>)},
    {"UsbC_SendCommands", p(&ret<1, U64, int, void*, void*, void*>)},
    {"UsbC_WriteDataToCamera", p(&ret<1, U64, uint32_t, void*, uint32_t, uint32_t, void*, uint32_t>)},
    {"UsbC_ReadDataFromCamera", p(&ret<1, U64, uint32_t, void*, uint32_t, uint32_t, void*, uint32_t>)},
    {"UsbC_ConfigureFrameInterim", p(&ret<1, U64, void*>)},
    {"UsbC_ConfigureFrame", p(&ret<1, U64, void*>)},
    {"UsbC_ConfigureFrameEx", p(&ret<1, U64, void*, int>)},
    {"UsbC_QueryFrame", p(&ret<1, U64, int32_t*>)},
    {"UsbC_OpenFrameTransfer", p(&ret<1, U64, void*>)},
    {"UsbC_CloseFrameTransfer", p(&ret<1, U64>)},
    {"UsbC_StartAcquisition", p(&ret<1, U64, void*>)},
    {"UsbC_AbortAcquisition", p(&ret<1, U64>)},
    {"UsbC_InternConfig", p(&ret<1, U64, uintptr_t, uint32_t>)},
    {"UsbC_GetFrameTransferMode", p(&ret<0>)},
    {"UsbC_Alloc_FRAME_FEATURES", p(&ret<0>)},
    {"UsbC_Alloc_FRAME_SEQUENCE", p(&ret<0>)},
    {"UsbC_Alloc_ACQPARA", p(&ret<0>)},
    {"UsbC_Free", p(&nothing<>)},
    {"UsbC_FinalizeDevices", p(&nothing<>)},
    {"UsbC_GetDeviceCount", p(&ret<0>)},
    {"UsbC_GetLastHResult", p(&ret<0>)},
    {"UsbC_GetLastHError", p(&ret<0>)},
    {"UsbC_GetCameraDescription", p(&ret<1>)},
    {"UsbC_GetCameraSerialNumber", p(&ret<1>)},
    {"UsbC_GetM8Set", p(&ret<1>)},
    {"UsbC_SetPtpProperties", p(&ret<1>)},
    {"UsbC_GetPtpProperties", p(&ret<1>)},
    {"UsbC_StartCapture", p(&ret<1>)},
    {"UsbC_TerminateCapture", p(&ret<1>)},
    {"UsbC_PrepareCapture", p(&ret<1>)},
    {"UsbC_GetActualThumbNail", p(&ret<1>)},
    {"UsbC_GetActualImage", p(&ret<1>)},
    {"UsbC_DeleteImagesInRAM", p(&ret<1>)},
    {"UsbC_AbortManualWhiteBalance", p(&ret<1>)},
    {"UsbC_GetImageDimensions", p(&ret<1>)},
    {"UsbC_GetM8DescriptionSet", p(&ret<1>)},
    {"UsbC_DataExchange", p(&ret<1>)},
};

std::string folderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

UsbCamVAdmin::UsbCamVAdmin()
{
    for (int i = 0; i < kEntries; ++i)
        mBound[i] = kTable[i].fallback;
}

UsbCamVAdmin& usbCamVAdminObject()
{
    static UsbCamVAdmin admin;
    return admin;
}

UsbCamVAdmin* getUsbCamVAdmin()
{
    UsbCamVAdmin& admin = usbCamVAdminObject();
    return admin.ensureLoaded() == 2 ? &admin : nullptr;
}

int UsbCamVAdmin::ensureLoaded()
{
    if (!mOsRead) {
        mOs.dwOSVersionInfoSize = sizeof mOs;
        GetVersionExA(&mOs);
        mOsRead = true;
    }
    if (mState == 0) {
        const bool usable = (mOs.dwMajorVersion == 5 && mOs.dwMinorVersion > 0) || mOs.dwMajorVersion == 6;
        mState = usable && bindUsbCamVModule("UsbCamV.dll", "FireCamV.dll") > 0 ? 2 : 1;
    }
    return mState;
}

int UsbCamVAdmin::bindUsbCamVModule(const char* library, const char*)
{
    // Only by absolute path beside the module holding the transport: never a search, never the
    // working directory.
    char file[4096] = {};
    HMODULE neighbour = GetModuleHandleA("FireCamV.dll");
    if (!GetModuleFileNameA(neighbour, file, sizeof file))
        return 0;
    const std::string folder = folderOf(file);
    if (folder.empty())
        return 0;
    std::string base = library;
    if (base.size() > 4 && strcasecmp(base.c_str() + base.size() - 4, ".dll") == 0)
        base.resize(base.size() - 4);
    const std::string path = folder + "/lib" + base + ".so";
    mModule = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!mModule) {
        HMODULE data = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!data)
            return 0;
        FreeLibrary(data);
        fireTrace("%s", library);
        fireTrace("found\n");
        char found[4096];
        const bool crt = SearchPathA(folder.c_str(), "msvcr71.dll", nullptr, sizeof found, found, nullptr) != 0;
        const bool cpp = SearchPathA(folder.c_str(), "msvcp71.dll", nullptr, sizeof found, found, nullptr) != 0;
        if (!crt || !cpp) {
            std::string text;
            if (!crt)
                text += "msvcr71.dll ";
            if (!cpp)
                text += "msvcp71.dll ";
            text += " missing";
            MessageBoxA(nullptr, text.c_str(), "Loading UsbCamV.dll", MB_ICONWARNING);
        }
        return 0;
    }
    int bound = 0;
    for (int i = 0; i < kEntries; ++i) {
        mTried[i] = true;
        if (FARPROC f = GetProcAddress(mModule, kTable[i].name)) {
            mBound[i] = f;
            ++bound;
        }
    }
    return bound;
}

int UsbCamVAdmin::CanHandle(uint64_t nodeId, GUID* interfaceClass)
{
    ensureLoaded();
    if (mState != 2)
        return 0;
    if (interfaceClass)
        *interfaceClass = GUID{};
    return (nodeId & 0xFFFFFFF000000000ull) == ((kFireWireCompanyA << 40) | (uint64_t(0xF) << 36)) ? 1 : 0;
}

void UsbCamVAdmin::SetReportBits(uint32_t bits) { fn<InternFn>(kInternConfig)(0, bits, 3); }
int UsbCamVAdmin::GetDeviceCount() { return fn<VoidFn>(kGetDeviceCount)(); }
int UsbCamVAdmin::FindCameras(uint64_t mask, int* count, uint64_t* list) { return fn<FindFn>(kFindCameras)(mask, count, list); }

int UsbCamVAdmin::ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument, bool, GUID* interfaceClass)
{
    if (interfaceClass)
        *interfaceClass = GUID{};
    return fn<ConnectFn>(kConnectCamera)(nodeId, handler, argument);
}

int UsbCamVAdmin::DisconnectCamera(uint64_t nodeId) { return fn<IdFn>(kDisconnectCamera)(nodeId); }
int UsbCamVAdmin::GetCameraVersion(uint64_t nodeId, CameraVersion* out) { return fn<IdPtrFn>(kGetCameraVersion)(nodeId, out); }
int UsbCamVAdmin::Get1394DriverVersion(uint64_t nodeId, DriverVersionRecord* out) { return fn<IdPtrFn>(kGet1394DriverVersion)(nodeId, out); }
int UsbCamVAdmin::OperateCommand(uint64_t nodeId, CommandRecord* record) { return fn<IdPtrFn>(kOperateCommand)(nodeId, record); }
int UsbCamVAdmin::SendCommands(uint64_t nodeId, int count, CommandRecord** list, void* a4, void* a5)
{
    return fn<SendFn>(kSendCommands)(nodeId, count, list, a4, a5);
}
int UsbCamVAdmin::WriteDataToCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags,
                                    void* out, uint32_t timeoutMs)
{
    return fn<DataFn>(kWriteData)(nodeId, length, buffer, kind, flags, out, timeoutMs);
}
int UsbCamVAdmin::ReadDataFromCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags,
                                     void* out, uint32_t timeoutMs)
{
    return fn<DataFn>(kReadData)(nodeId, length, buffer, kind, flags, out, timeoutMs);
}
int UsbCamVAdmin::ConfigureFrameInterim(uint64_t nodeId, FRAME_FEATURES* r) { return fn<IdPtrFn>(kConfigureFrameInterim)(nodeId, r); }
int UsbCamVAdmin::ConfigureFrame(uint64_t nodeId, FRAME_FEATURES* r) { return fn<IdPtrFn>(kConfigureFrame)(nodeId, r); }
int UsbCamVAdmin::ConfigureFrameEx(uint64_t nodeId, FRAME_FEATURES* r, int count) { return fn<ConfigureExFn>(kConfigureFrameEx)(nodeId, r, count); }
int UsbCamVAdmin::QueryFrame(uint64_t nodeId, int32_t* out) { return fn<QueryFn>(kQueryFrame)(nodeId, out); }
int UsbCamVAdmin::OpenFrameTransfer(uint64_t nodeId, FRAME_SEQUENCE* r) { return fn<IdPtrFn>(kOpenFrameTransfer)(nodeId, r); }
int UsbCamVAdmin::CloseFrameTransfer(uint64_t nodeId) { return fn<IdFn>(kCloseFrameTransfer)(nodeId); }
int UsbCamVAdmin::StartAcquisition(uint64_t nodeId, ACQPARA* r) { return fn<IdPtrFn>(kStartAcquisition)(nodeId, r); }
int UsbCamVAdmin::AbortAcquisition(uint64_t nodeId) { return fn<IdFn>(kAbortAcquisition)(nodeId); }
int UsbCamVAdmin::InternConfig(uint64_t nodeId, uintptr_t value, uint32_t code) { return fn<InternFn>(kInternConfig)(nodeId, value, code); }
int UsbCamVAdmin::GetFPGAStatus(uint64_t nodeId, int* out) { return fn<IdIntPtrFn>(kGetFPGAStatus)(nodeId, out); }
int UsbCamVAdmin::GetFPGALoadCapabilities(uint64_t nodeId, int* out) { return fn<IdIntPtrFn>(kGetFPGALoadCapabilities)(nodeId, out); }
DevAdmin* UsbCamVAdmin::IsConnected(uint64_t nodeId) { return fn<IdFn>(kIsConnected)(nodeId) == 0 ? this : nullptr; }

void UsbCamVAdmin::FinalizeDevices()
{
    fn<FinalizeFn>(kFinalizeDevices)();
    fn<VoidFn>(kExit)();
}

void UsbCamVAdmin::Init(FireCCallback callback, void* context) { fn<InitFn>(kInit)(callback, context); }

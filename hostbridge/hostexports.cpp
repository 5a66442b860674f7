// The twelve host functions: C linkage, each on the one process-wide wrapper.
#include "hostbridgewrap.h"

// C linkage keeps the plain names a host looks up at run time, and default visibility keeps them
// exported when the library is built with hidden symbols.
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))

HOST_EXPORT bool Create(HWND window, int flag, const char* settingsPath, int width, int height, int buffers,
                        int bits)
{
    return HostBridgeWrap().Create(window, flag, settingsPath, width, height, buffers, bits);
}
HOST_EXPORT bool Delete() { return HostBridgeWrap().DeleteWrapper(); }
HOST_EXPORT bool Start(bool reset) { return HostBridgeWrap().Start(reset); }
HOST_EXPORT void Stop() { HostBridgeWrap().Stop(); }
HOST_EXPORT bool IsLive() { return HostBridgeWrap().m_live; }
HOST_EXPORT bool SetTrigger(bool stop) { return HostBridgeWrap().SetTrigger(stop); }
HOST_EXPORT unsigned char* GetFrame(int index) { return HostBridgeWrap().GetFrame(index); }
HOST_EXPORT void GetDimension(int* width, int* height, int* bits) { HostBridgeWrap().GetDimension(width, height, bits); }
HOST_EXPORT int GetPicNum() { return HostBridgeWrap().m_picNum; }
// Overwrites the counter that GetPicNum reads and accepts any number.
HOST_EXPORT bool SetPicNum(int number)
{
    HostBridgeWrap().m_picNum = number;
    return true;
}
HOST_EXPORT int GetText(int) { return 0; }
// The rectangle is dropped here; window, code and value go on to the wrapper, where the call can
// block until the options window has handled it.
HOST_EXPORT bool ComInfo(HWND window, RECT, uint32_t code, intptr_t value)
{
    return HostBridgeWrap().ComInfo(window, code, value);
}

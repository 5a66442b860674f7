#include "firec.h"
#include "firecamvmanager.h"

namespace {
FireCamVManager& m() { return fireCamVManager(); }

template<class Op>
int onOwner(uint64_t nodeId, Op op)
{
    DevAdmin* owner = m().owner(nodeId);
    return owner ? op(*owner) : 13;
}

constexpr uint32_t kBusReset = 0x42525354;  // "BRST"
constexpr uint32_t kHostResult = 0x48524553; // "HRES"
constexpr uint32_t kHostError = 0x48455252;  // "HERR"
} // namespace

int FireC_Init(FireCCallback callback, void* context)
{
    FireCamVManager& mgr = m();
    mgr.createAdministrations();
    int result = 0;
    if (callback) {
        if (!mgr.mThreadRunning && mgr.startNotificationThread()) {
            WaitForSingleObject(mgr.mReady, INFINITE);
            mgr.mThreadRunning = true;
        }
        if (mgr.mAdmins[1])
            mgr.mAdmins[1]->Init(callback, context);
        EnterCriticalSection(&mgr.mCallbackLock);
        const auto pair = std::make_pair(callback, context);
        if (std::find(mgr.mCallbacks.begin(), mgr.mCallbacks.end(), pair) == mgr.mCallbacks.end())
            mgr.mCallbacks.push_back(pair);
        LeaveCriticalSection(&mgr.mCallbackLock);
    } else {
        result = (mgr.mAdmins[0] || mgr.mAdmins[1]) ? 0 : 1;
    }
    mgr.readRegistry(callback != nullptr);
    return result;
}

int FireC_Exit() { return m().exit(); }

int FireC_FindCameras(uint64_t mask, int* count, uint64_t* list)
{
    if (!count || !list)
        return 1;
    FireCamVManager& mgr = m();
    int free = *count;
    const uint64_t reference = list[0];
    *count = 0;
    mgr.createAdministrations();
    int result = 1;
    int pos = 0;
    for (int a = 0; a < 2 && free > 0; ++a) {
        DevAdmin* admin = mgr.mAdmins[a];
        if (!admin)
            continue;
        const uint64_t former = list[pos];
        list[pos] = reference;
        int found = free;
        const int r = admin->FindCameras(mask, &found, list + pos);
        if (r == 0) {
            result = 0;
            found = std::max(0, std::min(found, free));
            *count += found;
            pos += found;
            free -= found;
        } else {
            found = 0;
        }
        if (found == 0)
            list[pos] = former;
    }
    // Duplicates across (or inside) the administrations go; the freed last place is cleared.
    for (int i = 0; i < *count; ++i) {
        for (int j = i + 1; j < *count;) {
            if (list[j] == list[i]) {
                for (int k = j; k + 1 < *count; ++k)
                    list[k] = list[k + 1];
                list[*count - 1] = 0;
                --*count;
            } else {
                ++j;
            }
        }
    }
    return result;
}

int FireC_ConnectCamera(uint64_t nodeId, MessageHandler handler, void* argument)
{
    return m().connect(nodeId, handler, argument, false);
}

int FireC_ConnectLoader(uint64_t nodeId) { return m().connect(nodeId, nullptr, nullptr, true); }

int FireC_DisconnectCamera(uint64_t nodeId)
{
    const int result = onOwner(nodeId, [&](DevAdmin& a) { return a.DisconnectCamera(nodeId); });
    if (result != 13 && m().deviceCount() == 0)
        m().restorePowerMode();
    return result;
}

int FireC_GetFPGAStatus(uint64_t nodeId, int* status)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.GetFPGAStatus(nodeId, status); });
}

int FireC_InternConfig(uint64_t nodeId, void* argument, uint32_t code)
{
    FireCamVManager& mgr = m();
    if (code == kBusReset) {
        for (DevAdmin* admin : mgr.mAdmins)
            if (admin && admin->CanHandle(nodeId, nullptr) == 1)
                return admin->InternConfig(nodeId, reinterpret_cast<uintptr_t>(argument), code);
        return 13;
    }
    if (code == kHostResult || code == kHostError) {
        DevAdmin* owner = mgr.owner(nodeId);
        if (!owner || owner != mgr.mAdmins[1])
            return 13;
        uint32_t value = 0;
        const int r = owner->InternConfig(nodeId, reinterpret_cast<uintptr_t>(&value), code);
        if (argument)
            *static_cast<uint32_t*>(argument) = value;
        return r;
    }
    return onOwner(nodeId, [&](DevAdmin& a) { return a.InternConfig(nodeId, reinterpret_cast<uintptr_t>(argument), code); });
}

int FireC_OperateCommand(uint64_t nodeId, CommandRecord* record)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.OperateCommand(nodeId, record); });
}

int FireC_WriteDataToCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags, void* out,
                            uint32_t timeoutMs)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.WriteDataToCamera(nodeId, length, buffer, kind, flags, out, timeoutMs); });
}

int FireC_ReadDataFromCamera(uint64_t nodeId, uint32_t length, void* buffer, uint32_t kind, uint32_t flags, void* out,
                             uint32_t timeoutMs)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.ReadDataFromCamera(nodeId, length, buffer, kind, flags, out, timeoutMs); });
}

int FireC_ConfigureFrameEx(uint64_t nodeId, FRAME_FEATURES* features, int count)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.ConfigureFrameEx(nodeId, features, count); });
}

int FireC_QueryFrame(uint64_t nodeId, int32_t* out)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.QueryFrame(nodeId, out); });
}

int FireC_OpenFrameTransfer(uint64_t nodeId, FRAME_SEQUENCE* sequence)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.OpenFrameTransfer(nodeId, sequence); });
}

int FireC_CloseFrameTransfer(uint64_t nodeId)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.CloseFrameTransfer(nodeId); });
}

int FireC_StartAcquisition(uint64_t nodeId, ACQPARA* record)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.StartAcquisition(nodeId, record); });
}

int FireC_AbortAcquisition(uint64_t nodeId)
{
    return onOwner(nodeId, [&](DevAdmin& a) { return a.AbortAcquisition(nodeId); });
}

#include "core/main/tests/modules/fakecameraclass.h"

#include <cstring>
#include <string>

namespace {

const char* g_guid = "";
const FakeSensor* g_sensor = nullptr;
std::string g_className;

int32_t oneClass()
{
    return 1;
}

const char* className(int32_t)
{
    return g_className.c_str();
}

int32_t listOne(int32_t, ConnectedCameraList* list)
{
    ConnectedCameraEntry entry{};
    std::strncpy(entry.guid, g_guid, sizeof entry.guid - 1);
    list->assign(1, entry);
    return 0;
}

void forget(FakeCamera*) {}

AbstractCamera* create(const char*, uint64_t handle)
{
    return new FakeCamera(handle, *g_sensor, forget);
}

int32_t noCallback(int32_t, ClassDeviceEventCallback, void*)
{
    return 0;
}

const CameraClassTable kTable = {nullptr, nullptr, nullptr, oneClass, className, listOne, create, noCallback};

} // namespace

const CameraClassTable* singleFakeCameraTable(const char* guid, const FakeSensor* sensor)
{
    g_guid = guid;
    g_sensor = sensor;
    const char* end = std::strstr(guid, "::");
    g_className.assign(guid, end ? static_cast<std::size_t>(end - guid) : std::strlen(guid));
    return &kTable;
}

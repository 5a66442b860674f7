#include "usb_api_static.h"

#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraguid.h"
#include "common/base/errorcodes.h"
#include "dynapi.h"
#include "tkcriticalsection.h"
#include "usbabsrecordfields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kListTries = 10;
constexpr uint16_t kFastClockProduct = 0xC008;
constexpr uint32_t kFastClock = 1600;

bool g_initialized = false;
uint32_t g_count = 0;
std::vector<unsigned char> g_list;
std::vector<double> g_factors;

unsigned char* recordAt(uint32_t index) { return g_list.data() + index * kUsbAbsListRecordSize; }

uint32_t serialOf(const unsigned char* record) { return recordWord32(record + 8) & 0xFFFFF; }

// The model name field: 8 characters, ended early by a blank or a zero.
bool modelMatches(const unsigned char* record, const char* model)
{
    const char* name = reinterpret_cast<const char*>(record + 12);
    std::size_t length = 0;
    while (length < 8 && name[length] != ' ' && name[length] != '\0')
        ++length;
    return std::strlen(model) == length && std::strncmp(name, model, length) == 0;
}

void freeList()
{
    g_list.clear();
    g_list.shrink_to_fit();
    g_factors.clear();
}

int32_t logged(int32_t code)
{
    return CLASS_FAIL(code);
}

} // namespace

int32_t initCameraList()
{
    if (g_initialized) {
        g_initialized = false;
        return logged(E_USB_ABS_API_STATIC_ALREADY_INITIALIZED);
    }
    g_initialized = true;
    return 0;
}

int32_t exitCameraList()
{
    const bool was = g_initialized;
    g_initialized = false;
    g_count = 0;
    freeList();
    return was ? 0 : E_USB_ABS_API_STATIC_ALREADY_INITIALIZED;
}

uint32_t refreshCameraList()
{
    int32_t n = optiluxGetCameraListEx(nullptr, 0);
    uint32_t count = 0;
    g_count = 0;
    bool agreed = false;
    for (int32_t tries = 0; tries < kListTries && !agreed; ++tries) {
        if (n < 0)
            n = 0;
        if (static_cast<uint32_t>(n) != count) {
            freeList();
            count = 0;
        }
        if (n != 0) {
            if (g_list.empty()) {
                g_list.assign(static_cast<std::size_t>(n) * kUsbAbsListRecordSize, 0);
                count = static_cast<uint32_t>(n);
            }
            n = optiluxGetCameraListEx(g_list.data(), static_cast<int32_t>(count));
        }
        agreed = static_cast<uint32_t>(n) == count;
    }
    if (!agreed) {
        freeList();
        count = 0;
    }
    if (count != 0 && g_factors.empty())
        g_factors.assign(count, 1.0);
    g_count = count;
    return count;
}

int32_t listModelCameras(char (*ids)[kUsbAbsIdTextSize], int32_t* count, int32_t rescan,
                         const char* model)
{
    if (!g_initialized)
        return logged(E_USB_ABS_API_STATIC_ALREADY_INITIALIZED);
    int32_t listed = 0;
    if (*count > 0) {
        if (rescan == 1)
            refreshCameraList();
        for (uint32_t i = 0; i < g_count && listed < *count; ++i) {
            unsigned char* record = recordAt(i);
            if (!modelMatches(record, model))
                continue;
            const uint32_t idWord = recordWord32(record + 120);
            std::snprintf(ids[listed], kUsbAbsIdTextSize, "%2.2d%2.2d-%2.2d-%5.5X",
                          (idWord >> 16) & 0xFF, (idWord >> 8) & 0xFF, idWord & 0xFF,
                          serialOf(record));
            // Slow-clocked cameras of this product run at the fast clock, scaled.
            const uint32_t clock = recordWord32(record + 152);
            if (recordWord16(record + 20) == kFastClockProduct && clock != 0 && clock < kFastClock) {
                g_factors[i] = static_cast<double>(kFastClock) / clock;
                std::memcpy(record + 152, &kFastClock, 4);
            }
            ++listed;
        }
    }
    *count = listed;
    return 0;
}

int32_t findCameraIndex(const char* model, uint32_t serial)
{
    for (uint32_t i = 0; i < g_count; ++i) {
        if (modelMatches(recordAt(i), model) && serialOf(recordAt(i)) == serial)
            return static_cast<int32_t>(i);
    }
    return -1;
}

uint32_t parseSerialFromGuid(const char* guid)
{
    char serial[kUsbAbsIdTextSize] = {};
    getSerialFromGuid(guid, serial, kUsbAbsIdTextSize);
    if (std::strlen(serial) <= 8)
        return 0;
    return static_cast<uint32_t>(std::strtoul(serial + 8, nullptr, 16));
}

bool isCameraListActive() { return g_initialized; }

uint32_t cameraListCount() { return g_count; }

const unsigned char* cameraListRecord(int32_t index)
{
    return index >= 0 && static_cast<uint32_t>(index) < g_count ? recordAt(index) : nullptr;
}

double cameraScaleFactor(int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < g_factors.size() ? g_factors[index] : 1.0;
}

TKCriticalSection& usbAbsListLock()
{
    static TKCriticalSection lock;
    return lock;
}

#include "t27supervisor.h"

#include "cameras/common/builtincameraclasses.h"
#include "cameras/common/abstractcameraparameter.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraclassversion.h"
#include "common/base/errorcodes.h"
#include "firec.h"
#include "firewirecommand.h"
#include "firewirecompanyids.h"
#include "firmwareupdate1394.h"
#include "firewireplugevents.h"
#include "cameras/common/cameraguid.h"
#include "r27.h"
#include "t27.h"
#include "tkbase.h"
#include "tkthread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kIdentificationKind = 0x55;
constexpr uint32_t kCalibrationKind = 0x60;
constexpr size_t kIdentificationSize = 28;
constexpr size_t kCalibrationSize = 256;
constexpr int kAlreadyConnected = 12;
constexpr int32_t kTextTooLong = -1004;
constexpr int32_t kLoaderKind = 3;
constexpr uint8_t kLoaderCodeA = 0x6C;

constexpr T27Subtype kR27Subtypes[] = {
    {"Lumidor", "Keldacool", 0x6D, 0x19, 0x00, 1, 1, 4},
    {"Lumidor", "Keldacool", 0x6D, 0x2C, 0x00, 1, 1, 4},
    {"Lumidor", "Kelda in loader mode", 0x6C, 0xFF, 0x00, 3, 1, 4},
};
constexpr T27Subtype kT27Subtypes[] = {
    {"Lumidor", "T27plus", 0x43, 0x14, 0x00, 6, 1, 2},
    {"Lumidor", "Tarnscan", 0x46, 0x15, 0x00, 5, 1, 3},
    {"Lumidor", "Tarncool", 0x63, 0x18, 0x00, 4, 1, 4},
    {"Halvern Microsystems", "Mira 550", 0x43, 0x5E, 0x01, 7, 1, 1},
    {"Lumidor", "Txxx in loader mode", 0x6C, 0xFF, 0x00, 3, 1, 4},
};

template <class Model>
T27base* create(uint64_t handle, const char* guidText, const T27base::ClassRecord& record)
{
    return new (std::nothrow) Model(handle, guidText, record);
}

const T27ClassDescriptor kClasses[T27BaseSv::kClassCount] = {
    {CamClassR27::kClassName, 0xFFFFFFFFFFFF8000ull, (kFireWireCompanyA << 40) | 0x178000u, kR27Subtypes,
     int32_t(std::size(kR27Subtypes)), &create<CamClassR27>},
    {CamClassT27::kClassName, 0xFFFFFFFFFFFF8000ull, (kFireWireCompanyA << 40) | 0x188000u, kT27Subtypes,
     int32_t(std::size(kT27Subtypes)), &create<CamClassT27>},
};

// A scan grid's descriptor direction 1 or 2: calibrated.
bool calibrated(const uint8_t* block, size_t offset) { return block[offset] == 1 || block[offset] == 2; }

bool kindMatches(int32_t kind, const uint8_t* calibration)
{
    switch (kind) {
    case 1:
    case 4:
        return true;
    case 5:
        return calibrated(calibration, 13);
    case 6:
        return calibrated(calibration, 4) && calibrated(calibration, 32) && calibrated(calibration, 116);
    case 7:
        return calibrated(calibration, 4) && calibrated(calibration, 13) && calibrated(calibration, 32) &&
               calibrated(calibration, 116);
    default:
        return false;
    }
}

int32_t composeGuid(const T27Subtype& subtype, const char* serial, char* guidText)
{
    const int n = std::snprintf(guidText, 128, "%s::%s::%s", subtype.vendor, subtype.model, serial);
    return n < 0 || n > 127 ? kTextTooLong : E_OK;
}

// Brings one loader-mode camera into application mode, once, and deletes itself.
class UpdaterThread : public TKThread
{
public:
    UpdaterThread(uint64_t guid, T27CamInfo& info) : TKThread(true), m_guid(guid), m_info(info) {}

    int run() override
    {
        const int32_t result = update();
        CLASS_CHECK(result);
        setStopped();
        T27BaseSv::instance().updaterEnded();
        return result;
    }

private:
    int32_t update()
    {
        T27BaseSv& sv = T27BaseSv::instance();
        T27CamInfo::Camera camera{};
        {
            std::lock_guard<std::recursive_mutex> lock(m_info.loaderMutex);
            const auto it = std::find_if(m_info.loader.begin(), m_info.loader.end(),
                                         [&](const T27CamInfo::Camera& c) { return c.guid == m_guid; });
            if (it == m_info.loader.end())
                return E_LUMIDOR_FIREWIRE_T27SV_GUID_NOT_FOUND;
            camera = *it;
        }
        int32_t result = E_OK;
        if (!sv.stopRequested()) {
            T27base* object = m_info.descriptor.factory(0, camera.guidText, m_info.classRecord(camera));
            if (!object)
                return E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER;
            object->firmwareUpdate().setStopRequest(&sv.stopRequest());
            // The camera leaves the bus while its new firmware starts.
            result = object->init();
            if (result == kFireWireNoDevice)
                result = E_OK;
            object->release();
        }
        char guidText[128] = {};
        if (result >= 0 && !sv.stopRequested()) {
            {
                std::lock_guard<std::recursive_mutex> lock(m_info.loaderMutex);
                m_info.loader.remove_if([&](const T27CamInfo::Camera& c) { return c.guid == m_guid; });
            }
            result = sv.identify(m_info, m_guid, guidText);
        }
        {
            std::lock_guard<std::recursive_mutex> lock(m_info.loaderMutex);
            m_info.loader.remove_if([&](const T27CamInfo::Camera& c) { return c.guid == m_guid; });
        }
        if (result >= 0 && !sv.stopRequested()) {
            std::lock_guard<std::recursive_mutex> lock(m_info.callbackMutex);
            if (m_info.callback) {
                ConnectedCameraEntry entry{};
                std::memcpy(entry.guid, guidText, sizeof entry.guid);
                m_info.callback(&entry, m_info.index, 1, m_info.userData);
            }
        }
        return result;
    }

    const uint64_t m_guid;
    T27CamInfo& m_info;
};

} // namespace

T27base::ClassRecord T27CamInfo::classRecord(const Camera& camera) const
{
    const T27Subtype& s = descriptor.subtypes[camera.subtype];
    return {s.vendor,
            s.model,
            camera.guid,
            s.codeA,
            s.codeB,
            uint8_t(s.featureFlag),
            uint8_t(s.kind == kLoaderKind),
            s.modeKind};
}

T27BaseSv& T27BaseSv::instance()
{
    static T27BaseSv supervisor;
    return supervisor;
}

int32_t T27BaseSv::init()
{
    m_stopUpdaters = false;
    for (int32_t i = 0; i < kClassCount; ++i)
        if (!m_classes[i])
            m_classes[i] = new T27CamInfo(kClasses[i], i);
    return E_OK;
}

void T27BaseSv::stopUpdaters()
{
    // Updaters end at their next step or wait; the class records outlive them.
    m_stopUpdaters = true;
    while (m_updaters.load() > 0)
        sleepMs(5);
}

int32_t T27BaseSv::clear()
{
    stopUpdaters();
    for (T27CamInfo*& info : m_classes) {
        delete info;
        info = nullptr;
    }
    return E_OK;
}

T27CamInfo* T27BaseSv::classInfo(int32_t index) const
{
    return index >= 0 && index < kClassCount ? m_classes[index] : nullptr;
}

const char* T27BaseSv::className(int32_t index) const
{
    return index >= 0 && index < kClassCount ? kClasses[index].name : nullptr;
}

int32_t T27BaseSv::readCameraRecords(uint64_t guid, uint8_t* identification, uint8_t* calibration)
{
    const int connect = FireC_ConnectCamera(guid, nullptr, nullptr);
    if (connect != 0 && connect != kAlreadyConnected)
        return fireWireResult(connect);
    const uint8_t version[4] = {0x0B, 0, 0, 0};
    uint8_t answer[128] = {};
    int32_t result = operateFireWireCommand(guid, {version, sizeof version, 1000, true}, answer);
    if (result >= 0)
        result = fireWireResult(FireC_ReadDataFromCamera(guid, kIdentificationSize, identification,
                                                         kIdentificationKind, 0, nullptr, 1000));
    if (result >= 0 && !CLASS_CHECK(fireWireResult(FireC_ReadDataFromCamera(
                           guid, kCalibrationSize, calibration, kCalibrationKind, 0, nullptr, 3000))))
        std::memset(calibration, 0, kCalibrationSize);
    if (connect == 0)
        FireC_DisconnectCamera(guid);
    return result;
}

int32_t T27BaseSv::readLoaderRecords(uint64_t guid)
{
    const int connect = FireC_ConnectLoader(guid);
    if (connect != 0 && connect != kAlreadyConnected)
        return fireWireResult(connect);
    const uint8_t identify[4] = {0xE1, 0, 0, 0};
    uint8_t answer[128] = {};
    const int32_t result = operateFireWireCommand(guid, {identify, sizeof identify, 1000, true}, answer);
    if (connect == 0)
        FireC_DisconnectCamera(guid);
    return result;
}

int32_t T27BaseSv::makeGuid(const T27CamInfo& info, const uint8_t* identification, const uint8_t* calibration,
                            char* guidText, int32_t* subtype) const
{
    const uint32_t codeC = uint32_t(identification[16]) | uint32_t(identification[17]) << 8 |
                           uint32_t(identification[18]) << 16 | uint32_t(identification[19]) << 24;
    const T27ClassDescriptor& d = info.descriptor;
    int32_t found = -1;
    for (int32_t i = 0; i < d.subtypeCount && found < 0; ++i) {
        const T27Subtype& s = d.subtypes[i];
        if (s.codeA == identification[26] && s.codeB == identification[23] && s.codeC == codeC &&
            kindMatches(s.kind, calibration))
            found = i;
    }
    if (found < 0)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_5);
    const unsigned part1 = identification[21], part2 = identification[22], part3 = identification[23];
    const unsigned number = unsigned(identification[24]) << 8 | identification[25];
    if (part1 > 53 || part2 > 99 || part3 > 99 || number > 9999)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_WRONG_SERIAL_NUMBER);
    char serial[16];
    const int n = std::snprintf(serial, sizeof serial, "%02u%02u-%02u-%04u", part1, part2, part3, number);
    if (n < 0 || n >= int(sizeof serial))
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_SPACE_FOR_SERIAL_NUMBER);
    *subtype = found;
    return CLASS_CHECK(composeGuid(d.subtypes[found], serial, guidText)) ? E_OK : kTextTooLong;
}

int32_t T27BaseSv::makeLoaderGuid(const T27CamInfo& info, uint64_t guid, char* guidText, int32_t* subtype) const
{
    const T27ClassDescriptor& d = info.descriptor;
    for (int32_t i = 0; i < d.subtypeCount; ++i) {
        if (d.subtypes[i].kind == kLoaderKind && d.subtypes[i].codeA == kLoaderCodeA) {
            char serial[16];
            std::snprintf(serial, sizeof serial, "@@@@-@@-%04x", unsigned(guid & 0xFFFF));
            *subtype = i;
            return CLASS_CHECK(composeGuid(d.subtypes[i], serial, guidText)) ? E_OK : kTextTooLong;
        }
    }
    return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_6);
}

int32_t T27BaseSv::addLoaderCamera(T27CamInfo& info, uint64_t guid, const char* guidText, int32_t subtype)
{
    std::lock_guard<std::recursive_mutex> lock(info.loaderMutex);
    if (std::any_of(info.loader.begin(), info.loader.end(), [&](const T27CamInfo::Camera& c) { return c.guid == guid; }))
        return E_OK;
    T27CamInfo::Camera camera{guid, {}, subtype};
    std::memcpy(camera.guidText, guidText, sizeof camera.guidText);
    info.loader.push_back(camera);
    // The library is ending: the camera stays in loader mode.
    if (m_stopUpdaters)
        return E_OK;
    auto* updater = new (std::nothrow) UpdaterThread(guid, info);
    if (!updater)
        return CLASS_FAIL(E_GENERAL_OUT_OF_MEMORY);
    ++m_updaters;
    if (updater->start() != 0) {
        --m_updaters;
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER);
    }
    return E_OK;
}

int32_t T27BaseSv::identify(T27CamInfo& info, uint64_t guid, char* guidText)
{
    uint8_t identification[kIdentificationSize] = {};
    uint8_t calibration[kCalibrationSize] = {};
    int32_t result = E_OK;
    bool loader = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        result = readCameraRecords(guid, identification, calibration);
        if (result >= 0)
            break;
        bool noLoaders = false;
        {
            std::lock_guard<std::recursive_mutex> lock(info.loaderMutex);
            noLoaders = info.loader.empty();
        }
        if (!noLoaders)
            break;
        if (readLoaderRecords(guid) >= 0) {
            loader = true;
            break;
        }
        if (attempt < 2) {
            FireC_InternConfig(guid, nullptr, kFireWireBusReset);
            sleepMs(1000);
        }
    }
    if (!loader && !CLASS_CHECK(result))
        return result;
    int32_t subtype = -1;
    if (loader) {
        result = makeLoaderGuid(info, guid, guidText, &subtype);
        if (result >= 0)
            result = addLoaderCamera(info, guid, guidText, subtype);
        return result < 0 ? result : E_LUMIDOR_FIREWIRE_T27SV_CAMERA_IN_LOADER_MODE;
    }
    result = makeGuid(info, identification, calibration, guidText, &subtype);
    if (result < 0)
        return result;
    T27CamInfo::Camera camera{guid, {}, subtype};
    std::memcpy(camera.guidText, guidText, sizeof camera.guidText);
    std::lock_guard<std::recursive_mutex> lock(info.connectedMutex);
    info.connected.push_back(camera);
    return E_OK;
}

void T27BaseSv::reportFailedIdentification(T27CamInfo& info, uint64_t guid, int32_t result)
{
    {
        std::lock_guard<std::recursive_mutex> lock(info.connectedMutex);
        if (info.failedGuid == guid && info.failedResult == result)
            return;
        info.failedGuid = guid;
        info.failedResult = result;
    }
    char device[96];
    std::snprintf(device, sizeof device, "%s: identification of the FireWire camera %016llx failed",
                  info.descriptor.name, static_cast<unsigned long long>(guid));
    logCameraClassDeviceError(result, device);
}

int32_t T27BaseSv::listCameras(int32_t index, ConnectedCameraList* list)
{
    T27CamInfo* info = classInfo(index);
    if (!info)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_CAMERA_CLASS_INDEX);
    if (!list)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER);
    uint64_t guids[64] = {};
    int count = 64;
    guids[0] = info->descriptor.value;
    const int32_t found = fireWireResult(FireC_FindCameras(info->descriptor.mask, &count, guids));
    if (!CLASS_CHECK(found))
        return found;
    count = std::clamp(count, 0, 64);
    {
        std::lock_guard<std::recursive_mutex> lock(info->connectedMutex);
        info->connected.clear();
    }
    list->clear();
    for (int i = 0; i < count; ++i) {
        ConnectedCameraEntry entry{};
        const int32_t result = identify(*info, guids[i], entry.guid);
        if (result == E_LUMIDOR_FIREWIRE_T27SV_CAMERA_IN_LOADER_MODE)
            continue;
        if (result < 0) {
            reportFailedIdentification(*info, guids[i], result);
            return result;
        }
        list->push_back(entry);
    }
    std::lock_guard<std::recursive_mutex> lock(info->connectedMutex);
    info->failedGuid = 0;
    info->failedResult = 0;
    return E_OK;
}

AbstractCamera* T27BaseSv::createInstance(const char* guidText, uint64_t handle)
{
    if (!guidText)
        return nullptr;
    for (T27CamInfo* info : m_classes) {
        if (!info)
            continue;
        T27CamInfo::Camera camera{};
        bool found = false;
        {
            std::lock_guard<std::recursive_mutex> lock(info->connectedMutex);
            for (const T27CamInfo::Camera& c : info->connected)
                if (std::strncmp(c.guidText, guidText, sizeof c.guidText) == 0) {
                    camera = c;
                    found = true;
                    break;
                }
        }
        if (!found)
            continue;
        if (camera.subtype < 0 || camera.subtype >= info->descriptor.subtypeCount) {
            CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_CAMERA_INFO_INDEX);
            continue;
        }
        T27base* object = info->descriptor.factory(handle, camera.guidText, info->classRecord(camera));
        if (!object) {
            CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER);
            continue;
        }
        char part[128] = {};
        if (getSerialFromGuid(camera.guidText, part, sizeof part) >= 0)
            object->setCameraString(CameraStringSerialNumber, part);
        if (getModelFromGuid(camera.guidText, part, sizeof part) >= 0)
            object->setCameraString(CameraStringProductName, part);
        return object;
    }
    CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_GUID_NOT_FOUND);
    return nullptr;
}

int32_t T27BaseSv::setEventCallback(int32_t index, ClassDeviceEventCallback callback, void* userData)
{
    T27CamInfo* info = classInfo(index);
    if (!info)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_CAMERA_CLASS_INDEX);
    std::lock_guard<std::recursive_mutex> lock(info->callbackMutex);
    info->callback = callback;
    info->userData = userData;
    return E_OK;
}

int32_t T27BaseSv::arrival(T27CamInfo& info, uint64_t guid, char* guidText)
{
    if (!info.belongs(guid))
        return E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_4;
    {
        std::lock_guard<std::recursive_mutex> lock(info.loaderMutex);
        if (std::any_of(info.loader.begin(), info.loader.end(),
                        [&](const T27CamInfo::Camera& c) { return c.guid == guid; }))
            return E_LUMIDOR_FIREWIRE_T27SV_CAMERA_IN_LOADER_MODE;
    }
    return identify(info, guid, guidText);
}

namespace {

// Takes the camera of guid out of list; its GUID text goes to guidText.
bool takeOut(std::list<T27CamInfo::Camera>& list, uint64_t guid, char* guidText, T27CamInfo::Camera* taken = nullptr)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const T27CamInfo::Camera& c) { return c.guid == guid; });
    if (it == list.end())
        return false;
    std::memcpy(guidText, it->guidText, sizeof it->guidText);
    if (taken)
        *taken = *it;
    list.erase(it);
    return true;
}

} // namespace

int32_t T27BaseSv::removal(T27CamInfo& info, uint64_t guid, char* guidText)
{
    {
        std::lock_guard<std::recursive_mutex> lock(info.connectedMutex);
        if (takeOut(info.connected, guid, guidText))
            return E_OK;
    }
    std::lock_guard<std::recursive_mutex> lock(info.loaderMutex);
    return takeOut(info.loader, guid, guidText) ? E_OK : E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_1;
}

int32_t T27BaseSv::toLoaderList(T27CamInfo& info, uint64_t guid, char* guidText)
{
    std::lock_guard<std::recursive_mutex> loaderLock(info.loaderMutex);
    std::lock_guard<std::recursive_mutex> connectedLock(info.connectedMutex);
    T27CamInfo::Camera camera{};
    if (takeOut(info.connected, guid, guidText, &camera)) {
        info.loader.push_back(camera);
        return E_OK;
    }
    const auto it = std::find_if(info.loader.begin(), info.loader.end(),
                                 [&](const T27CamInfo::Camera& c) { return c.guid == guid; });
    if (it == info.loader.end())
        return E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_2;
    std::memcpy(guidText, it->guidText, sizeof it->guidText);
    return E_OK;
}

int32_t T27BaseSv::fromLoaderList(T27CamInfo& info, uint64_t guid, char* guidText)
{
    std::lock_guard<std::recursive_mutex> loaderLock(info.loaderMutex);
    std::lock_guard<std::recursive_mutex> connectedLock(info.connectedMutex);
    T27CamInfo::Camera camera{};
    if (!takeOut(info.loader, guid, guidText, &camera))
        return E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_3;
    if (info.descriptor.subtypes[camera.subtype].kind != kLoaderKind)
        info.connected.push_back(camera);
    return E_OK;
}

int32_t T27BaseSv::onPlugEvent(int32_t event, uint64_t guid, char* guidText, int32_t* classIndex,
                               ClassDeviceEventCallback* callback, void** userData)
{
    if (!classIndex || !guidText)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER);
    int32_t result = E_LUMIDOR_FIREWIRE_T27SV_NO_CAMERA_MATCH_7;
    for (T27CamInfo* info : m_classes) {
        if (!info)
            continue;
        switch (event) {
        case FireWirePlugArrived:
            result = callback && userData ? arrival(*info, guid, guidText) : E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER;
            break;
        case FireWirePlugRemoved:
            result = removal(*info, guid, guidText);
            break;
        case FireWirePlugEnteredLoader:
            result = toLoaderList(*info, guid, guidText);
            break;
        case FireWirePlugUpdateFinished:
            result = fromLoaderList(*info, guid, guidText);
            break;
        default:
            result = E_LUMIDOR_FIREWIRE_T27SV_UNKNOWN_PLUG_EVENT;
            break;
        }
        if (result >= 0) {
            *classIndex = info->index;
            std::lock_guard<std::recursive_mutex> lock(info->callbackMutex);
            if (callback)
                *callback = info->callback;
            if (userData)
                *userData = info->userData;
            return E_OK;
        }
        CLASS_CHECK(result);
    }
    return result;
}

namespace {

int32_t plugEventHandler(int32_t event, uint64_t guid, char* guidText, int32_t* classIndex,
                         ClassDeviceEventCallback* callback, void** userData)
{
    return T27BaseSv::instance().onPlugEvent(event, guid, guidText, classIndex, callback, userData);
}

int32_t initLibrary(VexcamLogger* logger)
{
    setCameraClassErrorLogger(logger);
    int32_t result = T27BaseSv::instance().init();
    if (result >= 0)
        result = registerPlugHandler(&plugEventHandler);
    CLASS_CHECK(result);
    return result;
}

int32_t exitLibrary()
{
    // No updater runs and no plug notification is inside the supervisor when the class records
    // go: unregistering waits for a notification being handled.
    T27BaseSv::instance().stopUpdaters();
    const int32_t unregistered = unregisterPlugHandler(&plugEventHandler);
    const int32_t cleared = T27BaseSv::instance().clear();
    return cleared < 0 ? cleared : unregistered;
}

int32_t classCount() { return T27BaseSv::kClassCount; }

const char* className(int32_t index) { return T27BaseSv::instance().className(index); }

int32_t listConnected(int32_t index, ConnectedCameraList* list)
{
    return T27BaseSv::instance().listCameras(index, list);
}

AbstractCamera* createInstance(const char* guidText, uint64_t handle)
{
    return T27BaseSv::instance().createInstance(guidText, handle);
}

int32_t eventCallback(int32_t index, ClassDeviceEventCallback callback, void* userData)
{
    return T27BaseSv::instance().setEventCallback(index, callback, userData);
}

const CameraClassTable kTable = {getCameraClassVersion, initLibrary, exitLibrary, classCount,
                                 className, listConnected, createInstance, eventCallback};

// The FireWire line fills the first built-in slot.
[[maybe_unused]] const bool g_registered = registerBuiltInCameraClassTable(0, &kTable);

} // namespace

const CameraClassTable& t27CameraClassTable() { return kTable; }

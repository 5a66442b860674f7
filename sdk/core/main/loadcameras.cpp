#include "main/loadcameras.h"

#include "builtincameraclasses.h"
#include "cameraclassversion.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"
#include "common/utils/modulefile.h"
#include "trustedmodule.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kModuleExtension = ".so";

void* loadLibrary(TrustedModule& file, const std::string& path)
{
    void* module = file.load(RTLD_NOW | RTLD_LOCAL);
    std::fprintf(stderr, "LoadLibrary(%s) returned 0x%p\n", path.c_str(), module);
    return module;
}

int32_t unloadLibrary(void* module)
{
    return dlclose(module) == 0 ? E_OK : E_LOAD_CAMERAS_UNLOAD_LIBRARY;
}

template <typename Function>
Function lookUp(void* module, const char* name)
{
    return reinterpret_cast<Function>(dlsym(module, name));
}

std::string realPath(const char* path)
{
    return resolvedPath(path);
}

bool hasModuleExtension(const std::string& name)
{
    const std::size_t length = std::strlen(kModuleExtension);
    return name.size() > length && name.compare(name.size() - length, length, kModuleExtension) == 0;
}

std::vector<std::string> moduleNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return names;
    while (const dirent* entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (hasModuleExtension(name))
            names.push_back(std::move(name));
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

// The library's own file, resolved when it is loaded: a relative name that the loader recorded
// still resolves then, whatever working directory the application chooses later.
std::string ownLibraryPath()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&getCameraClassVersion), &info) == 0 || !info.dli_fname)
        return std::string();
    return realPath(info.dli_fname);
}

const std::string g_ownLibraryPath = ownLibraryPath();

} // namespace

LoadCameras::~LoadCameras()
{
    unloadLibraries();
}

int32_t LoadCameras::loadAll()
{
    for (int slot = 0; slot < kBuiltInCameraLibraryCount; ++slot)
        addBuiltInLibrary(builtInCameraClassTable(slot));
    return loadModules();
}

int32_t LoadCameras::addBuiltInLibrary(const CameraClassTable* table)
{
    if (table->initCameraClassLibrary) {
        const int32_t result = table->initCameraClassLibrary(getLogger());
        if (!VEXCAM_CHECK(result))
            return result;
    }
    std::vector<std::unique_ptr<CameraClassEntry>> added;
    const int32_t count = table->getNumCameraClasses();
    int32_t result = E_OK;
    for (int32_t classIndex = 0; classIndex < count && result >= 0; ++classIndex)
        result = addBuiltInClass(table, classIndex, added);
    // The classes before a failing one stay; the library gets no record.
    for (auto& entry : added)
        m_classes.push_back(std::move(entry));
    if (!VEXCAM_CHECK(result))
        return result;
    appendLibrary(nullptr, table, std::string());
    return E_OK;
}

int32_t LoadCameras::addBuiltInClass(const CameraClassTable* table, int32_t classIndex,
                                     std::vector<std::unique_ptr<CameraClassEntry>>& added)
{
    if (!table->getCameraClassName || !table->listConnectedCameras || !table->createCameraClassInstance
        || !table->setEventCallback) {
        VEXCAM_CHECK(E_LOAD_CAMERAS_STATIC_LIB_FUNC_NULL);
        return E_LOAD_CAMERAS_STATIC_LIB_FUNC_NULL;
    }
    auto entry = std::make_unique<CameraClassEntry>();
    entry->getCameraClassName = table->getCameraClassName;
    entry->listConnectedCameras = table->listConnectedCameras;
    entry->createCameraClassInstance = table->createCameraClassInstance;
    entry->setEventCallback = table->setEventCallback;
    entry->classIndex = classIndex;
    added.push_back(std::move(entry));
    return E_OK;
}

int32_t LoadCameras::findCamerasFolder(std::string& folder)
{
    const char* configured = std::getenv(kCamerasDirVariable);
    if (configured && *configured) {
        if (configured[0] == '/') {
            // A folder that does not exist is no failure: it simply holds no modules.
            const std::string resolved = realPath(configured);
            folder = resolved.empty() ? std::string(configured) : resolved;
            return E_OK;
        }
        std::fprintf(stderr, "%s ignored: not an absolute path: %s\n", kCamerasDirVariable, configured);
    }
    const std::string& library = g_ownLibraryPath;
    const std::size_t slash = library.rfind('/');
    if (slash == std::string::npos)
        return E_LOAD_CAMERAS_PATH_NOT_FOUND;
    folder = library.substr(0, slash) + "/cameras";
    return E_OK;
}

int32_t LoadCameras::loadModules()
{
    std::string folder;
    const int32_t result = findCamerasFolder(folder);
    if (result < 0)
        return result;
    for (const std::string& name : moduleNames(folder)) {
        const std::string path = folder + "/" + name;
        TrustedModule file(path);
        if (!file.isTrusted()) {
            std::fprintf(stderr, "%s\n", file.error().c_str());
            continue;
        }
        std::fprintf(stderr, "file: %s\n", name.c_str());
        loadModule(file, path); // a failing module never fails the initialisation
    }
    return E_OK;
}

int32_t LoadCameras::loadModule(TrustedModule& file, const std::string& path)
{
    void* module = loadLibrary(file, path);
    if (!module)
        return E_LOAD_CAMERAS_LIBRARY_NOT_LOADED;
    int32_t result = E_OK;
    ExitCameraClassLibraryFunction exitLibrary = nullptr;
    std::vector<std::unique_ptr<CameraClassEntry>> added;
    auto version = lookUp<GetCameraClassVersionFunction>(module, "getCameraClassVersion");
    if (!version) {
        result = E_LOAD_CAMERAS_GET_VERSION_NOT_FOUND;
    } else if (const uint32_t value = version(); value != kCameraClassInterfaceVersion) {
        std::fprintf(stderr, "invalid version: is: %08Xh, expected: %08Xh\n", value, kCameraClassInterfaceVersion);
        result = E_LOAD_CAMERAS_INVALID_VERSION;
    }
    if (result >= 0) {
        if (auto init = lookUp<InitCameraClassLibraryFunction>(module, "initCameraClassLibrary")) {
            result = init(getLogger());
            if (result >= 0)
                exitLibrary = lookUp<ExitCameraClassLibraryFunction>(module, "exitCameraClassLibrary");
        }
    }
    if (result >= 0) {
        auto count = lookUp<GetNumCameraClassesFunction>(module, "getNumCameraClasses");
        if (!count) {
            result = E_LOAD_CAMERAS_GET_NUM_CLASSES_NOT_FOUND;
        } else {
            const int32_t classes = count();
            for (int32_t classIndex = 0; classIndex < classes && result >= 0; ++classIndex)
                result = addModuleClass(module, classIndex, added);
        }
    }
    if (result < 0) {
        VEXCAM_CHECK(result);
        // A library that was initialised is shut down again before it goes.
        if (exitLibrary)
            exitLibrary();
        unloadLibrary(module);
        return result;
    }
    std::fprintf(stderr, "loadLibrary(%s) returns %d\n", path.c_str(), result);
    for (auto& entry : added)
        m_classes.push_back(std::move(entry));
    appendLibrary(module, nullptr, path);
    return result;
}

int32_t LoadCameras::addModuleClass(void* module, int32_t classIndex,
                                    std::vector<std::unique_ptr<CameraClassEntry>>& added)
{
    auto entry = std::make_unique<CameraClassEntry>();
    entry->module = module;
    entry->classIndex = classIndex;
    if (!(entry->getCameraClassName = lookUp<GetCameraClassNameFunction>(module, "getCameraClassName")))
        return E_LOAD_CAMERAS_GET_NAME_NOT_FOUND;
    if (!(entry->listConnectedCameras = lookUp<ListConnectedCamerasFunction>(module, "listConnectedCameras")))
        return E_LOAD_CAMERAS_LIST_CAMERAS_NOT_FOUND;
    if (!(entry->createCameraClassInstance =
              lookUp<CreateCameraClassInstanceFunction>(module, "createCameraClassInstance")))
        return E_LOAD_CAMERAS_CREATE_INSTANCE_NOT_FOUND;
    if (!(entry->setEventCallback = lookUp<SetEventCallbackFunction>(module, "setEventCallback")))
        return E_LOAD_CAMERAS_SET_EVENT_CALLBACK_NOT_FOUND;
    added.push_back(std::move(entry));
    return E_OK;
}

void LoadCameras::appendLibrary(void* module, const CameraClassTable* table, const std::string& path)
{
    CameraLibraryRecord record;
    record.module = module;
    record.table = table;
    std::strncpy(record.path, path.c_str(), sizeof record.path - 1);
    record.index = static_cast<int32_t>(m_libraries.size());
    m_libraries.push_back(record);
}

void LoadCameras::exitLibraries()
{
    for (const CameraLibraryRecord& library : m_libraries) {
        ExitCameraClassLibraryFunction exitLibrary =
            library.table ? library.table->exitCameraClassLibrary
                          : lookUp<ExitCameraClassLibraryFunction>(library.module, "exitCameraClassLibrary");
        if (exitLibrary)
            exitLibrary();
    }
}

void LoadCameras::unloadLibraries()
{
    m_classes.clear();
    for (const CameraLibraryRecord& library : m_libraries) {
        if (library.module)
            unloadLibrary(library.module);
    }
    m_libraries.clear();
}

// A camera module that lacks a name: the SDK beside it offers no USB 2.0 class at all. The SDK
// and the modules are copied into a folder of their own, so this process loads that copy only.
#include "common/base/tests/tempdir.h"
#include "core/api/Vexcam.h"
#include "optiluxapi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using InitFunction = int32_t (*)(void*, void*);
using FindFunction = int32_t (*)(char (*)[128], int32_t*, const char*);
using ExitFunction = int32_t (*)();
using SetStringFunction = int32_t (*)(void*, uint32_t, const char*);

void copyModule(const std::string& from, const std::string& to)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    chmod(to.c_str(), 0755);
}

TEST(UsbAbsHalfBoundModule, OffersNoClassAndListsNoCamera)
{
    TempDir folder;
    TempDir noModules;
    const std::string lib = OPTILUX_LIB_DIR;
    copyModule(lib + "/libVexcam.so", folder.file("libVexcam.so"));
    copyModule(std::string(OPTILUX_VARIANTS_DIR) + "/optilux_api_noheartbeat/libOptilux_API64.so",
               folder.file("libOptilux_API64.so"));
    copyModule(lib + "/libOptilux_UPD64.so", folder.file("libOptilux_UPD64.so"));
    ::setenv("VEXCAM_CAMERAS_DIR", noModules.path().c_str(), 1);

    void* module = dlopen(folder.file("libOptilux_API64.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto addCamera = reinterpret_cast<decltype(&SimOptilux_AddCamera)>(dlsym(module, "SimOptilux_AddCamera"));
    ASSERT_NE(addCamera, nullptr);
    addCamera(0x1A2B3, "W52USB", 0xC008, 0x0C0509, 1600);

    void* sdk = dlopen(folder.file("libVexcam.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(sdk, nullptr) << dlerror();
    auto init = reinterpret_cast<InitFunction>(dlsym(sdk, "Vexcam_Init"));
    auto find = reinterpret_cast<FindFunction>(dlsym(sdk, "Vexcam_FindCameras"));
    auto exit = reinterpret_cast<ExitFunction>(dlsym(sdk, "Vexcam_Exit"));
    auto setString = reinterpret_cast<SetStringFunction>(dlsym(sdk, "Vexcam_SetStringParameter"));
    ASSERT_TRUE(init && find && exit && setString);
    const std::string log = noModules.file("errors.log");
    ASSERT_EQ(setString(nullptr, ParameterIdGlobalSettingsErrorLoggerFileName, log.c_str()), 0);
    ASSERT_EQ(init(nullptr, nullptr), 0);
    char guids[8][128] = {};
    int32_t count = 8;
    EXPECT_EQ(find(guids, &count, "Lumidor::::"), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(exit(), 0);
    // The binder's line for the missing name.
    EXPECT_NE(readFile(log).find("[Error] -1 "), std::string::npos) << readFile(log);
    ::unsetenv("VEXCAM_CAMERAS_DIR");
}

} // namespace

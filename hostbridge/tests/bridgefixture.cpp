#include "bridgefixture.h"

#include "win32system.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void BridgeFixture::SetUp()
{
    char pattern[] = "/tmp/hostbridgeXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    configFolder = folder + "/config";
    mkdir(configFolder.c_str(), 0700);
    setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    win32SetDebugSink([this](const char* text) {
        std::lock_guard<std::mutex> lock(logMutex);
        logText += text;
    });
    ASSERT_TRUE(copyFile(HOSTBRIDGE_LIBRARY, folder + "/libHostBridge.so"));
    // The host's option file: the default one, whose "Camera" row opens the camera.
    ASSERT_TRUE(copyFile(DEFAULT_OPTIONS, folder + "/host.ini"));
}

void BridgeFixture::TearDown()
{
    if (sdkModule)
        dlclose(sdkModule);
    if (Delete)
        Delete();
    if (bridge)
        dlclose(bridge);
    win32ResetDebugSink();
    std::string command = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(command.c_str()), 0);
}

bool BridgeFixture::copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in.good() && out.good();
}

bool BridgeFixture::exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

void BridgeFixture::writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

void BridgeFixture::placeSdk(const std::string& where, const char* variant)
{
    mkdir(where.c_str(), 0700);
    ASSERT_TRUE(copyFile(std::string(FAKESDK_DIR) + "/libhostbridge_" + variant + ".so", where + "/libVexcam.so"));
}

void BridgeFixture::loadBridge()
{
    bridge = dlopen((folder + "/libHostBridge.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(bridge, nullptr) << dlerror();
    Create = bridgeFunction<decltype(Create)>("Create");
    Delete = bridgeFunction<decltype(Delete)>("Delete");
    Start = bridgeFunction<decltype(Start)>("Start");
    Stop = bridgeFunction<decltype(Stop)>("Stop");
    IsLive = bridgeFunction<decltype(IsLive)>("IsLive");
    SetTrigger = bridgeFunction<decltype(SetTrigger)>("SetTrigger");
    GetFrame = bridgeFunction<decltype(GetFrame)>("GetFrame");
    GetDimension = bridgeFunction<decltype(GetDimension)>("GetDimension");
    GetPicNum = bridgeFunction<decltype(GetPicNum)>("GetPicNum");
    SetPicNum = bridgeFunction<decltype(SetPicNum)>("SetPicNum");
    GetText = bridgeFunction<decltype(GetText)>("GetText");
}

void* BridgeFixture::sdk()
{
    if (!sdkModule) {
        for (const std::string& where : {folder, folder + "/sdk", folder + "/chosen"}) {
            if ((sdkModule = dlopen((where + "/libVexcam.so").c_str(), RTLD_NOW | RTLD_NOLOAD)))
                break;
        }
    }
    return sdkModule;
}

void* BridgeFixture::symbol(void* module, const char* name)
{
    void* found = module ? dlsym(module, name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

std::string BridgeFixture::sdkLog() { return sdkFunction<const char* (*)()>("FakeSdk_CallLog")(); }

std::string BridgeFixture::log()
{
    std::lock_guard<std::mutex> lock(logMutex);
    return logText;
}

void BridgeFixture::usleepMs(int ms) { usleep(useconds_t(ms) * 1000); }

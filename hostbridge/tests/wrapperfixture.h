#pragma once

// The wrapper with the bridge's code linked in: a fresh temporary folder per test, the fake SDK
// found through the profile folder, the log lines collected.
#include "hostbridgewrap.h"

#include "win32shell.h"
#include "win32system.h"
#include "win32window.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

class WrapperFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/hostcaptureXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        mkdir((folder + "/config").c_str(), 0700);
        mkdir((folder + "/sdk").c_str(), 0700);
        {
            std::ifstream in(std::string(FAKESDK_DIR) + "/libhostbridge_fakesdk.so", std::ios::binary);
            std::ofstream out(folder + "/sdk/libVexcam.so", std::ios::binary);
            out << in.rdbuf();
        }
        WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", (folder + "/sdk").c_str(),
                                   win32ProfileFile("win").c_str());
        win32SetDebugSink([this](const char* text) {
            std::lock_guard<std::mutex> lock(logMutex);
            logText += text;
        });
    }
    void TearDown() override
    {
        if (sdk)
            dlclose(sdk);
        wrap.DeleteWrapper();
        win32ResetDebugSink();
        EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0);
    }
    void create(const std::string& settings, int width = 160, int height = 120, int bits = 24)
    {
        ASSERT_TRUE(wrap.Create(nullptr, 0, settings.c_str(), width, height, 2, bits));
        sdk = dlopen((folder + "/sdk/libVexcam.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(sdk, nullptr);
    }
    // An option file whose "Camera" row opens the fake SDK's camera, with the camera files beside
    // it; `groups` come after the "Device" group.
    void writeCameraOptions(const std::string& path, const std::string& groups = "", int debug = 0)
    {
        writeDeviceOptions(path, groups, debug, true);
    }
    // The "Device" group with the "Debug" row, and the "Camera" row when `camera` is set.
    void writeDeviceOptions(const std::string& path, const std::string& groups, int debug, bool camera)
    {
        std::ofstream(path) << "<Device Type=expand Value=100 Name=Device InfoText=\"Camera\" Format=none>\n"
                            << (camera ? "\t<Combo Type=combo Value=0 Name=Camera InfoText=\"c\" Format=none Index=None/>\n"
                                       : "")
                            << "\t<Edit Type=int Value=0 Name=Logging InfoText=\"Log\" Format=\"int|max=1|min=0\"/>\n"
                               "\t<Edit Type=int Value="
                            << debug
                            << " Name=Debug InfoText=\"Debug\" Format=\"int|max=1|min=0\"/>\n"
                               "</Device>\n"
                            << groups;
        if (camera)
            writeCameraFiles(path.substr(0, path.rfind('/')));
    }
    // The fake's cameras get their own option files, so opening one starts no automatic setup;
    // outside verbose mode the SDK's first identifier is left out of the list.
    static void writeCameraFiles(const std::string& folder)
    {
        for (const char* name : {"fake-first", "fake-camera-1"})
            std::ofstream(folder + "/" + name + ".bak") << "x";
    }
    // Create returns from inside the options window's initialisation, just before its end: a
    // message to it returns only once the window's thread is back in its message loop.
    void settle()
    {
        const UINT nothing = 0; // WM_NULL
        SendMessageA(wrap.GetMainWnd()->GetSafeHwnd(), nothing, 0, 0);
    }
    // The camera the option file opened starts live view; stops it with the counter at 0.
    void stopStartUpLive()
    {
        settle();
        ASSERT_TRUE(eventually([&] { return wrap.m_live.load(); }));
        wrap.Stop();
        wrap.m_picNum = 0;
    }
    std::string sdkLog() { return reinterpret_cast<const char* (*)()>(dlsym(sdk, "FakeSdk_CallLog"))(); }
    std::string log()
    {
        std::lock_guard<std::mutex> lock(logMutex);
        return logText;
    }
    // Polls until `done` holds or 10 s pass; for waits on other threads, never for timing.
    template<class P>
    static bool eventually(P done)
    {
        for (int i = 0; i < 1000 && !done(); ++i)
            usleep(10000);
        return done();
    }

    CHostBridgeWrap& wrap = HostBridgeWrap();
    std::string folder;
    void* sdk = nullptr;
    std::mutex logMutex;
    std::string logText;
};

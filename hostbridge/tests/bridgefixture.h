#pragma once

// A fresh temporary folder per test with its own copy of the bridge, the default option file as
// the host's "host.ini" and, when asked, the fake SDK beside it as libVexcam.so; the bridge is
// loaded from there and its log lines collected.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>

struct RECT;

class BridgeFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a file; false when it cannot.
    static bool copyFile(const std::string& from, const std::string& to);
    static bool exists(const std::string& path);
    void writeFile(const std::string& path, const std::string& text);
    // The fake SDK (variant "fakesdk" or "fakesdk_noref") as libVexcam.so in `folder`.
    void placeSdk(const std::string& folder, const char* variant = "fakesdk");
    // Loads the bridge copy; the fake SDK is steered once the bridge has loaded it.
    void loadBridge();
    void* sdk();
    template<class F>
    F bridgeFunction(const char* name)
    {
        return reinterpret_cast<F>(symbol(bridge, name));
    }
    template<class F>
    F sdkFunction(const char* name)
    {
        return reinterpret_cast<F>(symbol(sdk(), name));
    }
    std::string sdkLog();
    std::string log();
    // Polls until `done` holds or 10 s pass; for waits on other threads, never for timing.
    template<class P>
    static bool eventually(P done)
    {
        for (int i = 0; i < 1000; ++i) {
            if (done())
                return true;
            usleepMs(10);
        }
        return done();
    }
    // Waits for the start-up's automatic setup (a camera without its own file gets one) and the
    // live view it reopens on the capture thread, which may start just after Create returned.
    void awaitStartUp()
    {
        ASSERT_TRUE(eventually(
            [&] { return log().find("CCamOpt::AutomaticSetup Ending") != std::string::npos && IsLive(); }));
    }
    static void usleepMs(int ms);
    static void* symbol(void* module, const char* name);

    std::string folder;
    std::string configFolder;
    void* bridge = nullptr;
    void* sdkModule = nullptr;
    std::mutex logMutex;
    std::string logText;

    bool (*Create)(void*, int, const char*, int, int, int, int) = nullptr;
    bool (*Delete)() = nullptr;
    bool (*Start)(bool) = nullptr;
    void (*Stop)() = nullptr;
    bool (*IsLive)() = nullptr;
    bool (*SetTrigger)(bool) = nullptr;
    unsigned char* (*GetFrame)(int) = nullptr;
    void (*GetDimension)(int*, int*, int*) = nullptr;
    int (*GetPicNum)() = nullptr;
    bool (*SetPicNum)(int) = nullptr;
    int (*GetText)(int) = nullptr;
};

// The built module and the tools around it: exports, registration, and a graph run against the
// fake bridge in a separate process.
#include "filterfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int code = pclose(pipe);
    if (status)
        *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return output;
}

class FilterModule : public ::testing::Test
{
protected:
    FilterModule() : m_fake("full")
    {
        m_module = m_fake.folder() / "libCaptureFilter.so";
        fs::copy_file(CAPTURE_FILTER, m_module);
    }
    FakeBridge m_fake;
    fs::path m_module;
};

} // namespace

TEST_F(FilterModule, ExportsOnlyTheFourServerFunctions)
{
    std::set<std::string> names;
    std::istringstream lines(run("nm -D --defined-only " + m_module.string()));
    for (std::string address, kind, name; lines >> address >> kind >> name;)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                         "DllUnregisterServer"}));
}

TEST_F(FilterModule, RegistersTwiceListsAndUnregisters)
{
    int status = -1;
    for (int twice = 0; twice < 2; ++twice) {
        run(std::string(REGFILTER) + " --register " + m_module.string(), &status);
        EXPECT_EQ(status, 0);
    }
    const std::string listed = run(std::string(REGFILTER) + " --list", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(listed.find("  HostBridge {A3EC94ED-A34B-4DC9-8C2E-488C0714564A} merit 0x200000\n    pin Output (output)\n"),
        std::string::npos)
        << listed;
    std::ifstream registry(m_fake.folder() / "config/Kestrix/comregistry");
    const std::string keys((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
    EXPECT_NE(keys.find("[CLSID\\{A3EC94ED-A34B-4DC9-8C2E-488C0714564A}\\InprocServer32]\n@=" + m_module.string()
                  + "\nThreadingModel=Both\n"),
        std::string::npos)
        << keys;

    run(std::string(REGFILTER) + " --unregister " + m_module.string(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(std::string(REGFILTER) + " --list").find("HostBridge"), std::string::npos);
    std::ifstream after(m_fake.folder() / "config/Kestrix/comregistry");
    const std::string left((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    EXPECT_EQ(left.find("A3EC94ED"), std::string::npos) << left;
    EXPECT_EQ(m_fake.log(), ""); // registering never loads the bridge
}

// Registers the module and plays it by name into the recorder; checks the format, the samples and the dump.
static std::string expectGraphRun(const fs::path& module, const fs::path& dump)
{
    int status = -1;
    run(std::string(REGFILTER) + " --register " + module.string(), &status);
    EXPECT_EQ(status, 0);
    const std::string output =
        run(std::string(GRAPHRUN) + " --filter HostBridge --seconds 0.3 --dump " + dump.string(), &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.rfind("RGB24 1920x1080 AvgTimePerFrame 1000000\n", 0), 0u) << output;
    int samples = 0, bytes = 0;
    EXPECT_EQ(std::sscanf(output.substr(output.find('\n') + 1).c_str(), "%d samples of %d bytes", &samples, &bytes), 2)
        << output;
    EXPECT_GE(samples, 1); // how many depends on the machine's load; the first is due at once
    EXPECT_EQ(bytes, 6220800);
    EXPECT_TRUE(fs::exists(dump) && fs::file_size(dump) == 6220854u) << dump;
    return output;
}

// The registered filter found by name, created through its server and played into the recorder.
TEST_F(FilterModule, GraphRunPlaysTheRegisteredFilter)
{
    expectGraphRun(m_module, m_fake.folder() / "last.bmp");
    int status = -1;
    EXPECT_EQ(run(std::string(GRAPHRUN) + " --filter Nothing", &status).find("no video input \"Nothing\""), 10u);
    EXPECT_EQ(status, 1);
}

// The whole road: the filter loads the real bridge beside it, which loads the fake SDK beside itself.
TEST(FilterWithRealBridge, GraphRunStreamsTheBridgesFrames)
{
    const fs::path folder = fs::temp_directory_path() / ("capfilter-real-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::copy_file(HOSTBRIDGE_LIBRARY, folder / "libHostBridge.so");
    fs::copy_file(fs::path(FAKESDK_DIR) / "libhostbridge_fakesdk.so", folder / "libVexcam.so");
    fs::copy_file(CAPTURE_FILTER, folder / "libCaptureFilter.so");
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    // The bridge starts no capture of its own (a host or its options window does), so the samples
    // stay black; what counts is that the bridge was found, created and answered.
    const std::string output = expectGraphRun(folder / "libCaptureFilter.so", folder / "last.bmp");
    EXPECT_EQ(output.find("Camera not found"), std::string::npos) << output;
    EXPECT_TRUE(fs::is_directory(folder / "data/Vexcam"));
    fs::remove_all(folder);
}

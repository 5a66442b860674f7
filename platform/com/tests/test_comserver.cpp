#include "comregistry.h"
#include "comserver.h"
#include "testserver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr CLSID CLSID_Builtin = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};

HRESULT createBuiltin(IUnknown* outer, const IID& iid, void**)
{
    return outer ? CLASS_E_NOAGGREGATION : iid == IID_IUnknown ? E_FAIL : E_NOINTERFACE;
}

class ComServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = fs::temp_directory_path() / ("comsrv-" + std::to_string(::getpid()));
        fs::remove_all(m_home);
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        CoFreeUnusedLibraries();
        fs::remove_all(m_home);
    }
    fs::path m_home;
};

} // namespace

TEST(ComGuid, TextRoundTripAndBadText)
{
    const std::string text = guidToString(CLSID_TestCounter);
    EXPECT_EQ(text, "{5D0C1E2A-7B41-4C9E-910E-3A6F22C45817}");
    GUID back{};
    ASSERT_TRUE(guidFromString(text, &back));
    EXPECT_EQ(back, CLSID_TestCounter);
    for (const char* bad : {"", "{5D0C1E2A-7B41-4C9E-910E-3A6F22C4581}", "5D0C1E2A-7B41-4C9E-910E-3A6F22C45817ab",
             "{5D0C1E2A-7B41-4C9E-910E-3A6F22C45817}x"})
        EXPECT_FALSE(guidFromString(bad, &back)) << bad;
}

TEST_F(ComServer, UnregisteredAndRelativePathsAreNotLoaded)
{
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    comreg::setValue("CLSID\\" + guidToString(CLSID_TestCounter) + "\\InprocServer32", "@", "libcom_testserver.so");
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(comLoadedServerCount(), 0);
}

// The server stays loaded while one of its objects lives and goes with the next sweep after.
TEST_F(ComServer, RegisteredServerCreatesAndUnloadsWhenIdle)
{
    comreg::setValue("CLSID\\" + guidToString(CLSID_TestCounter) + "\\InprocServer32", "@", COM_TEST_SERVER);
    ITestCounter* counter = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter,
                  reinterpret_cast<void**>(&counter)),
        S_OK);
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_EQ(counter->Next(), 2);
    IUnknown* outer = counter;
    void* aggregated = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, outer, CLSCTX_INPROC_SERVER, IID_ITestCounter, &aggregated),
        CLASS_E_NOAGGREGATION);
    CoFreeUnusedLibraries();
    EXPECT_EQ(comLoadedServerCount(), 1);
    counter->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(comLoadedServerCount(), 0);
}

TEST_F(ComServer, BuiltinClassesComeFirst)
{
    comRegisterBuiltinClass(CLSID_Builtin, createBuiltin);
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Builtin, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), E_FAIL);
    EXPECT_EQ(CoCreateInstance(CLSID_Builtin, nullptr, 0x4, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(comLoadedServerCount(), 0);
}

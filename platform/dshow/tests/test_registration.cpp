#include "classfactory.h"
#include "comregistry.h"
#include "filtermapper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr CLSID CLSID_Probe = {0x11223344, 0x5566, 0x7788, {9, 8, 7, 6, 5, 4, 3, 2}};

class Probe : public IUnknown
{
public:
    Probe() { ++dshowModuleUsers(); }
    ~Probe() override { --dshowModuleUsers(); }
};

IUnknown* newProbe(IUnknown*, HRESULT* result)
{
    *result = S_OK;
    return new Probe;
}

const CFactoryTemplate kTemplates[] = {{"Probe", &CLSID_Probe, newProbe, nullptr, nullptr}};

class Registration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = fs::temp_directory_path() / ("dshowreg-" + std::to_string(::getpid()));
        fs::remove_all(m_home);
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_home); }
    fs::path m_home;
};

} // namespace

TEST_F(Registration, MapperRecordsAndRemovesAFilter)
{
    const REGPINTYPES types = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};
    const REGFILTERPINS pin = {"Output", FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &types};
    const REGFILTER2 data = {1, MERIT_DO_NOT_USE, 1, &pin};
    IFilterMapper2* mapper = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                  reinterpret_cast<void**>(&mapper)),
        S_OK);
    const REGFILTER2 wrongVersion = {2, 0, 0, nullptr};
    EXPECT_EQ(mapper->RegisterFilter(CLSID_Probe, "Probe", nullptr, &CLSID_VideoInputDeviceCategory, nullptr, &wrongVersion),
        E_INVALIDARG);
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(mapper->RegisterFilter(CLSID_Probe, "Probe", nullptr, &CLSID_VideoInputDeviceCategory, nullptr, &data),
            S_OK);
    const auto filters = registeredFilters(CLSID_VideoInputDeviceCategory);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].name, "Probe");
    EXPECT_EQ(filters[0].clsid, CLSID_Probe);
    EXPECT_EQ(filters[0].merit, 0x200000u);
    ASSERT_EQ(filters[0].pins.size(), 1u);
    EXPECT_EQ(filters[0].pins[0].name, "Output");
    EXPECT_TRUE(filters[0].pins[0].output);
    EXPECT_EQ(mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, nullptr, CLSID_Probe), S_OK);
    EXPECT_TRUE(registeredFilters(CLSID_VideoInputDeviceCategory).empty());
    mapper->Release();
}

TEST_F(Registration, ServerKeysComeAndGo)
{
    ASSERT_EQ(AMovieSetupRegisterServer(CLSID_Probe, "Probe", "/opt/x/libProbe.so"), S_OK);
    const std::string key = "CLSID\\" + guidToString(CLSID_Probe);
    std::string value;
    EXPECT_TRUE(comreg::getValue(key, "@", &value));
    EXPECT_EQ(value, "Probe");
    EXPECT_EQ(comreg::values(key + "\\InprocServer32"),
        (std::map<std::string, std::string>{{"@", "/opt/x/libProbe.so"}, {"ThreadingModel", "Both"}}));
    ASSERT_EQ(AMovieSetupUnregisterServer(CLSID_Probe), S_OK);
    EXPECT_FALSE(comreg::keyExists(key));
    EXPECT_FALSE(comreg::keyExists(key + "\\InprocServer32"));
}

// The module may unload only while none of its objects or locks is alive.
TEST(ClassFactory, CreatesFromTheTemplateAndCountsUsers)
{
    void* object = nullptr;
    EXPECT_EQ(dshowGetClassObject(kTemplates, 1, GUID_NULL, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(dshowGetClassObject(kTemplates, 1, CLSID_Probe, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
        S_OK);
    EXPECT_EQ(dshowCanUnloadNow(), S_FALSE);
    IUnknown* probe = nullptr;
    EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&probe)), S_OK);
    factory->LockServer(TRUE);
    probe->Release();
    factory->LockServer(FALSE);
    EXPECT_EQ(dshowCanUnloadNow(), S_FALSE); // the factory itself
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(dshowCanUnloadNow(), S_FALSE); // the lock
    dshowModuleUsers()--;                    // what LockServer(FALSE) on a later factory would do
    EXPECT_EQ(dshowCanUnloadNow(), S_OK);
}

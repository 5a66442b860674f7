/*
 * Checks how a camera module is chosen from a path, loaded, bound and released, and how image
 * sources are built on top. CDynaCam is run against small fake modules whose paths are set at
 * build time; its failures are recognised by the exact log lines, which LogLines collects from the
 * debug output. Whether a module is really loaded is asked of the dynamic loader itself. The last
 * tests cover camera images without a module and the kind of source picked for a path.
 */
#include "camimage.h"
#include "kitcamera.h"
#include "kitlog.h"

#include "win32.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Collects debug output for as long as it lives. The sink holds a pointer to this object, so the
// object must not be copied or moved, and the destructor has to detach it.
struct LogLines
{
    LogLines()
    {
        KitSetLogging(true);
        win32SetDebugSink([this](const char* text) { lines.push_back(text); });
    }
    ~LogLines() { win32ResetDebugSink(); }
    bool Has(const std::string& line) const
    {
        // A part of a line is enough for a match, so text around the expected message does not
        // matter.
        for (const std::string& l : lines)
            if (l.find(line) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

int& moduleCounter(const char* name)
{
    // RTLD_NOLOAD finds the module only if it is already loaded, but still adds a reference, which
    // dlclose gives back. The returned counter lies in the module's memory, so it may be read only
    // while a camera keeps the module loaded.
    void* module = dlopen(FAKE_MODULE, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(module, nullptr);
    int* counter = static_cast<int*>(dlsym(module, name));
    dlclose(module);
    return *counter;
}

// An empty module name means that no module belongs to the path.
struct PathCase
{
    const char* path;
    bool network;
    const char* module;
};

class ModuleTable : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(ModuleTable, PicksModuleByMarker)
{
    EXPECT_EQ(KitIsNetworkAddress(GetParam().path), GetParam().network);
    EXPECT_EQ(KitModuleForPath(GetParam().path), GetParam().module);
}

// Dots alone do not make an address: "a.b" and ".a.b.c" are neither network places nor known
// files.
INSTANTIATE_TEST_SUITE_P(Paths, ModuleTable,
                         ::testing::Values(PathCase{"/opt/scope/camera.ini", false, "HostBridge.dll"},
                                           PathCase{"localhost:5000", true, ""},
                                           PathCase{"192.168.0.10", true, ""}, PathCase{"a.b", false, ""},
                                           PathCase{"/tmp", false, ""}, PathCase{"", false, ""},
                                           PathCase{".a.b.c", false, ""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(DynaCam, BindsAllTwelveAndForwardsThenCloses)
{
    CDynaCam camera;
    EXPECT_FALSE(camera.IsLive());
    EXPECT_EQ(camera.GetFrame(0), nullptr);
    ASSERT_TRUE(camera.Create(FAKE_MODULE, nullptr, 0, "cam.ini", 64, 4, 2, 8));
    EXPECT_TRUE(camera.Bound());
    EXPECT_TRUE(camera.Start(true));
    EXPECT_TRUE(camera.IsLive());
    EXPECT_TRUE(camera.SetPicNum(2));
    EXPECT_EQ(camera.GetPicNum(), 2);
    EXPECT_EQ(camera.GetText(21), 42);
    EXPECT_TRUE(camera.ComInfo(nullptr, RECT{0, 0, 0, 0}, 0x4005, 0));
    // Read before Close, since the counter disappears with the module.
    EXPECT_EQ(moduleCounter("g_comCode"), 0x4005);
    camera.Close();
    EXPECT_FALSE(camera.Bound());
    // Once closed, the calls answer with zero or false instead of reaching into the unloaded
    // module.
    EXPECT_EQ(camera.GetPicNum(), 0);
    EXPECT_FALSE(camera.SetPicNum(1));
    // The loader returns null if the library is no longer in the process. A handle that does come
    // back carries a new reference and is closed again below.
    void* still = dlopen(FAKE_MODULE, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << "the module stays loaded after Close";
    if (still)
        dlclose(still);
}

TEST(DynaCam, FailuresLogTheirLineAndLeaveNothingBound)
{
    struct Case
    {
        const char* module;
        const char* path;
        const char* line;
    };
    // Each row fails at a different step: a missing function, a file that cannot be loaded, an
    // empty name that gets past loading and stops at the lookup of Stop, and a module whose own
    // create call refuses the path.
    const Case cases[] = {
        {FAKE_MODULE_NO_SETPICNUM, "x.ini", "Error : CDynaCam::Create GetProcAddress SetPicNum\n"},
        {"/no/such/module.so", "x.ini", "Error : CDynaCam::Create LoadDLL /no/such/module.so x.ini\n"},
        {"NoSuchModule.dll", "x.ini", "Error : CDynaCam::Create LoadDLL NoSuchModule.dll x.ini\n"},
        {"", "x.ini", "Error : CDynaCam::Create GetProcAddress Stop\n"},
        {FAKE_MODULE, "refuse.ini", "Error : CDynaCam::Create m_pFcCreate " FAKE_MODULE " refuse.ini\n"},
    };
    for (const Case& c : cases) {
        // Declared before the camera and therefore destroyed after it, so lines written while the
        // camera goes away are still collected.
        LogLines log;
        CDynaCam camera;
        EXPECT_FALSE(camera.Create(c.module, nullptr, 0, c.path, 64, 4, 1, 8)) << c.line;
        EXPECT_TRUE(log.Has(c.line)) << c.line;
        // Close must be harmless after a failed Create as well.
        camera.Close();
        EXPECT_FALSE(camera.Bound());
        EXPECT_FALSE(camera.Start(true));
        EXPECT_EQ(camera.GetFrame(0), nullptr);
    }
}

// A camera module that another user owns and anyone may write is never loaded; the log says why.
TEST(DynaCam, AModuleOthersCouldHaveWrittenIsRefusedWithTheReason)
{
    // Only root can give a file to another user, so other accounts skip the test.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the module to another user";
    constexpr uid_t kOtherUser = 65534;
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/kitcameraXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string module = std::string(pattern) + "/libforeign.so";
    // A copy is changed, because the other tests need the fake module with its own owner and
    // rights.
    std::filesystem::copy_file(FAKE_MODULE, module);
    ASSERT_EQ(chown(module.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(chmod(module.c_str(), 0666), 0);
    {
        LogLines log;
        CDynaCam camera;
        EXPECT_FALSE(camera.Create(module.c_str(), nullptr, 0, "cam.ini", 64, 4, 1, 8));
        EXPECT_FALSE(camera.Bound());
        // Two lines are expected: the reason for the refusal, then the general load failure that
        // other unloadable modules give too.
        EXPECT_TRUE(log.Has("Error : CDynaCam::Create " + module
                            + " refused: it belongs to user 65534, neither root nor this user\n"));
        EXPECT_TRUE(log.Has("Error : CDynaCam::Create LoadDLL " + module + " cam.ini\n"));
    }
    EXPECT_EQ(dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module was loaded";
    std::filesystem::remove_all(pattern);
}

TEST(DynaCam, CreateCameraRefusesMissingPlacesAndUnknownModules)
{
    // A value other than null, so that the null found below shows that CreateCamera wrote to the
    // pointer. It is not dereferenced.
    CKitCamera* camera = reinterpret_cast<CKitCamera*>(1);
    EXPECT_FALSE(CreateCamera(nullptr, nullptr, 0, "x.ini", 64, 4, 1, 8));
    EXPECT_FALSE(CreateCamera(&camera, nullptr, 0, nullptr, 64, 4, 1, 8));
    EXPECT_FALSE(CreateCamera(&camera, nullptr, 0, "a.b", 64, 4, 1, 8));
    EXPECT_EQ(camera, nullptr);
    // Releasing a null camera must be accepted.
    ReleaseCamera(camera);
}

// A camera image with a module is tested through hostbridge_host --module (the module must lie
// beside the program); here the image without one.
TEST(CamImage, WithoutCameraKeepsItsPicture)
{
    CCamImage image;
    ASSERT_TRUE(image.CreateFor(32, 8, 24, nullptr, 0, 2));
    // No module belongs to "a.b", yet loading succeeds and simply leaves the image without a
    // camera.
    EXPECT_TRUE(image.Load("a.b"));
    EXPECT_EQ(image.Camera(), nullptr);
    EXPECT_EQ(image.GetFrame(INT_MAX, 0), nullptr);
    // Without a camera the reply depends on the command alone: 4 and -5 give 0x0FFFFFFF, -20 gives
    // 1 and 7 gives 0.
    EXPECT_EQ(image.Command(4), 0x0FFFFFFF);
    EXPECT_EQ(image.Command(-5), 0x0FFFFFFF);
    EXPECT_EQ(image.Command(-20), 1);
    EXPECT_EQ(image.Command(7), 0);
    int w = 0, h = 0, bits = 0;
    image.GetSize(&w, &h, &bits);
    // Width, height and bytes per pixel in one number: 32000 + 80 + 3 = 32083, the size given to
    // CreateFor.
    EXPECT_EQ(w * 1000 + h * 10 + bits / 8, 32 * 1000 + 80 + 3);
}

TEST(OpenSource, KindsFollowThePath)
{
    // Only the folder itself exists; the names inside it do not. The sequence is thus recognised
    // by its ending, while the plain name becomes a camera image.
    char folder[] = "/tmp/kitcamXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    struct Case
    {
        std::string path;
        int kind;
    };
    const Case cases[] = {
        // A missing film falls back to an empty camera image.
        {std::string(folder) + "/movie.AVI", KitSourceCamera},
        {folder, KitSourceFolder},
        {std::string(folder) + "/run.seq", KitSourceSequence},
        {"192.168.0.10", KitSourceCamera},
        {std::string(folder) + "/picture", KitSourceCamera},
    };
    const KitSourceArgs args{64, 4, 8, nullptr, 0, 1};
    for (const Case& c : cases) {
        Dib* source = nullptr;
        ASSERT_TRUE(OpenImageSource(&source, c.path.c_str(), args)) << c.path;
        EXPECT_EQ(source->SourceKind(), c.kind) << c.path;
        // Closing also resets the caller's pointer, which the next line checks.
        CloseImageSource(source);
        EXPECT_EQ(source, nullptr);
    }
    EXPECT_FALSE(OpenImageSource(nullptr, "x.ini", args));
    // rmdir removes only an empty folder, which is enough as the test puts no file there.
    rmdir(folder);
}

} // namespace

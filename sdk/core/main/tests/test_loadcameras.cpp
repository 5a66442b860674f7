#include "main/loadcameras.h"

#include "cameras/common/builtincameraclasses.h"
#include "common/base/errorcodes.h"
#include "core/main/tests/modulefolder.h"
#include "openmpruntime.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isLoaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

int32_t builtInClassCount()
{
    int32_t count = 0;
    for (int slot = 0; slot < kBuiltInCameraLibraryCount; ++slot)
        count += builtInCameraClassTable(slot)->getNumCameraClasses();
    return count;
}

TEST(LoadCameras, OnlyTrustedCurrentModulesLoad)
{
    ModuleFolder folder;
    const std::string fakecam = folder.add(FAKECAM_MODULE_PATH, "fakecam.so");
    const std::string writable = folder.add(FAKECAM_MODULE_PATH, "writable.so", 0775);
    const std::string wrongVersion = folder.add(WRONG_VERSION_MODULE_PATH, "wrongversion.so");
    const std::string noCallback = folder.add(NO_CALLBACK_MODULE_PATH, "nocallback.so");
    const std::string failingInit = folder.add(FAILING_INIT_MODULE_PATH, "failinginit.so");
    ASSERT_EQ(::mkdir(folder.path("dir.so").c_str(), 0755), 0);

    testing::internal::CaptureStderr();
    LoadCameras loader;
    EXPECT_EQ(loader.loadAll(), E_OK);
    const std::string console = testing::internal::GetCapturedStderr();

    const std::string versionLine = "invalid version: is: 12345678h, expected: D6932EE3h\n";
    const std::size_t at = console.find(versionLine);
    ASSERT_NE(at, std::string::npos) << console;
    EXPECT_EQ(console.find(versionLine, at + 1), std::string::npos);
    EXPECT_EQ(console.find("file: dir.so"), std::string::npos);
    EXPECT_EQ(console.find("file: writable.so"), std::string::npos);
    // A library that started but then failed is shut down before it is unloaded; one whose start
    // failed is not.
    EXPECT_NE(console.find("faulty module 2: library exit\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("faulty module 3: library exit"), std::string::npos) << console;
    EXPECT_EQ(console.find("faulty module 1: library exit"), std::string::npos) << console;

    // Built-in classes first, then the fake's two.
    const auto& classes = loader.classes();
    const int32_t builtIn = builtInClassCount();
    ASSERT_EQ(static_cast<int32_t>(classes.size()), builtIn + 2);
    EXPECT_EQ(classes[builtIn]->classIndex, 0);
    EXPECT_EQ(classes[builtIn + 1]->classIndex, 1);
    EXPECT_STREQ(classes[builtIn]->getCameraClassName(0), "FakeCam");
    ASSERT_EQ(loader.libraries().size(), static_cast<std::size_t>(kBuiltInCameraLibraryCount) + 1);
    EXPECT_STREQ(loader.libraries().back().path, fakecam.c_str());

    EXPECT_TRUE(isLoaded(fakecam));
    for (const std::string& path : {writable, wrongVersion, noCallback, failingInit})
        EXPECT_FALSE(isLoaded(path)) << path;

    loader.exitLibraries();
    loader.unloadLibraries();
    EXPECT_FALSE(isLoaded(fakecam));
    EXPECT_TRUE(loader.classes().empty());
}

// A module that someone else could have changed is refused with the reason on the console:
// a root-owned one in a folder everyone may write to, and one of another user.
TEST(LoadCameras, ModulesOthersCouldHaveWrittenAreRefusedWithTheReason)
{
    struct Case
    {
        mode_t folderMode;
        uid_t owner;
        std::string reason;
    };
    const Case cases[] = {
        {0777, 0, "the folder {} can be written by others (mode 0777) and is not sticky"},
        {0755, 65534, "it belongs to user 65534, neither root nor this user"},
    };
    for (const Case& c : cases) {
        if (c.owner != 0 && ::geteuid() != 0) {
            std::printf("skipped: needs root to give the module to another user\n");
            continue;
        }
        ModuleFolder folder;
        const std::string fakecam = folder.add(FAKECAM_MODULE_PATH, "fakecam.so");
        ASSERT_EQ(::chown(fakecam.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(folder.folder().c_str(), c.folderMode), 0);

        testing::internal::CaptureStderr();
        LoadCameras loader;
        EXPECT_EQ(loader.loadAll(), E_OK);
        const std::string console = testing::internal::GetCapturedStderr();
        std::string reason = c.reason;
        if (const std::size_t at = reason.find("{}"); at != std::string::npos)
            reason.replace(at, 2, folder.folder().string());
        EXPECT_NE(console.find(fakecam + " refused: " + reason + "\n"), std::string::npos) << console;
        EXPECT_EQ(static_cast<int32_t>(loader.classes().size()), builtInClassCount());
        EXPECT_FALSE(isLoaded(fakecam));
    }
}

TEST(LoadCameras, WorkingDirectoryIsNeverUsed)
{
    TempDir work;
    const std::filesystem::path cameras = work.path() / "cameras";
    std::filesystem::create_directory(cameras);
    std::filesystem::copy_file(FAKECAM_MODULE_PATH, cameras / "fakecam.so");
    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(::chdir(work.path().c_str()), 0);
    ModuleFolder empty; // the only folder modules may come from

    LoadCameras loader;
    EXPECT_EQ(loader.loadAll(), E_OK);
    char after[4096];
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_EQ(::chdir(before), 0);
    EXPECT_STREQ(after, work.path().c_str());
    EXPECT_EQ(static_cast<int32_t>(loader.classes().size()), builtInClassCount());
    EXPECT_FALSE(isLoaded((cameras / "fakecam.so").string()));
}

TEST(LoadCameras, RelativeFolderVariableIsIgnored)
{
    ::setenv("VEXCAM_CAMERAS_DIR", "relative/cameras", 1);
    testing::internal::CaptureStderr();
    std::string folder;
    EXPECT_EQ(LoadCameras::findCamerasFolder(folder), E_OK);
    const std::string console = testing::internal::GetCapturedStderr();
    ::unsetenv("VEXCAM_CAMERAS_DIR");
    EXPECT_NE(console.find("not an absolute path"), std::string::npos);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.substr(folder.size() - 8), "/cameras");
}

int32_t noClass(int32_t)
{
    return 0;
}

int32_t oneClass()
{
    return 1;
}

const char* className(int32_t)
{
    return "Table";
}

int32_t initCount = 0;

int32_t countInit(VexcamLogger*)
{
    ++initCount;
    return 0;
}

TEST(LoadCameras, BuiltInTableWithNullClassFunction)
{
    const CameraClassTable table = {nullptr, countInit, nullptr, oneClass, className, nullptr, nullptr, nullptr};
    LoadCameras loader;
    EXPECT_EQ(loader.addBuiltInLibrary(&table), E_LOAD_CAMERAS_STATIC_LIB_FUNC_NULL);
    EXPECT_EQ(initCount, 1);
    EXPECT_TRUE(loader.libraries().empty());
    EXPECT_TRUE(loader.classes().empty());
    (void)noClass;
}

} // namespace

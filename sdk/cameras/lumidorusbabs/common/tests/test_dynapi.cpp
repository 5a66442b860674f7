// Binding of the outside USB 2.0 modules. The slots are process-wide, so every test binds once
// and runs in its own process (ctest runs each test alone).
#include "dynapi.h"
#include "optiluxfunctionnames.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/vexcamlogger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct BindCase
{
    const char* name;
    std::string apiFolder;     // where the camera module comes from ("" for none)
    std::string updateFolder;  // where the update module comes from ("" for none)
    int32_t result;
    int32_t apiSlotsBound;     // slots 0 .. n-1 bound, the rest stubs
    int32_t updateSlotsBound;
    int32_t errorLines;
};

void copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    out.close();
    chmod(to.c_str(), 0755);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kLib = OPTILUX_LIB_DIR;
const std::string kVariants = OPTILUX_VARIANTS_DIR;

class Binding : public testing::TestWithParam<BindCase> {};

TEST_P(Binding, BindsInSlotOrderUpToTheFirstMissingName)
{
    const BindCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    if (!c.apiFolder.empty())
        copyFile(c.apiFolder + "/libOptilux_API64.so", folder + "/libOptilux_API64.so");
    if (!c.updateFolder.empty())
        copyFile(c.updateFolder + "/libOptilux_UPD64.so", folder + "/libOptilux_UPD64.so");

    const std::string log = folder + "/errors.log";
    VexcamLogger logger;
    logger.open(VexcamLogger::ErrorChannel, log.c_str());
    setCameraClassErrorLogger(&logger);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    EXPECT_EQ(optiluxGetImage(nullptr, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(bindOptiluxModules(folder.c_str()), c.result);
    setCameraClassErrorLogger(nullptr);
    logger.closeAll();

    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
    for (int32_t i = 0; i < kOptiluxApiFunctionCount; ++i)
        EXPECT_EQ(isOptiluxApiSlotBound(i), i < c.apiSlotsBound) << "camera slot " << i;
    for (int32_t i = 0; i < kOptiluxUpdateFunctionCount; ++i)
        EXPECT_EQ(isOptiluxUpdateSlotBound(i), i < c.updateSlotsBound) << "update slot " << i;
    // The stand-in's image function answers 0 as the stub does.
    EXPECT_EQ(optiluxGetImage(nullptr, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(optiluxGetCameraListEx(nullptr, 0), 0);
    const std::string text = readFile(log);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.errorLines) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Modules, Binding,
    testing::Values(
        BindCase{"EmptyFolder", "", "", 0, 0, 0, 0},
        BindCase{"Complete", kLib, kLib, 0, 56, 5, 0},
        BindCase{"WithoutHeartBeat", kVariants + "/optilux_api_noheartbeat", kLib, -1, 55, 0, 1},
        BindCase{"WithoutSelectLut", kVariants + "/optilux_api_noselectlut", kLib, -1, 49, 0, 2},
        BindCase{"UpdateWithoutFree", kLib, kVariants + "/optilux_upd_nofree", -1, 56, 4, 0},
        BindCase{"OnlyUpdateModule", "", kLib, 0, 0, 5, 0}),
    [](const testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

enum class Untrusted { RelativeFolder, GroupWritable, FolderWritableByAll, Directory };

class UntrustedModule : public testing::TestWithParam<Untrusted> {};

// Nothing is loaded from a relative folder, a file or folder others may have written, or a
// non-file, nor from the working directory or the loader's search path.
TEST_P(UntrustedModule, IsNeverLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string module = folder + "/libOptilux_API64.so";
    std::string bindFrom = folder;
    switch (GetParam()) {
    case Untrusted::RelativeFolder:
        copyFile(kLib + "/libOptilux_API64.so", module);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        bindFrom = ".";
        break;
    case Untrusted::GroupWritable:
        copyFile(kLib + "/libOptilux_API64.so", module);
        chmod(module.c_str(), 0775);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        break;
    case Untrusted::FolderWritableByAll:
        copyFile(kLib + "/libOptilux_API64.so", module);
        chmod(folder.c_str(), 0777);
        break;
    case Untrusted::Directory:
        ASSERT_EQ(mkdir(module.c_str(), 0755), 0);
        break;
    }
    setenv("LD_LIBRARY_PATH", folder.c_str(), 1);
    EXPECT_EQ(bindOptiluxModules(bindFrom.c_str()), 0);
    for (int32_t i = 0; i < kOptiluxApiFunctionCount; ++i)
        EXPECT_FALSE(isOptiluxApiSlotBound(i)) << i;
    EXPECT_EQ(dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(dlopen("libOptilux_API64.so", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modules, UntrustedModule,
                         testing::Values(Untrusted::RelativeFolder, Untrusted::GroupWritable,
                                         Untrusted::FolderWritableByAll, Untrusted::Directory),
                         [](const testing::TestParamInfo<Untrusted>& info) {
                             switch (info.param) {
                             case Untrusted::RelativeFolder: return "RelativeFolder";
                             case Untrusted::GroupWritable: return "GroupWritable";
                             case Untrusted::FolderWritableByAll: return "FolderWritableByAll";
                             default: return "DirectoryInItsPlace";
                             }
                         });

} // namespace

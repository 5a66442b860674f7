#include "kitsystem.h"

#include "smallfilesystem.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class KitFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("kitsystem-" + std::to_string(getpid()));
        fs::create_directories(dir / "config");
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        win32ClearDialogs();
    }
    void TearDown() override
    {
        win32ClearDialogs();
        fs::remove_all(dir);
    }
    void touch(const std::string& name, const std::string& text = "x") { std::ofstream(dir / name) << text; }
    std::string setting(const char* key)
    {
        char value[512];
        GetPrivateProfileStringA("Settings", key, "<none>", value, sizeof value, KitProfileFile().c_str());
        return value;
    }
    fs::path dir;
};

} // namespace

TEST_F(KitFolder, NthImageFileSkipsOtherFiles)
{
    touch("notes.txt");
    touch("B.JPG");
    std::string name;
    EXPECT_EQ(KitGetImageFile(dir, name, 0), 0);
    EXPECT_EQ(name, "B.JPG");
    EXPECT_EQ(KitGetImageFile(dir, name, 1), -1);
    EXPECT_EQ(KitGetImageFile((dir / "notes.txt").string(), name, 0), -1);
    touch("c.gif");
    std::list<std::string> list{"kept"};
    EXPECT_EQ(KitGetImageFiles(dir, list), 3);
}

TEST_F(KitFolder, FolderDialogKeepsTheChoiceInTheProfile)
{
    EXPECT_EQ(KitFolderDialog("Pick"), "");
    EXPECT_EQ(setting("ExPath"), "<none>");
    win32QueueDialogAnswer("/data/cams");
    EXPECT_EQ(KitFolderDialog("Pick again"), "/data/cams");
    EXPECT_EQ(setting("ExPath"), "/data/cams");
    EXPECT_EQ(KitFolderDialog("Cancelled later"), "/data/cams");
    const auto calls = win32DialogCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].title, "Pick again");
    EXPECT_EQ(calls[1].flags, 0x3Du);
}

TEST_F(KitFolder, FileDialogReturnsThePathAndStoresItsFolder)
{
    std::string folder = "/start";
    EXPECT_EQ(KitFileDialog("LoadImage", "bmp", folder, "*.bmp", "", true, nullptr), "");
    EXPECT_EQ(folder, "/start");
    win32QueueDialogAnswer("/images/run/shot.bmp");
    EXPECT_EQ(KitFileDialog("LoadImage", "bmp", folder, "*.bmp", "", false, nullptr), "/images/run/shot.bmp");
    EXPECT_EQ(folder, "shot");
    EXPECT_EQ(setting("LoadImage"), "/images/run/");
    const auto calls = win32DialogCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "open");
    EXPECT_EQ(calls[1].kind, "save");
    EXPECT_EQ(calls[1].folder, "/start");
}

// A really full disk, at every free space from a page to a megabyte: a write cut short keeps the
// previous file and leaves no partial one; a write reported whole is whole.
TEST_F(KitFolder, ShortWriteKeepsThePreviousFile)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const fs::path folder = disk.folder("kit");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder / "shading.dat";
    constexpr size_t kLargeBytes = 512 * 1024;
    const std::string large(kLargeBytes, 'n');
    const auto contents = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        std::ofstream(path, std::ios::trunc) << "previous";
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        if (KitWriteFile(path, large.data(), uint32_t(large.size())) != 0)
            EXPECT_EQ(contents(), large) << "reported written, but not whole";
        else
            EXPECT_EQ(contents(), "previous");
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            files += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 1u);
    }
}

TEST_F(KitFolder, FilesRoundTripAndStampsNoticeChanges)
{
    const std::string path = dir / "data.bin";
    EXPECT_EQ(KitWriteFile(path, "abcdef", 6), 6u);
    EXPECT_EQ(KitWriteFile(path, "xy", 2), 2u); // cut behind the new end
    uint32_t size = 0;
    char* data = KitReadFile(path, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 2u);
    EXPECT_STREQ(data, "xy");
    delete[] data;
    EXPECT_EQ(KitReadFile(dir / "missing", &size), nullptr);
    EXPECT_EQ(KitWriteFile(path, "", 0), 0u);
    EXPECT_EQ(KitFileSize(path), 2u);

    KitFileStamp stamp;
    EXPECT_FALSE(KitFileChanged(stamp, path));
    EXPECT_TRUE(KitFileChanged(stamp, path));
    EXPECT_FALSE(KitFileChanged(stamp, path));
}

TEST(KitSystem, SortsByNumberOrText)
{
    std::list<std::string> numbers{"10", "9b", "100", "9a"};
    KitSortStrings(numbers, 0);
    EXPECT_EQ(numbers, (std::list<std::string>{"9b", "9a", "10", "100"}));
    std::list<std::string> texts{"beta", "Alpha", "al", "ALPHA"};
    KitSortStrings(texts, 1);
    EXPECT_EQ(texts, (std::list<std::string>{"al", "Alpha", "ALPHA", "beta"}));
}

TEST(KitSystem, SplitsAndResolvesPaths)
{
    std::string drive = "x", directory, name, extension;
    KitSplitPath("/a/b/file.tar.gz", drive, directory, name, extension);
    EXPECT_EQ(drive, "");
    EXPECT_EQ(directory, "/a/b/");
    EXPECT_EQ(name, "file.tar");
    EXPECT_EQ(extension, ".gz");
    EXPECT_EQ(KitFileName("/a/b/c.ini"), "c.ini");
    std::string base = "/a/b/c.ini";
    EXPECT_TRUE(KitBaseName(base));
    EXPECT_EQ(base, "c");
    EXPECT_EQ(KitFolderOf("/a/b/c.ini"), "/a/b");
    EXPECT_EQ(KitResolveBesideProgram("/nowhere/cam.ini", "Settings"), KitProgramFolder() + "/Settings/cam.ini");
    std::string missing = "/nowhere/cam.ini";
    EXPECT_EQ(KitFindFile(missing, "Settings"), 0u);
    EXPECT_EQ(missing, KitProgramFolder() + "/Settings/cam.ini");
    EXPECT_NE(KitProgramFolder().find("tests"), std::string::npos);
    EXPECT_GE(KitProcessorCount(), 1u);
    EXPECT_EQ(KitDriveList().rfind("C: - DRIVE_FIXED (HD) FS(", 0), 0u);
    EXPECT_FALSE(KitRunProgram(""));
    EXPECT_TRUE(KitRunProgram("/no/such/program --flag"));
}

// Saves killed before their commit, and names as long as a folder takes: a killed save keeps the
// previous file whole and, once the folder is next saved to, leaves no temporary; a name of up to
// NAME_MAX bytes saves and reads back. Both where the temporary has no name until the commit and
// on file systems without unnamed files (a FUSE folder, as network and removable drives often
// are, and a real exFAT, as on an SD card), where it is named while it is written.
#include "savefile.h"
#include "filecontents.h"
#include "smallfilesystem.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKills = 10;
constexpr std::size_t kChunkBytes = 1 << 20;

// A save in a child process, killed with SIGKILL after it wrote `chunks` chunks: the child waits
// after each chunk until it is told to go on, so the kill falls while its temporary is open.
bool killMidSave(const std::string& target, int chunks)
{
    int progress[2], go[2];
    if (::pipe(progress) != 0)
        return false;
    if (::pipe(go) != 0) {
        ::close(progress[0]);
        ::close(progress[1]);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(progress[0]);
        ::close(go[1]);
        const std::string chunk(kChunkBytes, 'c');
        SaveFile file(target);
        if (!file.open())
            ::_exit(1);
        char token = 0;
        for (;;) {
            if (!file.write(chunk.data(), chunk.size()) || ::write(progress[1], "w", 1) != 1
                || ::read(go[0], &token, 1) != 1)
                ::_exit(1);
        }
    }
    ::close(progress[1]);
    ::close(go[0]);
    bool written = child > 0;
    for (int i = 0; written && i < chunks; ++i) {
        char token = 0;
        written = ::read(progress[0], &token, 1) == 1 && (i + 1 == chunks || ::write(go[1], "g", 1) == 1);
    }
    int status = 0;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(progress[0]);
    ::close(go[1]);
    return written && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class SaveFileLeftovers : public ::testing::TestWithParam<Where>
{
protected:
    void SetUp() override
    {
        if (m_folder.path().empty())
            GTEST_SKIP() << m_folder.whyNot();
    }
    std::string path(const std::string& name) const { return m_folder.path() + "/" + name; }

    TestFolder m_folder{GetParam()};
};

TEST_P(SaveFileLeftovers, KilledSavesLeaveNothingOnceTheFolderIsSavedToAgain)
{
    const std::string target = path("picture.tif");
    ASSERT_TRUE(SaveFile::writeWhole(target, "previous", 8));
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + " MiB");
        ASSERT_TRUE(killMidSave(target, kill));
        EXPECT_EQ(contents(target), "previous");
    }
    ASSERT_TRUE(SaveFile::writeWhole(path("notes.txt"), "notes", 5));
    EXPECT_EQ(sortedEntries(m_folder.path()), (std::vector<std::string>{"notes.txt", "picture.tif"}));
}

TEST_P(SaveFileLeftovers, AnotherSavesTemporaryAndTheUsersHiddenFilesStay)
{
    // A sync tool's temporary has the form ours once had; it is not ours to remove.
    const std::vector<std::string> hidden = {".notes", ".picture.tif.a1B2c3", ".picture.tif.a1B2c3.part"};
    for (const std::string& name : hidden)
        ASSERT_TRUE(SaveFile::writeWhole(path(name), "kept", 4));
    SaveFile writing(path("first.tif"));
    ASSERT_TRUE(writing.open());
    ASSERT_TRUE(writing.write("first", 5));
    ASSERT_TRUE(SaveFile::writeWhole(path("second.tif"), "second", 6));
    ASSERT_TRUE(writing.commit()) << writing.errorString();
    EXPECT_EQ(contents(path("first.tif")), "first");
    std::vector<std::string> expected = hidden;
    expected.insert(expected.end(), {"first.tif", "second.tif"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedEntries(m_folder.path()), expected);
    for (const std::string& name : hidden)
        EXPECT_EQ(contents(path(name)), "kept") << name;
}

TEST_P(SaveFileLeftovers, ANameAsLongAsTheFolderTakesSavesAndReadsBack)
{
    const long nameMax = ::pathconf(m_folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 250);
    std::string accented;
    while (accented.size() + 2 <= std::size_t(nameMax))
        accented += "\xC3\xA9"; // e acute, two bytes
    const std::vector<std::string> names = {std::string(248, 'n'), std::string(250, 'n'),
                                            std::string(std::size_t(nameMax), 'n'),
                                            accented + std::string(std::size_t(nameMax) - accented.size(), 'x')};
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        std::string reason;
        EXPECT_TRUE(SaveFile::writeWhole(path(name), "first", 5, &reason)) << reason;
        EXPECT_TRUE(SaveFile::writeWhole(path(name), "second", 6, &reason)) << reason;
        EXPECT_EQ(contents(path(name)), "second");
        EXPECT_EQ(sortedEntries(m_folder.path()), std::vector<std::string>{name});
        ::unlink(path(name).c_str());
    }
}

std::string folderName(const ::testing::TestParamInfo<Where>& info)
{
    return info.param == Where::LocalDisk ? "UnnamedTemporary" : whereName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveFileLeftovers,
                         ::testing::Values(Where::LocalDisk, Where::FuseFolder, Where::ExFat), folderName);

} // namespace

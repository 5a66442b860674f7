// The program's proof that a file is its own, and naming a file without replacing another, on each
// file system it writes to: where renameat2's RENAME_NOREPLACE works (the local disk, tmpfs) and on
// a real exFAT through exfat-fuse, which refuses it and has no links either, so the last fallback
// (a check and a rename under the program's locks) is the one that names there.
#include "ownfiles.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace savefile_ownfiles {

constexpr char kKind[] = "savefile";
constexpr uid_t kOtherUser = 65534;
constexpr int kRivals = 8;

bool make(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

class OwnFiles : public ::testing::TestWithParam<Where>
{
protected:
    void SetUp() override
    {
        if (m_folder.path().empty())
            GTEST_SKIP() << m_folder.whyNot();
        m_dir = ::open(m_folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(m_dir, 0);
    }
    void TearDown() override
    {
        if (m_dir >= 0)
            ::close(m_dir);
    }
    std::string path(const std::string& name) const { return m_folder.path() + "/" + name; }
    bool keepsMarks() const { return GetParam() != Where::ExFat; }

    TestFolder m_folder{GetParam()};
    int m_dir = -1;
};

TEST_P(OwnFiles, ANameThatIsFreeIsTakenAndOneThatIsTakenNeverReplaced)
{
    ASSERT_TRUE(make(path("working"), "recorded"));
    ASSERT_TRUE(make(path("taken.mp4"), "the user's"));
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
    EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "working", m_dir, "taken.mp4"), EEXIST);
    EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "working", m_dir, "folder"), EEXIST);
    if (GetParam() == Where::ExFat) { // no case in its names
        EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "working", m_dir, "TAKEN.MP4"), EEXIST);
    }
    if (::symlink("nowhere", path("link.mp4").c_str()) == 0) {
        EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "working", m_dir, "link.mp4"), EEXIST);
    }
    EXPECT_EQ(contents(path("taken.mp4")), "the user's");
    EXPECT_EQ(contents(path("working")), "recorded");

    EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "missing", m_dir, "free.mp4"), ENOENT);
    EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "working", m_dir, "free.mp4"), 0);
    EXPECT_EQ(contents(path("free.mp4")), "recorded");
    EXPECT_NE(::access(path("working").c_str(), F_OK), 0) << "named twice";

    // From one folder into another, relative to each.
    const int folder = ::open(path("folder").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_EQ(ownfiles::renameNoReplace(m_dir, "free.mp4", folder, "moved.mp4"), 0);
    EXPECT_EQ(contents(path("folder/moved.mp4")), "recorded");
    ::close(folder);
}

// Processes that end their recordings in the same moment under one name: one takes it, every other
// hears that it is taken, and no file is lost.
TEST_P(OwnFiles, RivalsForOneNameLeaveOneWinnerAndLoseNothing)
{
    for (int rival = 0; rival < kRivals; ++rival)
        ASSERT_TRUE(make(path("working" + std::to_string(rival)), std::to_string(rival)));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int rival = 0; rival < kRivals; ++rival) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char token;
            const bool started = ::read(start[0], &token, 1) == 0;
            const int result = ownfiles::renameNoReplace(m_dir, ("working" + std::to_string(rival)).c_str(), m_dir,
                                                         "Video.mp4");
            ::_exit(!started ? 3 : result == 0 ? 0 : result == EEXIST ? 1 : 2);
        }
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]); // every child starts at once
    int winners = 0, losers = 0;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        winners += WEXITSTATUS(status) == 0;
        losers += WEXITSTATUS(status) == 1;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(losers, kRivals - 1);
    const std::string won = contents(path("Video.mp4"));
    ASSERT_FALSE(won.empty());
    for (int rival = 0; rival < kRivals; ++rival) {
        const std::string name = "working" + std::to_string(rival);
        EXPECT_EQ(::access(path(name).c_str(), F_OK) == 0, won != std::to_string(rival)) << name;
    }
}

TEST_P(OwnFiles, OnlyTheKindThatMarkedAFileFindsItsMark)
{
    const int marked = ::open(path("marked").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const int plain = ::open(path("plain").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const int other = ::open(path("other").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(marked, 0);
    ASSERT_GE(plain, 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(ownfiles::mark(marked, kKind), keepsMarks());
    if (keepsMarks()) {
        EXPECT_EQ(ownfiles::markOf(marked, kKind), ownfiles::Mark::Ours);
        EXPECT_EQ(ownfiles::markOf(marked, "recording"), ownfiles::Mark::NotOurs);
        EXPECT_EQ(ownfiles::markOf(marked, "save"), ownfiles::Mark::NotOurs);
        EXPECT_EQ(ownfiles::markOf(marked, "savefiles"), ownfiles::Mark::NotOurs);
        EXPECT_EQ(ownfiles::markOf(plain, kKind), ownfiles::Mark::NotOurs);
        // Another program's value under the same name, longer than any of ours.
        const std::string foreign(200, 's');
        ASSERT_EQ(::fsetxattr(other, "user.kestrix.made", foreign.data(), foreign.size(), 0), 0);
        EXPECT_EQ(ownfiles::markOf(other, kKind), ownfiles::Mark::NotOurs);
        ownfiles::unmark(marked);
        EXPECT_EQ(ownfiles::markOf(marked, kKind), ownfiles::Mark::NotOurs);
    } else {
        EXPECT_EQ(ownfiles::markOf(marked, kKind), ownfiles::Mark::NoMarks);
        EXPECT_EQ(ownfiles::markOf(plain, kKind), ownfiles::Mark::NoMarks);
    }
    for (int fd : {marked, plain, other})
        ::close(fd);
}

TEST_P(OwnFiles, AFileOfAnotherUserIsNotOwnedAsRootToo)
{
    ASSERT_TRUE(make(path("mine"), "mine"));
    struct stat info {};
    ASSERT_EQ(::stat(path("mine").c_str(), &info), 0);
    EXPECT_TRUE(ownfiles::ownedBySelf(info));
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user needs root to make";
    ASSERT_TRUE(make(path("theirs"), "theirs"));
    if (::chown(path("theirs").c_str(), kOtherUser, kOtherUser) != 0) {
        EXPECT_EQ(GetParam(), Where::ExFat) << "only exFAT keeps no owners";
        return;
    }
    ASSERT_EQ(::stat(path("theirs").c_str(), &info), 0);
    EXPECT_FALSE(ownfiles::ownedBySelf(info));
}

// What the fallbacks are for: were exfat-fuse to take RENAME_NOREPLACE, links or marks one day,
// the tests above would no longer reach them there.
TEST(OwnFilesOnExFat, TheMountRefusesNoReplaceLinksAndMarks)
{
    TestFolder folder(Where::ExFat);
    if (folder.path().empty())
        GTEST_SKIP() << folder.whyNot();
    const std::string from = folder.path() + "/from", to = folder.path() + "/to";
    ASSERT_TRUE(make(from, "x"));
    EXPECT_NE(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE), 0);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_NE(::link(from.c_str(), to.c_str()), 0);
    EXPECT_EQ(errno, EPERM);
    EXPECT_NE(::setxattr(from.c_str(), "user.kestrix.made", "x", 1, 0), 0);
    EXPECT_EQ(errno, EOPNOTSUPP);
}

std::string paramName(const ::testing::TestParamInfo<Where>& info)
{
    return whereName(info.param);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, OwnFiles, ::testing::Values(Where::LocalDisk, Where::Tmpfs, Where::ExFat),
                         paramName);

} // namespace savefile_ownfiles

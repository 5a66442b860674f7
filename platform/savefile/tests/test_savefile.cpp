// The save file on a really full disk and around it: the first failure, wherever it falls (a write,
// the flush of the buffer behind a seek), is kept and reported with the system's reason, nothing
// after it is taken, and the previous file stays byte for byte.
#include "savefile.h"
#include "filecontents.h"
#include "smallfilesystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A body of 100 KiB goes out in 25 of these pieces and one of 1536 KiB in 384.
constexpr std::size_t kPieceBytes = 4096;
// Bytes 4 to 7 of the eight-byte header, which the late "DIR!" overwrites in place.
constexpr std::size_t kOffsetField = 4;
const std::size_t kContentKiB[] = {100, 1536};

// The seed is fixed, so each run gets the same bytes and a failure can be repeated. The unsigned
// state wraps by definition, and its top byte is taken because the low bits of such a generator
// repeat after a few steps. The first byte comes from 7 * 1664525 + 1013904223 = 1025555898, which
// shifted by 24 gives 61, '='.
std::string noise(std::size_t bytes)
{
    std::string text(bytes, '\0');
    unsigned state = 7;
    for (char& c : text) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    return text;
}

// Written as a TIFF writer writes: a header, the body in pieces, then back to the header for the
// offset of the directory behind the body, and on to the end for the directory itself.
bool writeLikeATiff(SaveFile& file, const std::string& body)
{
    // Each later call stands before its `&& written`, so it is made even after a failure: the file
    // must refuse it by itself, and one refusal anywhere makes the result false.
    const std::string header(8, 'H');
    bool written = file.write(header.data(), header.size());
    for (std::size_t at = 0; at < body.size(); at += kPieceBytes)
        written = file.write(body.data() + at, std::min(kPieceBytes, body.size() - at)) && written;
    // Taken before seeking back, as it is the only record of where the body ends: 8 + 102400 =
    // 102408 for a body of 100 KiB.
    const std::int64_t directory = file.pos();
    written = file.seek(kOffsetField) && written;
    written = file.write("DIR!", 4) && written;
    written = file.seek(directory) && written;
    return file.write("directory", 9) && written;
}

// The bytes `writeLikeATiff` must leave behind, built without any seek. The replacement has the
// length of what it replaces, so nothing behind it moves.
std::string likeATiff(const std::string& body)
{
    std::string expected = std::string(8, 'H') + body + "directory";
    expected.replace(kOffsetField, 4, "DIR!");
    return expected;
}

class SaveFileOnAFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_disk.mounted())
            GTEST_SKIP() << m_disk.whyNot();
        m_folder = m_disk.folder("files");
        ASSERT_FALSE(m_folder.empty());
        m_target = m_folder + "/table.bin";
        // Saved while there is still room: the tests take the free space away only afterwards, and
        // then look for these eight bytes.
        ASSERT_TRUE(SaveFile::writeWhole(m_target, "previous", 8));
    }

    SmallFileSystem m_disk;
    std::string m_folder;
    std::string m_target;
};

class SaveFileSweep : public SaveFileOnAFullDisk,
                      public ::testing::WithParamInterface<std::tuple<std::size_t, long long>>
{
};

// Whether a pair of sizes fits is not predicted, since the file system's own needs count too.
// Either outcome passes if it is complete: the whole new content, or the old content with the
// reason.
TEST_P(SaveFileSweep, ReportsTheReasonAndKeepsThePreviousFileOrSavesItWhole)
{
    const std::string body = noise(std::get<0>(GetParam()) * 1024);
    ASSERT_TRUE(m_disk.leaveFree(std::get<1>(GetParam())));
    SaveFile file(m_target);
    ASSERT_TRUE(file.open());
    const bool written = writeLikeATiff(file, body);
    const bool committed = file.commit();
    if (committed) {
        // A commit that succeeds after a refused write would put a file with a hole or a missing
        // end in place of the good one.
        EXPECT_TRUE(written);
        EXPECT_EQ(contents(m_target), likeATiff(body));
    } else {
        EXPECT_EQ(file.errorString(), std::strerror(ENOSPC));
        EXPECT_EQ(contents(m_target), "previous");
    }
    // Looked at while `file` still exists, so the temporary must be gone when `commit` returns,
    // not just after the destructor.
    EXPECT_EQ(SmallFileSystem::entriesOf(m_folder), std::vector<std::string>{"table.bin"});
}

// 100 and 65536 give "100KiBInto64KiBFree". The test framework needs unique names, so two swept
// sizes within the same KiB would clash.
std::string sweepName(const ::testing::TestParamInfo<SaveFileSweep::ParamType>& info)
{
    return std::to_string(std::get<0>(info.param)) + "KiBInto" + std::to_string(std::get<1>(info.param) / 1024) + "KiBFree";
}

INSTANTIATE_TEST_SUITE_P(ContentAndFreeSpace, SaveFileSweep,
                         ::testing::Combine(::testing::ValuesIn(kContentKiB), ::testing::ValuesIn(SmallFileSystem::kSweptFreeBytes)),
                         sweepName);

TEST_F(SaveFileOnAFullDisk, AFailureInTheFlushBehindASeekIsNeverCleared)
{
    // 16 KiB cannot hold the 256 KiB body, so here, unlike in the sweep, failure is certain.
    ASSERT_TRUE(m_disk.leaveFree(16 * 1024));
    SaveFile file(m_target);
    ASSERT_TRUE(file.open());
    const std::string body = noise(256 * 1024);
    EXPECT_FALSE(writeLikeATiff(file, body));
    // Room again: what follows the failure is refused all the same.
    ASSERT_TRUE(m_disk.leaveFree(4 << 20));
    EXPECT_FALSE(file.seek(0));
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
    // Still the first reason, though the later calls were refused with 4 MiB free.
    EXPECT_EQ(file.errorString(), std::strerror(ENOSPC));
    EXPECT_EQ(contents(m_target), "previous");
    EXPECT_EQ(SmallFileSystem::entriesOf(m_folder), std::vector<std::string>{"table.bin"});
}

class SaveFileAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because `mkdtemp` writes the chosen letters
        // into it.
        char pattern[] = "/tmp/savefile-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_folder = pattern;
    }
    void TearDown() override
    {
        // `rmdir` takes only an empty folder. `unlink` removes a symbolic link itself, not the
        // file it points at.
        for (const std::string& name : SmallFileSystem::entriesOf(m_folder))
            ::unlink((m_folder + "/" + name).c_str());
        ::rmdir(m_folder.c_str());
    }
    // Zero when the file cannot be read, which equals none of the modes expected below. The mask
    // drops the file type bits that `st_mode` also carries.
    static mode_t modeOf(const std::string& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    std::string m_folder;
};

TEST_F(SaveFileAccess, KeepsThePreviousModeOrMakesItPrivate)
{
    const std::string kept = m_folder + "/kept";
    ASSERT_TRUE(SaveFile::writeWhole(kept, "a", 1));
    // Set by `chmod`, which the umask does not touch, so that 0640 can only have come from the
    // previous file.
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    ASSERT_TRUE(SaveFile::writeWhole(kept, "bb", 2));
    EXPECT_EQ(modeOf(kept), mode_t(0640));
    EXPECT_EQ(contents(kept), "bb");

    const std::string shared = m_folder + "/shared";
    ASSERT_TRUE(SaveFile::writeWhole(shared, "a", 1));
    ASSERT_EQ(::chmod(shared.c_str(), 0644), 0);
    ASSERT_TRUE(SaveFile::writeWhole(shared, "b", 1, nullptr, SaveFile::PrivateAccess));
    EXPECT_EQ(modeOf(shared), mode_t(0600));
}

TEST_F(SaveFileAccess, ALinkKeepsPointingAtTheReplacedFile)
{
    const std::string target = m_folder + "/target";
    const std::string link = m_folder + "/link";
    ASSERT_TRUE(SaveFile::writeWhole(target, "old", 3));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SaveFile::writeWhole(link, "new", 3));
    struct stat info {};
    // `lstat` looks at the link itself; `stat` would follow it and hide that a regular file had
    // taken its place.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(contents(target), "new");
}

TEST_F(SaveFileAccess, AMissingFolderIsReportedAndNothingIsMade)
{
    std::string reason;
    // The folder "no" does not exist, and the empty listing below shows that it was not created on
    // the way either.
    EXPECT_FALSE(SaveFile::writeWhole(m_folder + "/no/such.bin", "a", 1, &reason));
    EXPECT_EQ(reason, std::strerror(ENOENT));
    EXPECT_TRUE(SmallFileSystem::entriesOf(m_folder).empty());
}

TEST_F(SaveFileAccess, AnUncommittedFileLeavesNoTrace)
{
    const std::string target = m_folder + "/target";
    ASSERT_TRUE(SaveFile::writeWhole(target, "old", 3));
    {
        // The inner scope ends without a commit, so the destructor alone has to discard what was
        // written.
        SaveFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new", 3));
        // While it is written, a folder's reader sees only the previous file: the unfinished one is hidden.
        for (const std::string& name : SmallFileSystem::entriesOf(m_folder))
            EXPECT_TRUE(name == "target" || name.front() == '.') << name;
    }
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(SmallFileSystem::entriesOf(m_folder), std::vector<std::string>{"target"});
}

} // namespace

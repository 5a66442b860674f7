// The save file's sweep of what killed saves left takes only its own temporaries: of its exact
// name form, marked by it where the file system keeps marks, and of the effective user, as root
// too. Lookalikes another program or user left, the user's hidden files and recordings' working
// files stay byte for byte. The temporary is marked while it is written and the saved file carries
// no mark. And a temporary's name stays within 255 bytes whatever the folder says it takes.
#include "ownfiles.h"
#include "savefile.h"
#include "savetemporary.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace savefile_owntemporaries {

// What every version marks its temporaries with; a recording's working file has its own.
constexpr char kSaveMark[] = "savefile";
constexpr char kMarkAttribute[] = "user.kestrix.made";
constexpr uid_t kOtherUser = 65534;
constexpr std::size_t kLongestName = NAME_MAX;
// A dot, the target's start, a dot, six letters and ".kxsave".
constexpr std::size_t kDecorationBytes = 15;

enum class Owner { Self, Other };

struct Leftover {
    const char* name;
    const char* mark; // nullptr: unmarked
    Owner owner;
    const char* what;
};

// Each as a killed process would leave it: closed, unlocked, a few bytes long.
const Leftover kLeftovers[] = {
    {".picture.tif.j1K2l3.kxsave", kSaveMark, Owner::Self, "a killed save's temporary"},
    {".picture.tif.a1B2c3.kxsave", nullptr, Owner::Self, "an unmarked lookalike"},
    {".picture.tif.d4E5f6.kxsave", "recording", Owner::Self, "another kind's mark"},
    {".picture.tif.g7H8i9.kxsave", kSaveMark, Owner::Other, "another user's temporary"},
    {".picture.tif.m4N5o6.kxsave.part", kSaveMark, Owner::Self, "a longer name"},
    {"picture.tif.p7Q8r9.kxsave", kSaveMark, Owner::Self, "a visible name"},
    {".picture.tif.s1T2-3.kxsave", kSaveMark, Owner::Self, "a letter not of the form"},
    {".picture.tif.u4V5w6.kxsav", kSaveMark, Owner::Self, "another ending"},
    {".picture.tif.x7Y8z9kxsave", kSaveMark, Owner::Self, "no dot before the ending"},
};

class SaveFileOwnTemporaries : public ::testing::TestWithParam<Where>
{
protected:
    void SetUp() override
    {
        if (m_folder.path().empty())
            GTEST_SKIP() << m_folder.whyNot();
    }
    std::string path(const std::string& name) const { return m_folder.path() + "/" + name; }

    // False where the file system cannot hold it (no marks, no owners): then it is not made.
    bool make(const Leftover& leftover) const
    {
        const int fd = ::open(path(leftover.name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        bool made = ::write(fd, leftover.what, 4) == 4 && (!leftover.mark || ownfiles::mark(fd, leftover.mark));
        ::close(fd);
        if (made && leftover.owner == Owner::Other)
            made = ::chown(path(leftover.name).c_str(), kOtherUser, kOtherUser) == 0;
        if (!made)
            ::unlink(path(leftover.name).c_str());
        return made;
    }

    TestFolder m_folder{GetParam()};
};

TEST_P(SaveFileOwnTemporaries, TheSweepTakesOnlyItsOwnMarkedTemporariesOfItsOwnUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file needs root to make";
    const bool keepsMarks = GetParam() != Where::ExFat;
    std::vector<std::string> kept = {"notes.txt"};
    for (const Leftover& leftover : kLeftovers) {
        if (!make(leftover)) {
            // exFAT holds neither marks nor owners: a lookalike there cannot be told from ours.
            EXPECT_FALSE(keepsMarks) << leftover.what;
            continue;
        }
        const bool ours = &leftover == &kLeftovers[0]
                       || (!keepsMarks && leftover.owner == Owner::Self && savetemporary::isName(leftover.name));
        if (!ours)
            kept.push_back(leftover.name);
    }
    ASSERT_TRUE(SaveFile::writeWhole(path("notes.txt"), "notes", 5));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(sortedEntries(m_folder.path()), kept);
    for (const Leftover& leftover : kLeftovers) {
        if (std::find(kept.begin(), kept.end(), leftover.name) != kept.end()) {
            EXPECT_EQ(contents(path(leftover.name)), std::string(leftover.what, 4)) << leftover.what;
        }
    }
}

TEST_P(SaveFileOwnTemporaries, TheTemporaryIsMarkedWhileItIsWrittenAndTheSavedFileIsNot)
{
    SaveFile file(path("picture.tif"));
    ASSERT_TRUE(file.open()) << file.errorString();
    ASSERT_TRUE(file.write("picture", 7));
    const std::vector<std::string> written = SmallFileSystem::entriesOf(m_folder.path());
    // Named while it is written where the file system has no unnamed files.
    EXPECT_EQ(written.size(), GetParam() == Where::LocalDisk ? 0u : 1u);
    for (const std::string& name : written) {
        ASSERT_TRUE(savetemporary::isName(name.c_str())) << name;
        char value[16] = {};
        const ssize_t size = ::getxattr(path(name).c_str(), kMarkAttribute, value, sizeof value);
        if (GetParam() == Where::ExFat)
            EXPECT_LT(size, 0);
        else
            EXPECT_EQ(std::string(value, size > 0 ? std::size_t(size) : 0), kSaveMark);
    }
    ASSERT_TRUE(file.commit()) << file.errorString();
    EXPECT_EQ(contents(path("picture.tif")), "picture");
    char value[16] = {};
    EXPECT_LT(::getxattr(path("picture.tif").c_str(), kMarkAttribute, value, sizeof value), 0);
}

// The kernel's FAT and exFAT drivers say 1,530 (255 characters of up to six bytes) while a name
// stops at 255 characters; a folder may also not say at all.
TEST(SaveTemporaryName, StaysWithin255BytesWhateverTheFolderSays)
{
    std::string accented;
    while (accented.size() + 2 <= kLongestName)
        accented += "\xC3\xA9"; // e acute, two bytes
    for (const long nameMax : {-1L, 255L, 1024L, 1530L, 4096L}) {
        for (const std::string& target : {std::string(kLongestName, 'n'), accented + "x", std::string("picture.tif")}) {
            SCOPED_TRACE("the folder says " + std::to_string(nameMax) + ", the target has "
                         + std::to_string(target.size()) + " bytes");
            const std::string name = savetemporary::name(target, nameMax);
            EXPECT_LE(name.size(), kLongestName);
            EXPECT_TRUE(savetemporary::isName(name.c_str())) << name;
            // What is kept of the target is its start, cut at a character's start.
            ASSERT_GT(name.size(), kDecorationBytes);
            const std::size_t kept = name.size() - kDecorationBytes;
            EXPECT_EQ(name.compare(1, kept, target, 0, kept), 0) << name;
            EXPECT_TRUE(kept == target.size() || (static_cast<unsigned char>(target[kept]) & 0xC0) != 0x80);
        }
    }
}

std::string paramName(const ::testing::TestParamInfo<Where>& info)
{
    return whereName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveFileOwnTemporaries,
                         ::testing::Values(Where::LocalDisk, Where::FuseFolder, Where::ExFat), paramName);

} // namespace savefile_owntemporaries

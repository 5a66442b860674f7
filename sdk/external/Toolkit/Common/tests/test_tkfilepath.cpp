#include "tkfilepath.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <unistd.h>

namespace {

using tktest::utf8;

struct NormaliseCase
{
    const char* input;
    const char* full;
    const char* fileName;
};

class TKFilePathNormaliseTest : public testing::TestWithParam<NormaliseCase>
{
};

TEST_P(TKFilePathNormaliseTest, KeepsOnlySingleBackslashesOutsideThePrefix)
{
    const NormaliseCase& c = GetParam();
    const TKFilePath path(c.input);
    EXPECT_EQ(utf8(path.fullPath()), c.full);
    EXPECT_EQ(utf8(path.fileName()), c.fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TKFilePathNormaliseTest,
    testing::Values(NormaliseCase{"C:/a//b\\\\c.txt", "C:\\a\\b\\c.txt", "c.txt"},
                    NormaliseCase{"\\\\server\\share", "\\\\server\\share", "share"},
                    NormaliseCase{"//server//share/x", "\\\\server\\share\\x", "x"},
                    NormaliseCase{"\\\\?\\C:\\x", "\\\\?\\C:\\x", "x"},
                    NormaliseCase{"\\\\\\x", "\\x", "x"},
                    NormaliseCase{"name.txt", "name.txt", "name.txt"},
                    NormaliseCase{"dir\\", "dir\\", ""},
                    NormaliseCase{"", "", ""}));

TEST(TKFilePathTest, ParentBaseNameAndJoin)
{
    const TKFilePath path("C:\\a\\b\\c.d.txt");
    EXPECT_EQ(utf8(path.parent().fullPath()), "C:\\a\\b");
    EXPECT_EQ(utf8(path.parent().fileName()), "b");
    EXPECT_EQ(utf8(path.baseName()), "c.d");
    EXPECT_EQ(utf8(TKFilePath("x\\noext").baseName()), "noext");
    EXPECT_EQ(utf8(TKFilePath("x\\.hidden").baseName()), "");
    EXPECT_EQ(utf8(TKFilePath("single").parent().fullPath()), "");

    TKFilePath joined;
    EXPECT_TRUE(joined.join(TKFilePath("C:\\a"), TKString("b.txt"), false));
    EXPECT_EQ(utf8(joined.fullPath()), "C:\\a\\b.txt");
    EXPECT_TRUE(joined.join(TKFilePath("C:\\a\\"), TKString("b.txt"), false));
    EXPECT_EQ(utf8(joined.fullPath()), "C:\\a\\b.txt");
    EXPECT_TRUE(joined.join(TKFilePath(""), TKString("b.txt"), false));
    EXPECT_EQ(utf8(joined.fullPath()), "b.txt");
}

TEST(TKFilePathTest, JoinWithCreateMakesOneLevel)
{
    tktest::TempDir dir;
    ASSERT_TRUE(dir.valid());
    const TKFilePath root(dir.path().c_str());
    TKFilePath made;
    EXPECT_TRUE(made.join(root, TKString("new"), true));
    EXPECT_TRUE(made.isDirectory());
    EXPECT_FALSE(made.join(root, TKString("new"), true));  // exists already
    TKFilePath deep;
    EXPECT_FALSE(deep.join(TKFilePath(dir.file("missing").c_str()), TKString("below"), true));
    EXPECT_FALSE(deep.isDirectory());
}

TEST(TKFilePathTest, IsDirectoryIgnoresOneTrailingBackslash)
{
    tktest::TempDir dir;
    ASSERT_TRUE(dir.valid());
    tktest::writeFile(dir.file("f.txt"), "x");
    EXPECT_TRUE(TKFilePath((dir.path() + "/").c_str()).isDirectory());
    EXPECT_TRUE(TKFilePath(dir.path().c_str()).isDirectory());
    EXPECT_FALSE(TKFilePath(dir.file("f.txt").c_str()).isDirectory());
    EXPECT_FALSE(TKFilePath(dir.file("none").c_str()).isDirectory());
}

TEST(TKFilePathTest, OpenModes)
{
    tktest::TempDir dir;
    ASSERT_TRUE(dir.valid());
    const std::string existing = dir.file("existing.txt");
    tktest::writeFile(existing, "content");

    int fd = -1;
    ASSERT_EQ(TKFilePath(existing.c_str()).open('w', &fd), 0);
    ASSERT_EQ(::write(fd, "C", 1), 1);  // at the start, nothing truncated
    ::close(fd);
    EXPECT_EQ(tktest::readFile(existing), "Content");

    ASSERT_EQ(TKFilePath(existing.c_str()).open('a', &fd), 0);
    ASSERT_EQ(::write(fd, "!", 1), 1);
    ::close(fd);
    EXPECT_EQ(tktest::readFile(existing), "Content!");

    ASSERT_EQ(TKFilePath(existing.c_str()).open('r', &fd), 0);
    EXPECT_LT(::write(fd, "x", 1), 0);
    ::close(fd);

    EXPECT_EQ(TKFilePath(dir.file("missing").c_str()).open('r', &fd), ENOENT);
    ASSERT_EQ(TKFilePath(dir.file("created").c_str()).open('w', &fd), 0);
    ::close(fd);
    EXPECT_TRUE(std::filesystem::exists(dir.file("created")));
    EXPECT_EQ(TKFilePath(existing.c_str()).open('x', &fd), EINVAL);
}

TEST(TKFilePathTest, VeryLongPathIsHandled)
{
    std::string longPath = "/tmp";
    for (int i = 0; i < 800; ++i)
        longPath += "//segment";
    const TKFilePath path(longPath.c_str());
    EXPECT_EQ(utf8(path.fileName()), "segment");
    EXPECT_EQ(path.fullPath().length(), static_cast<int32_t>(4 + 800 * 8));
    int fd = -1;
    EXPECT_NE(path.open('w', &fd), 0);
    EXPECT_FALSE(path.isDirectory());
}

} // namespace

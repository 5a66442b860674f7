/*
 * Tests FileLogger and VexcamLogger on real files, reading back what the logger has flushed. The
 * first tests cover opening, sharing and closing channels; the middle ones use small size limits
 * to force new files and check with numbered lines that none is cut or out of order. One test runs
 * eight writers against a thread that opens and closes channels. The last two fix the text of
 * error and API lines. Where a test has a TempDir, the logger is declared after it, so its files
 * are closed before the folder goes.
 */
#include "common/base/vexcamlogger.h"

#include "logline.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void writeText(FileLogger& logger, int channel, const std::string& text)
{
    // writeLine adds no line end, so callers put one into text.
    logger.writeLine(channel, text.data(), text.size());
}

TEST(FileLogger, LineCarriesTimeAndThreadPrefix)
{
    TempDir dir;
    FileLogger logger;
    logger.open(0, dir.file("api.log").c_str());
    ASSERT_TRUE(logger.isOpen(0));
    writeText(logger, 0, "hello\n");
    const auto lines = readLines(dir.file("api.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(hasLogPrefix(lines[0])) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), "hello");
    const std::string threadId = std::to_string(::gettid());
    // The id is right-aligned in eight places: 1234 gets four blanks before it.
    EXPECT_NE(lines[0].find("threadID:" + std::string(8 - threadId.size(), ' ') + threadId + " "),
              std::string::npos);
}

TEST(FileLogger, NullOrUnopenableNameLeavesChannelOff)
{
    TempDir dir;
    FileLogger logger;
    logger.open(0, dir.file("a.log").c_str());
    // A null name closes the file opened above and leaves the channel off.
    logger.open(0, nullptr);
    EXPECT_FALSE(logger.isOpen(0));
    // fopen creates no folders, so this open fails.
    logger.open(0, dir.file("missing/folder/a.log").c_str());
    EXPECT_FALSE(logger.isOpen(0));
    EXPECT_EQ(logger.fileName(0), "");
    // Writing to a channel that is off returns before the line is built.
    writeText(logger, 0, "nothing\n");
}

TEST(FileLogger, SameNameSharesStreamAndSurvivesClosingOne)
{
    TempDir dir;
    const std::string path = dir.file("both.log");
    FileLogger logger;
    logger.open(0, path.c_str());
    // This open joins the first one's stream. A second fopen with "wb" would truncate the file and
    // write from its own position.
    logger.open(1, path.c_str());
    writeText(logger, 0, "api\n");
    writeText(logger, 1, "error\n");
    // Channel 1 still holds the stream, so closing channel 0 must leave it open.
    logger.close(0);
    writeText(logger, 1, "still\n");
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("api"), std::string::npos);
    EXPECT_NE(lines[1].find("error"), std::string::npos);
    EXPECT_NE(lines[2].find("still"), std::string::npos);
}

TEST(FileLogger, ReopeningOwnFileTruncatesIt)
{
    TempDir dir;
    const std::string path = dir.file("a.log");
    FileLogger logger;
    logger.open(0, path.c_str());
    writeText(logger, 0, "first\n");
    // No other channel has this name, so the old stream is closed and the file opened again with
    // "wb".
    logger.open(0, path.c_str());
    writeText(logger, 0, "second\n");
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("second"), std::string::npos);
}

TEST(FileLogger, StdoutChannelWritesToStandardOutputAndNeverClosesIt)
{
    FileLogger logger;
    logger.open(1, "stdout");
    // The channel holds the stdout stream itself, so capturing may begin after the open.
    testing::internal::CaptureStdout();
    writeText(logger, 1, "to the console\n");
    logger.close(1);
    // This output arrives only if close left stdout open.
    std::printf("after close\n");
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("to the console"), std::string::npos);
    EXPECT_NE(out.find("after close"), std::string::npos);
}

TEST(FileLogger, FileBeyondLimitStartsAgain)
{
    TempDir dir;
    const std::string path = dir.file("small.log");
    const uint64_t limit = 300;
    FileLogger logger(limit);
    logger.open(1, path.c_str());
    std::size_t longestLine = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string text = "line number " + std::to_string(i) + "\n";
        writeText(logger, 1, text);
        const auto lines = readLines(path);
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines)
            longestLine = std::max(longestLine, line.size() + 1);
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The logger keeps to the limit itself for lines that fit; the bound here allows one line
        // more.
        EXPECT_LE(static_cast<uint64_t>(info.st_size), limit + longestLine);
        EXPECT_NE(lines.back().find(text.substr(0, text.size() - 1)), std::string::npos);
    }
}

// Numbered lines of varying length, so that a file rarely fills to the last byte.
std::string numberedLine(int number)
{
    return "line " + std::to_string(number) + " " + std::string(static_cast<std::size_t>(number % 37), 'x') + "\n";
}

uint64_t fileSize(const std::string& path)
{
    struct stat info;
    // A file that does not exist counts as 0 bytes, as the older file does before the first move.
    return ::stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// The numbers of a file's lines; every line must be whole: one prefix, one number, its padding.
std::vector<int> lineNumbers(const std::string& path)
{
    std::vector<int> numbers;
    for (const auto& line : readLines(path)) {
        EXPECT_TRUE(hasLogPrefix(line)) << line;
        const std::string text = lineText(line);
        // Offset 5 skips "line ", and atoi stops at the blank behind the number. Building the line
        // again from that number then shows any lost or mixed-in character.
        const int number = std::atoi(text.c_str() + 5);
        EXPECT_EQ(text + "\n", numberedLine(number)) << path;
        numbers.push_back(number);
    }
    return numbers;
}

struct RotationCase
{
    const char* name;
    bool channelsShareFile;
    FileLogger::OpenMode mode;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const RotationCase& rotationCase, std::ostream* out)
{
    *out << rotationCase.name;
}

class FileLoggerRotation : public testing::TestWithParam<RotationCase>
{
};

TEST_P(FileLoggerRotation, FullFileMovesToOlderNameAndNewestLinesStayInCurrentFile)
{
    TempDir dir;
    const std::string path = dir.file("Vexcam.log");
    const std::string older = FileLogger::olderFileName(path);
    const uint64_t limit = 1000;
    FileLogger logger(limit);
    logger.open(0, path.c_str(), GetParam().mode);
    if (GetParam().channelsShareFile)
        logger.open(1, path.c_str(), GetParam().mode);

    int rotations = 0;
    for (int i = 0; i < 400; ++i) {
        // With a shared file the two channels take turns, so a new file started by one must reach
        // the other: otherwise its next line would go to a closed stream.
        writeText(logger, GetParam().channelsShareFile ? i % 2 : 0, numberedLine(i));
        // The longest line is 78 bytes, so the exception for lines beyond the limit does not come
        // in and both files must keep to 1000 bytes.
        EXPECT_LE(fileSize(path), limit);
        EXPECT_LE(fileSize(older), limit);
        ASSERT_LE(fileSize(path) + fileSize(older), 2 * limit);

        const std::vector<int> current = lineNumbers(path);
        ASSERT_FALSE(current.empty());
        ASSERT_EQ(current.back(), i) << "the newest line ends the current file";
        if (current.front() == i && i > 0) {
            // A new file began with this line; the one before holds the lines up to it, none lost.
            ++rotations;
            const std::vector<int> previous = lineNumbers(older);
            ASSERT_FALSE(previous.empty());
            EXPECT_EQ(previous.back(), i - 1);
        }
        for (std::size_t k = 1; k < current.size(); ++k)
            ASSERT_EQ(current[k], current[k - 1] + 1);
    }
    // The 400 lines take 23785 bytes, which needs at least 24 files of 1000 bytes and so 23 moves;
    // 10 leaves a margin.
    EXPECT_GE(rotations, 10);
    const std::vector<int> previous = lineNumbers(older);
    const std::vector<int> current = lineNumbers(path);
    ASSERT_FALSE(previous.empty());
    // The two files join without a gap; lines before them are gone, as each move replaces the
    // older file.
    EXPECT_EQ(previous.back() + 1, current.front());
    for (std::size_t k = 1; k < previous.size(); ++k)
        EXPECT_EQ(previous[k], previous[k - 1] + 1);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "one current and one older file, no more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileLoggerRotation,
    testing::Values(RotationCase{"OneChannel", false, FileLogger::OpenMode::Truncate},
                    RotationCase{"TwoChannelsShareOneFile", true, FileLogger::OpenMode::Truncate},
                    RotationCase{"RegularFileOnly", false, FileLogger::OpenMode::RegularFileOnly}),
    [](const testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST(FileLogger, LineLongerThanLimitGetsFileOfItsOwnUncut)
{
    TempDir dir;
    const std::string path = dir.file("api.log");
    FileLogger logger(100);
    logger.open(0, path.c_str());
    const std::string longLine = std::string(300, 'y') + "\n";
    writeText(logger, 0, "short\n");
    // The file holds 38 bytes and this line takes 333, beyond the limit of 100, so it starts a new
    // file. At position 0 no further move is made, and it is written whole.
    writeText(logger, 0, longLine);
    // Now the file with the long line moves, replacing the older file that held "short".
    writeText(logger, 0, "after\n");
    const auto older = readLines(FileLogger::olderFileName(path));
    ASSERT_EQ(older.size(), 1u);
    EXPECT_EQ(lineText(older[0]) + "\n", longLine);
    const auto current = readLines(path);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(lineText(current[0]), "after");
}

TEST(FileLogger, FailedMoveToOlderNameKeepsEveryLineInCurrentFileAndSaysSoOnce)
{
    TempDir dir;
    const std::string path = dir.file("Vexcam.log");
    const std::string older = FileLogger::olderFileName(path);
    // A folder that is not empty cannot be replaced by a file.
    std::filesystem::create_directories(older + "/inside");
    const uint64_t limit = 500;
    FileLogger logger(limit);
    logger.open(0, path.c_str());
    const int total = 100;
    for (int i = 0; i < total; ++i)
        writeText(logger, 0, numberedLine(i));
    // Each line that would pass the limit tries the move again and, when that fails, goes on in
    // the same file.
    ASSERT_GT(fileSize(path), 2 * limit);

    int told = 0;
    int expected = 0;
    for (const auto& line : readLines(path)) {
        ASSERT_TRUE(hasLogPrefix(line)) << line;
        const std::string text = lineText(line);
        // The notice carries the same prefix as other lines, so only its text tells it from a
        // numbered one.
        if (text.rfind("[Log] ", 0) == 0) {
            ++told;
            EXPECT_NE(text.find("cannot move " + path + " to " + older), std::string::npos) << text;
            EXPECT_NE(text.find("the log goes on in this file"), std::string::npos) << text;
            continue;
        }
        EXPECT_EQ(text + "\n", numberedLine(expected)) << "no line lost or cut";
        ++expected;
    }
    EXPECT_EQ(expected, total);
    EXPECT_EQ(told, 1);

    // Once the way is free again, the next full file moves and a new one begins.
    std::filesystem::remove_all(older);
    // The failure flag silences the notice but does not stop the attempts, so this write moves the
    // file.
    writeText(logger, 0, numberedLine(total));
    EXPECT_EQ(lineNumbers(path), std::vector<int>{total});
    // The 100 earlier lines and the notice moved in one piece, which is why the older file is
    // beyond the limit here.
    EXPECT_GT(fileSize(older), 2 * limit);
}

TEST(FileLogger, RegularFileOnlyRefusesLinksAndFifos)
{
    TempDir dir;
    const std::string target = dir.file("target.txt");
    // The content shows later whether the open went through the link and truncated the target.
    writeFile(target, "keep me");
    const std::string link = dir.file("link.log");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string fifo = dir.file("fifo.log");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    FileLogger logger;
    logger.open(1, link.c_str(), FileLogger::OpenMode::RegularFileOnly);
    EXPECT_FALSE(logger.isOpen(1));
    EXPECT_EQ(readFile(target), "keep me");
    // No reader has the FIFO open, so an open without O_NONBLOCK would hang the test here.
    logger.open(1, fifo.c_str(), FileLogger::OpenMode::RegularFileOnly);
    EXPECT_FALSE(logger.isOpen(1));

    const std::string plain = dir.file("plain.log");
    writeFile(plain, "old content that goes away");
    // A regular file is accepted, and ftruncate cuts its old content.
    logger.open(1, plain.c_str(), FileLogger::OpenMode::RegularFileOnly);
    ASSERT_TRUE(logger.isOpen(1));
    writeText(logger, 1, "new\n");
    const auto lines = readLines(plain);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("new"), std::string::npos);
}

TEST(FileLogger, ConcurrentWritersAndSwitchingKeepLinesWhole)
{
    TempDir dir;
    const std::string path = dir.file("busy.log");
    // The low limit adds moves to the older name to the opening and closing.
    VexcamLogger logger(4096);
    logger.open(VexcamLogger::ErrorChannel, path.c_str());
    // Counts the writers still at work; the switcher loops until it is 0.
    std::atomic<int> running{8};
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([&logger, &running, t] {
            for (int i = 0; i < 2000; ++i)
                logger.writeError(-1000 - t, "common/base/tests/writer", i, "E_NAME", "text");
            --running;
        });
    }
    std::thread switcher([&] {
        for (int i = 0; running > 0; ++i) {
            if (i % 2)
                logger.open(VexcamLogger::ErrorChannel, path.c_str());
            else
                logger.close(VexcamLogger::ErrorChannel);
            // Now and then the API channel takes the same name. It joins the error channel's
            // stream, or opens the file itself if that channel is off.
            if (i % 7 == 0)
                logger.open(VexcamLogger::ApiChannel, path.c_str());
        }
        // Leaves the error channel on, so the line written after the joins reaches the file and
        // the file cannot be empty.
        logger.open(VexcamLogger::ErrorChannel, path.c_str());
    });
    for (auto& writer : writers)
        writer.join();
    switcher.join();
    logger.writeError(-1, "last", 1, "E_LAST", nullptr);
    logger.closeAll();

    const auto lines = readLines(path);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        // A whole line: one prefix, one error text, ending in the line number.
        ASSERT_TRUE(hasLogPrefix(line)) << line;
        const std::string text = lineText(line);
        ASSERT_EQ(text.rfind("[Error] ", 0), 0u) << line;
        ASSERT_EQ(text.find("threadID:"), std::string::npos) << line;
        // Searching from 1 skips the line's own tag; a second one would mean that two lines ran
        // together.
        ASSERT_EQ(text.find("[Error]", 1), std::string::npos) << line;
        ASSERT_NE(text.find(" (E_"), std::string::npos) << line;
        // What follows the last colon is the source line number given to writeError.
        const std::size_t colon = text.rfind(':');
        ASSERT_NE(colon, std::string::npos) << line;
        ASSERT_LT(colon + 1, text.size()) << line;
        for (std::size_t i = colon + 1; i < text.size(); ++i)
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << line;
    }
}

TEST(VexcamLogger, ErrorLineFormat)
{
    TempDir dir;
    VexcamLogger logger;
    logger.open(VexcamLogger::ErrorChannel, dir.file("e.log").c_str());
    logger.writeError(-3302, "common/parameterif/parametergroupswitch", 42,
                      "E_PARAM_GROUP_SWITCH_GET_INT_PARAM_NOT_FOUND", "not written");
    const auto lines = readLines(dir.file("e.log"));
    ASSERT_EQ(lines.size(), 1u);
    const std::string tail = "[Error] -3302 (E_PARAM_GROUP_SWITCH_GET_INT_PARAM_NOT_FOUND) in file "
                             "common/parameterif/parametergroupswitch:42";
    EXPECT_TRUE(hasLogPrefix(lines[0]));
    // The tail ends with the line number, so the text argument must not follow it.
    EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
}

TEST(VexcamLogger, ApiLinesWithNamesAndNullTexts)
{
    TempDir dir;
    VexcamLogger logger;
    logger.open(VexcamLogger::ApiChannel, dir.file("api.log").c_str());
    // A null pointer for %s is undefined in printf formatting; logText turns it into "(null)".
    writeApiEnter(&logger, "Vexcam_Test", "value: %d, text: %s", 7, logText(nullptr));
    writeApiEnter(&logger, "Vexcam_Empty", nullptr);
    writeApiLeave(&logger, "Vexcam_Test", -502, "value: %d", 8);
    // 4711 lies above the table's first code, so the name is formatted from the number, and the
    // null format leaves the brackets empty.
    writeApiLeave(&logger, "Vexcam_Unknown", 4711, nullptr);
    // A long argument must come through uncut, with the result still behind it.
    const std::string longText(5000, 'x');
    writeApiLeave(&logger, "Vexcam_Long", 0, "%s", longText.c_str());
    const auto lines = readLines(dir.file("api.log"));
    ASSERT_EQ(lines.size(), 5u);
    auto endsWith = [](const std::string& line, const std::string& tail) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(lines[0], "[API] Enter Vexcam_Test(value: 7, text: (null))"));
    EXPECT_TRUE(endsWith(lines[1], "[API] Enter Vexcam_Empty()"));
    EXPECT_TRUE(endsWith(lines[2], "[API] Leave Vexcam_Test(value: 8), result = -502 (E_VEXCAM_INIT_NOT_CALLED)"));
    EXPECT_TRUE(endsWith(lines[3], "[API] Leave Vexcam_Unknown(), result = 4711 (Error 4711)"));
    EXPECT_TRUE(endsWith(lines[4], "(" + longText + "), result = 0 (E_OK)"));
}

} // namespace

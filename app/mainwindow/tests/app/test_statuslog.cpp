// The log writer: log lines and standard output by category, the help panel, message boxes,
// the no-GUI mode and many threads at once.
#include "apptestenv.h"
#include "guitestenv.h"
#include "mvappoptions.h"
#include "mvstatuslog.h"
#include "rkappsettings.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using apptest::dialogs;

// Matches hours, minutes, seconds and milliseconds, all parted by colons, and captures the rest:
// "12:34:56:789 short text" gives "short text".
const QRegularExpression kLine(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d (.*)$"));

// Standard output into a file while it lives.
class StdoutCapture
{
public:
    // Redirects the descriptor itself, so output from any thread is caught, whether it goes
    // through stdio or straight to the descriptor.
    StdoutCapture()
    {
        m_file.open();
        // Text still buffered from before would otherwise be flushed into the file later and count
        // as captured.
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    // Ends the capture for good, so test output after this call shows again. A second call returns
    // the same text.
    QByteArray text()
    {
        restore();
        // The redirected descriptor shares its offset with the file, which stands at the end of
        // what was written.
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    // Runs from text() and again from the destructor; the second run finds -1 and does nothing.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Flushed while the file is still the target, or the last captured text would go to the
        // real output.
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

class StatusLogTest : public ::testing::Test
{
protected:
    // The log file, the recorded boxes, the no-GUI flag and the log's window outlive a test, so
    // each test starts by resetting them.
    void SetUp() override
    {
        guitest::freshProfile();
        QFile::remove(logPath());
        dialogs().boxes.clear();
        setNoGuiMode(false);
        setStatusLogMainWindow(nullptr);
    }
    // The windows are locals of the test bodies and already gone here, so the log must forget the
    // pointer before anything else is written.
    void TearDown() override
    {
        setNoGuiMode(false);
        setStatusLogMainWindow(nullptr);
    }

    static QString logPath() { return RkAppSettings::getAppDataPath() + QStringLiteral("/errlog.txt"); }
    // Log lines without their time, which no test could predict. A line that has none is marked,
    // so it fails a comparison instead of passing for a good one. A log that was never written
    // gives an empty list.
    static QStringList logMessages()
    {
        QFile file(logPath());
        file.open(QIODevice::ReadOnly);
        QStringList messages;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = kLine.match(line);
            messages << (match.hasMatch() ? match.captured(1) : QStringLiteral("<unstamped> ") + line);
        }
        return messages;
    }
    // Fixed number, text and source, so that the full form is known: a Warning reads "Warning 7:
    // short text [Test::source]". Destination 0 names no target.
    static RkAppStatus status(RkAppStatus::StatusCategory category, int destination)
    {
        RkAppStatus result(category, 7, QStringLiteral("short text"), QStringLiteral("Test::source"));
        result.setPreferredDestination(destination);
        return result;
    }
};

TEST_F(StatusLogTest, PlainMessagesLogTheShortTextOthersTheFullOne)
{
    StdoutCapture out;
    writeStatusLog(status(RkAppStatus::Message, 0));
    writeStatusLog(status(RkAppStatus::Warning, 0));
    writeStatusLog(status(RkAppStatus::Error, RkAppStatus::DestLogFile | RkAppStatus::DestHelpPanel));
    // Names the panel alone and so must add neither a log line nor a console line: four statuses,
    // three lines logged, two printed.
    writeStatusLog(status(RkAppStatus::Error, RkAppStatus::DestHelpPanel));
    EXPECT_EQ(logMessages(), QStringList({QStringLiteral("short text"), QStringLiteral("Warning 7: short text [Test::source]"),
                                          QStringLiteral("Error 7: short text [Test::source]")}));
    // Plain messages stay in the log file: the console tells conditions.
    EXPECT_EQ(out.text(), QByteArray(" Warning 7: short text [Test::source]\n"
                                     " Error 7: short text [Test::source]\n"));
}

TEST_F(StatusLogTest, WithoutAWindowTheConsoleShowsPlainMessagesToo)
{
    setNoGuiMode(true);
    StdoutCapture out;
    writeStatusLog(status(RkAppStatus::Message, 0));
    writeConsoleLine("banner");
    EXPECT_EQ(out.text(), QByteArray("short text\nbanner\n"));
}

TEST_F(StatusLogTest, HelpPanelShowsTheShortTextForThirtySeconds)
{
    TestMainWindow window;
    setStatusLogMainWindow(&window);
    // Without DestLogFile the log stays empty, which the last check relies on.
    writeStatusLog(status(RkAppStatus::Information, RkAppStatus::DestHelpPanel));
    ASSERT_EQ(window.helpTexts().size(), 1);
    EXPECT_EQ(window.helpTexts().first(), qMakePair(QStringLiteral("short text"), 30));
    EXPECT_TRUE(logMessages().isEmpty());
}

// An empty title stands for a category that opens no box at all; the icon of such a case is not
// compared.
struct BoxCase
{
    const char* name;
    RkAppStatus::StatusCategory category;
    QString title;
    QMessageBox::Icon icon;
};

// Takes the parameter through the interface class, since TestWithParam would bring in a second
// Test base beside the fixture's.
class StatusLogBox : public StatusLogTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(StatusLogBox, TitledByCategoryWithOrWithoutWindow)
{
    TestMainWindow window;
    // The casts give both entries one type, which the braced list needs. The null round expects a
    // box without a parent.
    for (MvGuiMainWindowBase* owner : {static_cast<MvGuiMainWindowBase*>(nullptr), static_cast<MvGuiMainWindowBase*>(&window)}) {
        // Drops the box of the round before, so that exactly one is expected each time.
        dialogs().boxes.clear();
        setStatusLogMainWindow(owner);
        writeStatusLog(status(GetParam().category, RkAppStatus::DestMessageBox));
        if (GetParam().title.isEmpty()) {
            EXPECT_TRUE(dialogs().boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs().boxes.size(), 1);
        EXPECT_EQ(dialogs().boxes.first().title, GetParam().title);
        EXPECT_EQ(dialogs().boxes.first().text, QStringLiteral("short text"));
        EXPECT_EQ(dialogs().boxes.first().icon, GetParam().icon);
        EXPECT_EQ(dialogs().boxes.first().parent, owner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, StatusLogBox,
    ::testing::Values(BoxCase{"Fatal", RkAppStatus::Fatal, QStringLiteral("Error!"), QMessageBox::Critical},
                      BoxCase{"Error", RkAppStatus::Error, QStringLiteral("Error!"), QMessageBox::Critical},
                      BoxCase{"Warning", RkAppStatus::Warning, QStringLiteral("Warning!"), QMessageBox::Warning},
                      BoxCase{"Information", RkAppStatus::Information, QStringLiteral("Info"), QMessageBox::Information},
                      BoxCase{"Message", RkAppStatus::Message, QString(), QMessageBox::NoIcon}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(StatusLogTest, NoGuiOnlyLogsPanelAndBoxStatuses)
{
    TestMainWindow window;
    setStatusLogMainWindow(&window);
    setNoGuiMode(true);
    // Neither destination is the log file, yet the line is expected there: in no-GUI mode the log
    // takes what the box and the panel can't show.
    writeStatusLog(status(RkAppStatus::Error, RkAppStatus::DestMessageBox | RkAppStatus::DestHelpPanel));
    EXPECT_TRUE(dialogs().boxes.isEmpty());
    EXPECT_TRUE(window.helpTexts().isEmpty());
    EXPECT_EQ(logMessages(), QStringList{QStringLiteral("Error 7: short text [Test::source]")});
}

TEST_F(StatusLogTest, EightThreadsWriteWholeLines)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    StdoutCapture out;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number is captured by value, as the loop changes it while the thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                writeStatusLog(RkAppStatus(RkAppStatus::Message, 0, QStringLiteral("thread %1 line %2 %3").arg(t).arg(i).arg(QString(40, QLatin1Char('x'))), QString()));
        });
    }
    // All writers must be done before the output and the log are read; 8 threads with 200 lines
    // each leave 1600.
    for (std::thread& thread : threads)
        thread.join();
    // Plain messages stay in the log file; the capture ends here so that failures below are shown.
    EXPECT_EQ(out.text(), QByteArray());
    const QStringList messages = logMessages();
    ASSERT_EQ(messages.size(), kThreads * kLines);
    // Anchored at both ends and closed by exactly 40 x, so a line cut short or mixed with another
    // fails. The order between threads is left open.
    const QRegularExpression whole(QStringLiteral("^thread \\d line \\d+ x{40}$"));
    for (const QString& message : messages)
        ASSERT_TRUE(whole.match(message).hasMatch()) << qPrintable(message);
}

struct OptionCase
{
    const char* name;
    QStringList arguments;
    bool noTitleBar;
    bool warnings;
    bool noGui;
};

class AppOptions : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(AppOptions, MatchWithoutRegardToCase)
{
    // The first entry stands for the program path, as in a real argument list.
    const MvAppOptions options = MvAppOptions::parse(QStringList{QStringLiteral("/opt/KestrixApp")} + GetParam().arguments);
    EXPECT_EQ(options.noTitleBar, GetParam().noTitleBar);
    EXPECT_EQ(options.warnings, GetParam().warnings);
    EXPECT_EQ(options.noGui, GetParam().noGui);
}

// "-lang" uses up the word after it, whatever it is: in "-lang -nogui" the second word is its
// value and noGui stays false, while in "-LANG German -nogui" the value is German and noGui is
// set.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, AppOptions,
    ::testing::Values(
        OptionCase{"None", {}, false, false, false},
        OptionCase{"MixedCase", {QStringLiteral("-NoTitleBar"), QStringLiteral("-WARNINGS"), QStringLiteral("-noGUI")}, true, true, true},
        OptionCase{"LangTakesTheNextOption", {QStringLiteral("-lang"), QStringLiteral("-nogui")}, false, false, false},
        OptionCase{"LangWordThenNoGui", {QStringLiteral("-LANG"), QStringLiteral("German"), QStringLiteral("-nogui")}, false, false, true},
        OptionCase{"UnknownIgnored", {QStringLiteral("-startserver"), QStringLiteral("x")}, false, false, false}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

} // namespace

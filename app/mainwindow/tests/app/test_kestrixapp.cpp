// kestrixapp as a process: sessions and their files, the guard, the options and the plug-ins.
#include "appprocess.h"
#include "guitestenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the program as a child process and judges it from outside, by its exit code, its standard
// error, its log and the files it leaves behind. A test first fills the AppProcess with a profile,
// plug-ins, a last session or environment variables, then starts it, lets it end and reads the
// results. A session ends either through SIGTERM, sent once the probe plug-in has logged
// signalAppAboutToStart, or through KESTRIX_PROBE_CLOSE_MS, which has the probe close the window.
// The probe's "ProbeC:" log lines are how the tests see inside the process, both for timing and
// for the order of events. Two processes meet only when they are given the same runtime folder.
const QString kAlreadyRunning = QStringLiteral("KESTRIX application is already running!!!");
const QString kStartBanner = QStringLiteral("******************* Session started: ");
const QString kEndBanner = QStringLiteral("------------------- Session finished: ");

// Counts the lines that contain the text, not its occurrences: a line holding it twice counts
// once. The match is case-sensitive and may start anywhere in the line.
int countOf(const QStringList& lines, const QString& text)
{
    return int(lines.filter(text).size());
}

// Gives the first matching line, or -1 when there is none. Order checks rely on the -1, because a
// missing text then fails a "greater than the previous index" comparison.
int indexOf(const QStringList& lines, const QString& text)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(text))
            return i;
    }
    return -1;
}

// A session with the default profile and the tool probe, ended by SIGTERM once it has started.
int runTerminatedSession(AppProcess& app, const QStringList& arguments)
{
    app.start(arguments);
    // A failed expectation here does not leave the function, so finish() is still reached and the
    // exit code is still handed back to the caller.
    EXPECT_TRUE(app.terminateOnceLogged(QStringLiteral("ProbeC: signalAppAboutToStart")));
    return app.finish();
}

TEST(KestrixAppSession, SigtermEndsNoGuiSessionWithBannersProbeLinesAndLastSession)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    ASSERT_EQ(runTerminatedSession(app, {QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());

    const QString log = app.errlog();
    // Without the multiline option, ^ matches only at the very start of the log, so nothing may
    // precede the time stamp. The stamp has milliseconds and a trailing space, as in "09:05:07:123
    // ", and an empty line separates it from the banner.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d \n\n\\*{19} Session started: "
                                                  "\\S+, \\d{1,2}-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d \\*{19}\n"))
                    .match(log)
                    .hasMatch())
        << qPrintable(log);
    const QStringList lines = logMessages(log);
    // The expected sequence of one session. The probe reports visible=0 because -nogui keeps the
    // window hidden, and the end banner has to come after everything the probe said at the start.
    const QStringList order = {QStringLiteral("ProbeC: create ProbeC"), QStringLiteral("ProbeC: signalPluginsLoaded"),
                               QStringLiteral("ProbeC: new medium 640 x 480 Empty"),
                               QStringLiteral("ProbeC: signalAppAboutToStart visible=0"),
                               kEndBanner};
    int previous = indexOf(lines, kStartBanner);
    // Each text must stand strictly below the one before it, beginning from the start banner. If
    // one is missing, its index of -1 fails the check and also becomes the new previous, so the
    // texts after it are still tested and do not all fail with it.
    for (const QString& text : order) {
        const int index = indexOf(lines, text);
        EXPECT_GT(index, previous) << qPrintable(text);
        previous = index;
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("-{19} Session finished: .+ -{19}")).match(log).hasMatch());

    const QString profiles = app.dataFolder() + QStringLiteral("/profiles/");
    // The mask keeps the read, write and execute bits of owner, user, group and others. The
    // expected value is 0x6600, which is mode 0600 seen by the owner, so a single bit for group or
    // others fails the test.
    EXPECT_EQ(QFile(profiles + QStringLiteral("lastsession.ini")).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // An orderly end leaves only lastsession.ini: the live profile current.ini is gone, and so is
    // the lock file in the runtime folder. A leftover of either would mean that the shutdown
    // stopped halfway.
    EXPECT_FALSE(QFile::exists(profiles + QStringLiteral("current.ini")));
    EXPECT_TRUE(QDir(app.runtimeDir()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

// Runs two sessions in the same folders, the second starting from the last session the first one
// stored. The log is continued rather than replaced, so both pairs of banners are found in it at
// the end.
TEST(KestrixAppSession, ProbeClosingTheWindowEndsTheSecondRunNormally)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    ASSERT_EQ(runTerminatedSession(app, {QStringLiteral("-nogui")}), 0);
    // Set only after the first run, so that SIGTERM ends the first session and the probe's closing
    // of the window ends the second.
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("200"));
    ASSERT_EQ(app.run({QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());
    const QStringList lines = logMessages(app.errlog());
    EXPECT_EQ(countOf(lines, kStartBanner), 2);
    EXPECT_EQ(countOf(lines, kEndBanner), 2);
}

// No default profile is added here. Its absence must be reported with the full path, yet the
// session still has to reach its end banner and return 0.
TEST(KestrixAppSession, MissingDefaultProfileIsLoggedAndTheSessionRuns)
{
    AppProcess app;
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("100"));
    ASSERT_EQ(app.run({QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());
    const QString expected = QStringLiteral("Error 0: Cannot find default profile file: %1/app/Settings/default.ini "
                                            "[loadSettingsProfile]")
                                 .arg(app.scratchPath());
    EXPECT_TRUE(app.errlog().contains(expected)) << qPrintable(app.errlog());
    EXPECT_TRUE(app.errlog().contains(kEndBanner));
}

// A last session the settings store refuses is kept aside; the session runs from the defaults and
// ends with a readable last session.
void expectRefusedLastSessionMovedAside(const QByteArray& damaged)
{
    // The damaged file is put in place before the start, since the program reads it while
    // starting. A failed ASSERT in this helper returns from the helper alone, not from the test
    // that called it.
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addLastSession(damaged);
    ASSERT_EQ(runTerminatedSession(app, {QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());

    const QString profiles = app.dataFolder() + QStringLiteral("/profiles/");
    QFile aside(profiles + QStringLiteral("lastsession.ini.damaged"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    // The file set aside has to match byte for byte, so that nothing the user had in it is lost.
    EXPECT_EQ(aside.readAll(), damaged);
    const QString told = QStringLiteral("Error 0: The settings profile %1 cannot be read. It was moved to %2; the "
                                        "program starts with the default settings. [loadSettingsProfile]")
                             .arg(profiles + QStringLiteral("lastsession.ini"), aside.fileName());
    EXPECT_TRUE(app.errlog().contains(told)) << qPrintable(app.errlog());
    // The session's profile was stored as the new last session, and the live one went after it.
    QFile last(profiles + QStringLiteral("lastsession.ini"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    // Searches for the damaged content without its first line, because a freshly stored profile
    // may rightly begin with the same section header. For "[a]\nb" the text searched for is "b";
    // with no newline at all, indexOf gives -1 and the whole content is used.
    EXPECT_FALSE(last.readAll().contains(damaged.mid(damaged.indexOf('\n') + 1)));
    EXPECT_FALSE(QFile::exists(profiles + QStringLiteral("current.ini")));
}

// A last session larger than any profile the store reads.
TEST(KestrixAppSession, RefusedLastSessionIsMovedAsideAndTheSessionStartsFromTheDefaults)
{
    expectRefusedLastSessionMovedAside(oversizedProfile());
}

// Gives an empty array when the file cannot be opened, which makes a caller's contains() checks
// fail.
QByteArray lastSessionBytes(const AppProcess& app)
{
    QFile file(app.dataFolder() + QStringLiteral("/profiles/lastsession.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A last session that a person edited: the lines that cannot be read are set aside and named,
// a copy of the file as it was is kept, and the session runs on the rest and stores it again.
void expectOnlyTheDamagedLinesSetAside(const QByteArray& edited, const QString& damage, const QString& lines,
                                       const QMap<QString, QString>& kept, const QStringList& setAside)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addLastSession(edited);
    ASSERT_EQ(runTerminatedSession(app, {QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());

    const QString profiles = app.dataFolder() + QStringLiteral("/profiles/");
    const QString copy = profiles + QStringLiteral("current.ini.damaged");
    // Here the message names current.ini, and the copy is kept next to it as current.ini.damaged.
    // A last session that is refused as a whole is reported under lastsession.ini instead, and by
    // loadSettingsProfile.
    const QString told = QStringLiteral("Error 0: The settings profile %1 is damaged (%2); %3 set aside and the other "
                                        "settings are in use. The file as it was is kept as %4. "
                                        "[RkAppSettings::setProfile]")
                             .arg(profiles + QStringLiteral("current.ini"), damage, lines, copy);
    EXPECT_TRUE(app.errlog().contains(told)) << qPrintable(app.errlog());
    // "cannot be read" is the wording used for a refused profile. Its absence shows that the file
    // was repaired and not replaced by the defaults.
    EXPECT_FALSE(app.errlog().contains(QStringLiteral("cannot be read"))) << qPrintable(app.errlog());
    QFile aside(copy);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), edited);

    // The stored file is read through QSettings and not as text, so the comparison is between
    // values and does not depend on how the writer escapes or orders them.
    QSettings last(profiles + QStringLiteral("lastsession.ini"), QSettings::IniFormat);
    last.beginGroup(QStringLiteral("ver.2.1"));
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it)
        EXPECT_EQ(last.value(it.key()).toString(), it.value()) << qPrintable(it.key());
    for (const QString& key : setAside)
        EXPECT_FALSE(last.contains(key)) << qPrintable(key);
    EXPECT_FALSE(QFile::exists(profiles + QStringLiteral("current.ini")));
}

// A file Qt reads without a word, with bytes overwritten and a switch that is none.
TEST(KestrixAppSession, DamagedLinesOfTheLastSessionAreSetAsideAndTheRestKept)
{
    expectOnlyTheDamagedLinesSetAside("[ver.2.1]\nST_AutoSave=1\nST_ShowImage=tzue\nName=\x01\x9f\x02\n",
                                      QStringLiteral("ST_ShowImage=tzue in line 3 is no switch; byte 0x01 in line 4"),
                                      QStringLiteral("lines 3 and 4 were"), {{QStringLiteral("ST_AutoSave"), "1"}},
                                      {QStringLiteral("Name")});
}

// 56 lines edited by hand: the status bar's text with one Latin-1 byte, a name typed in UTF-8, and
// a line cut off in an open quote, which Qt carries over every line after it.
TEST(KestrixAppSession, HandEditedLastSessionLosesOnlyTheLinesThatCannotBeRead)
{
    // These are line numbers of the finished file, used both to build it and to word the expected
    // message, so the two cannot drift apart.
    constexpr int kLines = 56;
    constexpr int kStatusText = 20;
    constexpr int kName = 30;
    constexpr int kTorn = 40;
    QByteArray edited = "[ver.2.1]\n";
    QMap<QString, QString> kept;
    for (int number = 2; number <= kLines; ++number) {
        const QString key = QStringLiteral("HandEdited%1").arg(number);
        if (number == kStatusText) {
            // Both 0xfc and 0xdf are Latin-1 letters that do not form valid UTF-8 here. The
            // expected message names only the first, so one line gives one entry.
            edited += "SB_Text=Gr\xfc\xdf Gott\n";
        } else if (number == kName) {
            // 0xc3 0xbc is the valid UTF-8 form of ü, so this line has to survive although it is
            // not ASCII.
            edited += "Name=J\xc3\xbcrgen\n";
            kept.insert(QStringLiteral("Name"), QStringLiteral("Jürgen"));
        } else if (number == kTorn) {
            edited += "Title=\"cut in the mid\n";
        } else {
            edited += key.toLatin1() + "=value " + QByteArray::number(number) + '\n';
            kept.insert(key, QStringLiteral("value %1").arg(number));
        }
    }
    expectOnlyTheDamagedLinesSetAside(edited,
                                      QStringLiteral("byte 0xfc in line %1; an open quote in line %2")
                                          .arg(kStatusText)
                                          .arg(kTorn),
                                      QStringLiteral("lines %1 and %2 were").arg(kStatusText).arg(kTorn), kept,
                                      {QStringLiteral("SB_Text"), QStringLiteral("Title")});
}

// A value typed in UTF-8 reads as typed, and the session stores it as Qt's INI writer writes text,
// in escaped ASCII, which the program of today and older ones read as the same text.
TEST(KestrixAppSession, HandTypedUtf8ReadsAsTypedAndIsStoredInEscapedAscii)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.addLastSession("[ver.2.1]\nName=J\xc3\xbcrgen\nCity=K\xc3\xb6ln\n");
    ASSERT_EQ(runTerminatedSession(app, {QStringLiteral("-nogui")}), 0) << qPrintable(app.standardError());

    // Valid UTF-8 is not damage, so no message about a settings profile may appear at all.
    EXPECT_FALSE(app.errlog().contains(QStringLiteral("settings profile"))) << qPrintable(app.errlog());
    const QByteArray stored = lastSessionBytes(app);
    // The doubled backslash looks for the four characters \xfc in the file, not for the byte 0xfc.
    // ü is U+00FC and ö is U+00F6, hence \xfc and \xf6.
    EXPECT_TRUE(stored.contains("Name=J\\xfcrgen")) << stored.constData();
    EXPECT_TRUE(stored.contains("City=K\\xf6ln")) << stored.constData();
    // The cast matters where char is signed: a byte such as 0xc3 would be negative and slip under
    // the limit of 0x80.
    for (const char c : stored)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << stored.constData();
    // Reading the escaped file back has to give the typed text again, which shows that the
    // escaping loses nothing.
    QSettings last(app.dataFolder() + QStringLiteral("/profiles/lastsession.ini"), QSettings::IniFormat);
    EXPECT_EQ(last.value(QStringLiteral("ver.2.1/Name")).toString(), QStringLiteral("Jürgen"));
    EXPECT_EQ(last.value(QStringLiteral("ver.2.1/City")).toString(), QStringLiteral("Köln"));
    EXPECT_FALSE(QFile::exists(app.dataFolder() + QStringLiteral("/profiles/current.ini.damaged")));
}

// Puts non-Latin text in two places, the scratch folder's name and a line spoken by the probe, so
// both the path handling and the log's encoding are exercised.
TEST(KestrixAppSession, LogInNonLatinFolderIsUtf8)
{
    AppProcess app(QStringLiteral("Ünï日本"));
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("100"));
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_SAY"), QStringLiteral("Größe 日本"));
    ASSERT_EQ(app.run({QStringLiteral("-nogui")}), 0);
    // Opens the log directly and compares raw bytes, because a decoded string would not show which
    // encoding the file was written in.
    QFile log(app.dataFolder() + QStringLiteral("/errlog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(QStringLiteral("ProbeC: Größe 日本").toUtf8()));
}

// Starts `first` without a window and readies `second` to start beside it, in the same runtime folder.
void startBesideARunningInstance(AppProcess& first, AppProcess& second)
{
    first.addDefaultProfile();
    first.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    first.start({QStringLiteral("-nogui")});
    // The second instance may start only once the first is fully up; otherwise the two would race
    // and either could win the guard.
    ASSERT_TRUE(first.waitForLog(QStringLiteral("ProbeC: signalAppAboutToStart")));
    second.addDefaultProfile();
    // The shared runtime folder is what makes the two see each other. All other folders stay
    // separate, so each keeps its own log and the second one's messages can be told apart.
    second.setRuntimeDir(first.runtimeDir());
}

TEST(KestrixAppGuard, SecondNoGuiStartWritesTheWarningAndReturnsZero)
{
    AppProcess first;
    AppProcess second;
    // A failed ASSERT inside the helper leaves only the helper; this wrapper makes it end the test
    // too, before a second start is judged without a running first.
    ASSERT_NO_FATAL_FAILURE(startBesideARunningInstance(first, second));
    // The option is written in capitals to show that its case does not matter. Being turned away
    // is no error, so the exit code is 0.
    EXPECT_EQ(second.run({QStringLiteral("-NOGUI")}), 0);
    EXPECT_TRUE(second.standardError().contains(kAlreadyRunning));
    EXPECT_TRUE(second.errlog().contains(kAlreadyRunning));
    // The second start ends before a session begins, so the log holds the warning without a
    // banner.
    EXPECT_FALSE(second.errlog().contains(kStartBanner));

    // A third instance with its own runtime folder runs a complete session while the first is
    // still alive. The guard therefore works per runtime folder and not for the whole machine.
    AppProcess other;
    other.addDefaultProfile();
    other.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    other.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("100"));
    EXPECT_EQ(other.run({QStringLiteral("-nogui")}), 0);
    EXPECT_TRUE(other.errlog().contains(kEndBanner));

    first.terminate();
    EXPECT_EQ(first.finish(), 0);
}

// True once the process catches SIGTERM (its quit handler is installed).
bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The value after the seven characters of "SigCgt:" is a hexadecimal mask in which signal
        // n has bit n-1. SIGTERM is 15, so bit 14 is tested: a mask of 0000000000004000 shifted
        // right by 14 gives 1.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// A second start with a window shows its "already running" box; a logout's SIGTERM ends it.
TEST(KestrixAppGuard, SecondStartBehindItsBoxEndsOnSigterm)
{
    AppProcess first;
    AppProcess second;
    ASSERT_NO_FATAL_FAILURE(startBesideARunningInstance(first, second));
    second.start({});
    const qint64 pid = second.process().processId();
    // SIGTERM sent before the handler is in place would kill the process by default and the exit
    // code would not be 0. Waiting for the caught-signal mask closes that gap without relying on a
    // fixed delay.
    ASSERT_TRUE(guitest::waitFor([pid] { return catchesSigterm(pid); }, 30000));
    second.terminate();
    EXPECT_EQ(second.finish(), 0) << qPrintable(second.standardError());
    EXPECT_FALSE(second.errlog().contains(kStartBanner));

    first.terminate();
    EXPECT_EQ(first.finish(), 0);
}

// One command line and the window state it should lead to.
struct WindowCase
{
    // Becomes the suffix of the test's name, so it has to consist of letters, digits and
    // underscores.
    const char* name;
    QStringList arguments;
    // Held as 0 or 1 and not as bool, because it is pasted into the text "visible=%1" that the
    // probe logs.
    int visible;
};

class KestrixAppWindowOption : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(KestrixAppWindowOption, ShowsTheWindowOrNotAndStartsOnce)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("100"));
    ASSERT_EQ(app.run(GetParam().arguments), 0) << qPrintable(app.standardError());
    const QStringList lines = logMessages(app.errlog());
    // The first count allows for either window state and the second for the expected one alone.
    // Both being 1 means one start and the right state; a second start with the other state would
    // raise only the first count.
    EXPECT_EQ(countOf(lines, QStringLiteral("ProbeC: signalAppAboutToStart")), 1);
    EXPECT_EQ(countOf(lines, QStringLiteral("ProbeC: signalAppAboutToStart visible=%1").arg(GetParam().visible)), 1);
}

// -lang takes the next word as its value, whatever it is. In "-lang German -nogui" the last word
// is still an option, while in "-lang -nogui" it is used up as the language and the window shows.
INSTANTIATE_TEST_SUITE_P(
    Options, KestrixAppWindowOption,
    ::testing::Values(WindowCase{"NoGuiInCapitals", {QStringLiteral("-NoGui")}, 0},
                      WindowCase{"LangWordThenNoGui", {QStringLiteral("-lang"), QStringLiteral("German"), QStringLiteral("-nogui")}, 0},
                      WindowCase{"LangConsumesNoGui", {QStringLiteral("-lang"), QStringLiteral("-nogui")}, 1}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The OpenMP runtime reads its wait policy when the program loads: the program starts itself
// again with the passive policy unless the user chose one.
struct WaitPolicyCase
{
    const char* name;
    // What the test passes for OMP_WAIT_POLICY before the start; the Unset case passes a null
    // string.
    QString given;
    // The value that must stand in the environment of the running process.
    QByteArray running;
};

class KestrixAppWaitPolicy : public ::testing::TestWithParam<WaitPolicyCase>
{
};

TEST_P(KestrixAppWaitPolicy, RunsWithPassiveOpenMpWaitsUnlessChosen)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    app.setEnvironment(QStringLiteral("OMP_WAIT_POLICY"), GetParam().given);
    app.start({QStringLiteral("-nogui")});
    ASSERT_TRUE(app.waitForLog(QStringLiteral("ProbeC: signalAppAboutToStart")));
    // This file shows the environment a process was given when its program was loaded, so a
    // variable set later from within would not appear. Finding the policy here, under the process
    // id first started, shows that the program was loaded again with it. The file must be read
    // before the process ends.
    QFile environment(QStringLiteral("/proc/%1/environ").arg(app.process().processId()));
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
    // The entries are separated by zero bytes, so each element is a complete NAME=value and can be
    // compared as a whole.
    const QList<QByteArray> variables = environment.readAll().split('\0');
    app.terminate();
    EXPECT_EQ(app.finish(), 0) << qPrintable(app.standardError());
    EXPECT_TRUE(variables.contains("OMP_WAIT_POLICY=" + GetParam().running));
    // Starting itself again must happen before the session opens, or the log would hold two start
    // banners.
    EXPECT_EQ(countOf(logMessages(app.errlog()), kStartBanner), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Start, KestrixAppWaitPolicy,
    ::testing::Values(WaitPolicyCase{"Unset", QString(), "passive"},
                      WaitPolicyCase{"ChosenActive", QStringLiteral("active"), "active"}),
    [](const ::testing::TestParamInfo<WaitPolicyCase>& info) { return std::string(info.param.name); });

TEST(KestrixAppOptions, WarningsLowersTheLogLimit)
{
    const QString updated = QStringLiteral("Settings updated from version 0.0 to 2.1");
    // The run without the option is the control: it shows that the message is normally held back,
    // so its presence in the other run is the option's doing.
    for (const bool warnings : {true, false}) {
        AppProcess app;
        app.addDefaultProfile();
        app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
        app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("100"));
        QStringList arguments = {QStringLiteral("-nogui")};
        if (warnings)
            arguments << QStringLiteral("-WARNINGS");
        ASSERT_EQ(app.run(arguments), 0);
        EXPECT_EQ(app.errlog().contains(updated), warnings);
    }
}

// By name alone the order would be A, B, C. ProbeC coming first shows that the load order outranks
// the name, and A before B shows that the name decides among the others.
TEST(KestrixAppPlugins, CreatedByLoadOrderThenNameAndBrokenFileLogged)
{
    AppProcess app;
    app.addDefaultProfile();
    app.addProbe(QStringLiteral("probe_tool_a"), QStringLiteral("A.so"));
    app.addProbe(QStringLiteral("probe_tool_b"), QStringLiteral("b.so"));
    app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
    // A file with a library's suffix and no library inside. It must cost one error line and must
    // not keep the three good plug-ins from loading.
    app.addPluginFile(QStringLiteral("junk.so"), "not a library\n");
    app.setEnvironment(QStringLiteral("KESTRIX_PROBE_CLOSE_MS"), QStringLiteral("100"));
    ASSERT_EQ(app.run({QStringLiteral("-nogui")}), 0);
    const QStringList lines = logMessages(app.errlog());
    const QStringList created = lines.filter(QRegularExpression(QStringLiteral(": create ")));
    EXPECT_EQ(created, QStringList({QStringLiteral("ProbeC: create ProbeC"), QStringLiteral("ProbeA: create ProbeA"),
                                    QStringLiteral("ProbeB: create ProbeB")}));
    // Filtering by the function's name catches the errors of the whole loading step, so a size of
    // 1 also proves that no good plug-in was complained about.
    const QStringList errors = lines.filter(QStringLiteral("[MvGuiMainWindow::loadPlugins]"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Error -1: ")));
    EXPECT_TRUE(errors.first().contains(QStringLiteral("junk.so")));
    EXPECT_EQ(countOf(lines, QStringLiteral("ProbeC: signalPluginsLoaded")), 1);
}

// A tool plug-in that someone else could have changed is refused with the reason in the log and
// never created: one in a Plugins folder everyone may write to, one of another user that everyone
// may write (beside a good one, which still runs).
TEST(KestrixAppPlugins, RefusedWhenOthersCouldHaveWrittenThemWithTheReasonLogged)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the plug-in to another user";
    // The two passes place the fault differently: first in the folder, which rules out everything
    // in it, then in a single file, beside which another plug-in still loads.
    for (const bool writableFolder : {true, false}) {
        AppProcess app;
        app.addDefaultProfile();
        app.addProbe(QStringLiteral("probe_tool_a"), QStringLiteral("A.so"));
        const QString folder = app.scratchPath() + QStringLiteral("/app/Plugins");
        const QString plugin = folder + QStringLiteral("/A.so");
        QString reason;
        if (writableFolder) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
            reason = QStringLiteral("the folder %1 can be written by others (mode 0777) and is not sticky").arg(folder);
        } else {
            app.addProbe(QStringLiteral("probe_tool_c"), QStringLiteral("c.so"));
            // The file is made writable for everyone and is also given to another user, yet the
            // expected refusal names only the owner. One reason is reported for each plug-in.
            ASSERT_EQ(::chmod(QFile::encodeName(plugin).constData(), 0666), 0);
            ASSERT_EQ(::chown(QFile::encodeName(plugin).constData(), 65534, 65534), 0);
            reason = QStringLiteral("it belongs to user 65534, neither root nor this user");
        }
        const QString refusal = QStringLiteral("Error -1: %1 refused: %2 [MvGuiMainWindow::loadPlugins]").arg(plugin, reason);
        app.start({QStringLiteral("-nogui")});
        // With the writable folder there is no ProbeC whose start could be waited for, so the
        // refusal itself is the sign. An EXPECT is used so that the process is still ended and
        // collected when the wait fails.
        EXPECT_TRUE(app.waitForLog(writableFolder ? refusal : QStringLiteral("ProbeC: signalAppAboutToStart")));
        app.terminate();
        app.finish();
        const QStringList lines = logMessages(app.errlog());
        // Comparing the whole list means exactly one refusal: none repeated, and none for the good
        // plug-in.
        EXPECT_EQ(lines.filter(QStringLiteral("[MvGuiMainWindow::loadPlugins]")), QStringList{refusal});
        EXPECT_EQ(countOf(lines, QStringLiteral("ProbeA: create")), 0);
        EXPECT_EQ(countOf(lines, QStringLiteral("ProbeC: create ProbeC")), writableFolder ? 0 : 1);
    }
}

// Neither a profile nor a probe is set up. The platform choice and both display variables are
// blanked together, since one of them left over from the caller's environment could still give the
// program a display.
TEST(KestrixAppCommands, WithoutDisplayPrintsTheAdviceAndEndsWithTwo)
{
    AppProcess app;
    app.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QString());
    app.setEnvironment(QStringLiteral("DISPLAY"), QString());
    app.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), QString());
    EXPECT_EQ(app.run({}), 2);
    EXPECT_TRUE(app.standardError().contains(QStringLiteral("xvfb-run -a -s \"-screen 0 1920x1040x24\" ./run.sh")));
    // This is Qt's own complaint when it fails to reach a display. Its absence shows that the
    // program noticed the missing display before Qt tried to connect.
    EXPECT_FALSE(app.standardError().contains(QStringLiteral("could not connect to display")));
}

} // namespace

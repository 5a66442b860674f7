/*
 * Checks how statuses are classified, rendered, chained and logged. Tests of plain values build
 * statuses directly, while the logging tests use a fixture that points the process-wide callback
 * at a function appending to a shared list. Callback and limit are global, so the fixture sets
 * both before each of its tests and resets them afterwards.
 */
#include "rkappstatus.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Guards the list while worker threads log at once; the tests read it without the lock, when no
// thread is logging.
QMutex capturedMutex;
QVector<RkAppStatus> captured;

// Matches LogCallback, a plain function pointer, so it has no context argument and must store into
// a global.
void capture(RkAppStatus status)
{
    QMutexLocker lock(&capturedMutex);
    captured.append(status);
}

// Installs the capturing callback and restores the process-wide log state afterwards.
class LogCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list outlives each test, so entries of the previous one are dropped before the
        // callback is installed.
        captured.clear();
        RkAppStatus::theLogCB = &capture;
        RkAppStatus::theLogLimit = 3;
    }
    void TearDown() override
    {
        RkAppStatus::theLogCB = nullptr;
        RkAppStatus::theLogLimit = 3;
    }
};

} // namespace

TEST(RkAppStatus, CategoryTable)
{
    struct Row {
        RkAppStatus::StatusCategory category;
        bool ok, warning, error;
    };
    // Covers all five categories: OK ends at Information, Warning stands alone, and Error and
    // Fatal both count as errors.
    const Row rows[] = {
        {RkAppStatus::Message, true, false, false},
        {RkAppStatus::Information, true, false, false},
        {RkAppStatus::Warning, false, true, false},
        {RkAppStatus::Error, false, false, true},
        {RkAppStatus::Fatal, false, false, true},
    };
    for (const Row& row : rows) {
        const RkAppStatus status(row.category, 7, "m", "s");
        // The category is printed on failure to tell which row broke.
        EXPECT_EQ(status.isOk(), row.ok) << row.category;
        EXPECT_EQ(status.isWarning(), row.warning) << row.category;
        EXPECT_EQ(status.isError(), row.error) << row.category;
        EXPECT_EQ(status.getCategory(), row.category);
    }
}

TEST(RkAppStatus, DefaultAndResetAreOk)
{
    RkAppStatus status;
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(status.getPreferredDestination(), 0);
    EXPECT_TRUE(status.getMessage().isEmpty());

    // Category, code, source, cause and destination all leave their defaults first, so the checks
    // after reset() cannot pass by accident.
    status = RkAppStatus(RkAppStatus::Error, -4, "bad", "here", RkAppStatus(RkAppStatus::Warning, 1, "c", ""));
    status.setPreferredDestination(RkAppStatus::DestMessageBox);
    status.reset();
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(status.getPreferredDestination(), 0);
    EXPECT_TRUE(status.getSource().isEmpty());
    EXPECT_TRUE(status.getFirstCause().isOk());
}

TEST(RkAppStatus, TextsAndCauses)
{
    const RkAppStatus cause(RkAppStatus::Error, -5, "x", "");
    const RkAppStatus status(RkAppStatus::Error, -1, "Image format not supported",
                             "RkImageTools::slotMediaSaveRequest", cause);
    EXPECT_EQ(status.shortStatusMsg(), "Image format not supported");
    // The outer status has a source and gets brackets; the cause has an empty one, so its part
    // ends after "x".
    EXPECT_EQ(status.fullStatusMsg(),
              "Error -1: Image format not supported [RkImageTools::slotMediaSaveRequest] <- Error -5: x");
    EXPECT_EQ(status.getFirstCause().getCode(), -5);
    // The cause has no cause of its own, so the second step yields the default OK status.
    EXPECT_TRUE(status.getFirstCause().getFirstCause().isOk());

    // UTF-8 texts survive, and copies are independent values.
    RkAppStatus copy = status;
    // 6 combines DestHelpPanel (2) and DestMessageBox (4).
    copy.setPreferredDestination(6);
    EXPECT_EQ(status.getPreferredDestination(), 0);
    EXPECT_EQ(RkAppStatus(RkAppStatus::Warning, 2, "Grüße", "").getMessage(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(RkAppStatus(RkAppStatus::Fatal, 9, "m", "").fullStatusMsg(), "Fatal 9: m");
}

TEST_F(LogCapture, LimitFiltersAndLogMessageAlwaysPasses)
{
    // At limit 3 the warning (2) is dropped and the error (3) passes. The message has category 0
    // but skips the limit, which leaves two entries.
    RkAppStatus(RkAppStatus::Warning, 1, "warn", "").logStatus();
    RkAppStatus(RkAppStatus::Error, 2, "err", "").logStatus();
    RkAppStatus::logMessage("hello");
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[0].getMessage(), "err");
    EXPECT_EQ(captured[1].getMessage(), "hello");
    EXPECT_EQ(captured[1].getCategory(), RkAppStatus::Message);
    EXPECT_EQ(captured[1].getCode(), 0);

    // With limit 1 the warning (2) now passes and category 0 is still dropped, so the list grows
    // from two to three.
    RkAppStatus::theLogLimit = 1;
    RkAppStatus(RkAppStatus::Warning, 1, "warn", "").logStatus();
    RkAppStatus(RkAppStatus::Message, 1, "quiet", "").logStatus();
    ASSERT_EQ(captured.size(), 3);
    EXPECT_EQ(captured[2].getMessage(), "warn");
}

TEST_F(LogCapture, SetAndLogStatusFillsInPlaceAndKeepsDestination)
{
    RkAppStatus status;
    // Chosen before the status is filled, to show that setAndLogStatus keeps it.
    status.setPreferredDestination(RkAppStatus::DestMessageBox);
    status.setAndLogStatus(RkAppStatus::Error, -3, "failed", "Owner::op", RkAppStatus(RkAppStatus::Error, -7, "inner", ""));
    EXPECT_EQ(status.getCode(), -3);
    EXPECT_EQ(status.getSource(), "Owner::op");
    EXPECT_EQ(status.getFirstCause().getCode(), -7);
    ASSERT_EQ(captured.size(), 1);
    // The logged copy must carry the destination too, not just the caller's object.
    EXPECT_EQ(captured[0].getPreferredDestination(), RkAppStatus::DestMessageBox);
    EXPECT_EQ(captured[0].fullStatusMsg(), status.fullStatusMsg());
}

TEST_F(LogCapture, NullCallbackDropsStatuses)
{
    // Replaces the callback SetUp installed; even Fatal and the unlimited logMessage must then
    // leave the list empty.
    RkAppStatus::theLogCB = nullptr;
    RkAppStatus(RkAppStatus::Fatal, 1, "gone", "").logStatus();
    RkAppStatus::logMessage("gone too");
    EXPECT_TRUE(captured.isEmpty());
}

TEST_F(LogCapture, LogsFromManyThreads)
{
    // 8 threads log 200 errors and 200 warnings each; only the 1600 errors may arrive.
    constexpr int threads = 8, perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                RkAppStatus(RkAppStatus::Error, t, "e", "").logStatus();
                RkAppStatus(RkAppStatus::Warning, t, "w", "").logStatus(); // below the limit
            }
        });
    }
    // Changing the limit and callback from another thread is allowed at any time.
    std::thread flipper([] {
        // Stores the value already in force, so the writes run alongside the workers' reads
        // without altering the expected count.
        for (int i = 0; i < 100; ++i)
            RkAppStatus::theLogLimit = 3;
    });
    for (auto& w : workers)
        w.join();
    // All threads must be joined before the list is read without its mutex.
    flipper.join();
    EXPECT_EQ(captured.size(), threads * perThread);
}

TEST(RkAppStatus, RegisteredAsMetaType)
{
    // The name is registered by a static initializer in the library, so no call is needed here
    // before looking it up.
    EXPECT_NE(QMetaType::type("RkAppStatus"), int(QMetaType::UnknownType));
    // Storing the status in a QVariant and taking it out again relies on the Q_DECLARE_METATYPE in
    // the header.
    const QVariant v = QVariant::fromValue(RkAppStatus(RkAppStatus::Warning, 4, "w", "s"));
    EXPECT_EQ(v.value<RkAppStatus>().getCode(), 4);
}

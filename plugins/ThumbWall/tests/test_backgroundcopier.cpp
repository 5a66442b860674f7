/*
 * Runs BackgroundCopier between two temporary folders and checks its reports as well as the files
 * it leaves. The copier answers by events to a receiver, which turns them into a list of strings;
 * the tests wait for "end" in that list before they look at the disk.
 */
#include "backgroundcopier.h"
#include "guitestenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Records what the copier reports: the copied file's name, "-" for a null payload, "end".
class CopierReceiver : public QObject
{
public:
    QStringList reports;

protected:
    void customEvent(QEvent* event) override
    {
        // The cast comes before the type is checked, so custom events sent to this receiver have
        // to be RkEvents.
        const auto* rk = static_cast<RkEvent*>(event);
        if (event->type() == BackgroundCopier::kItemCopied) {
            const auto* info = static_cast<const QFileInfo*>(rk->data());
            reports << (info ? info->fileName() : QStringLiteral("-"));
        } else if (event->type() == BackgroundCopier::kFinished) {
            reports << QStringLiteral("end");
            // The finished event hands the copier over for deletion, so a copier that runs to its
            // end must be made with new and not deleted elsewhere.
            delete static_cast<BackgroundCopier*>(rk->data());
        }
    }
};

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE needs a void function and leaves only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class BackgroundCopierTest : public ::testing::Test
{
protected:
    // Names are relative to the source folder and need not exist. The list returned holds
    // everything since the last clear.
    QStringList copy(const QStringList& names, const QString& target)
    {
        QList<QFileInfo> items;
        for (const QString& name : names)
            items << QFileInfo(source.filePath(name));
        (new BackgroundCopier(items, target, &receiver))->start(0);
        EXPECT_TRUE(guitest::waitFor([&] { return receiver.reports.contains(QStringLiteral("end")); }));
        return receiver.reports;
    }

    QTemporaryDir source;
    QTemporaryDir target;
    CopierReceiver receiver;
};

TEST_F(BackgroundCopierTest, CopiesFilesWithoutOverwriting)
{
    writeFile(source.filePath("a.jpg"), "new a");
    writeFile(source.filePath("b.jpg"), "new b");
    writeFile(target.filePath("b.jpg"), "old b");
    // Three names but only two item reports; b.jpg must keep its old content.
    EXPECT_EQ(copy({"a.jpg", "gone.jpg", "b.jpg"}, target.path()), (QStringList{"a.jpg", "-", "end"}));
    EXPECT_EQ(readFile(target.filePath("a.jpg")), QByteArray("new a"));
    EXPECT_EQ(readFile(target.filePath("b.jpg")), QByteArray("old b"));
}

TEST_F(BackgroundCopierTest, FolderBringsOnlyItsDirectFiles)
{
    for (const char* name : {"T/0001_a.jpg", "T/0002_a.jpg", "T/0003_a.jpg", "T/sub/x.jpg"})
        writeFile(source.filePath(name), name);
    // The whole folder yields a single "-", not one report for each file in it.
    EXPECT_EQ(copy({"T"}, target.path()), (QStringList{"-", "end"}));
    QStringList copied = QDir(target.filePath("T")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    copied.sort();
    EXPECT_EQ(copied, (QStringList{"0001_a.jpg", "0002_a.jpg", "0003_a.jpg"}));
}

TEST_F(BackgroundCopierTest, EmptyListOrMissingTargetEndsAtOnce)
{
    EXPECT_EQ(copy({}, target.path()), QStringList{"end"});
    // Without this the old "end" would satisfy the next wait at once.
    receiver.reports.clear();
    writeFile(source.filePath("a.jpg"), "a");
    EXPECT_EQ(copy({"a.jpg"}, target.filePath("missing")), QStringList{"end"});
    EXPECT_FALSE(QFile::exists(target.filePath("missing")));
}

TEST_F(BackgroundCopierTest, DestroyedWhileQueuedOrDoneReturns)
{
    writeFile(source.filePath("a.jpg"), "a");
    auto* copier = new BackgroundCopier({QFileInfo(source.filePath("a.jpg"))}, target.path(), &receiver);
    copier->start(0);
    delete copier; // waits for a running copy, takes back a queued one
    // Events still posted may point to the deleted copier, and handling a finished event would
    // delete it twice.
    QCoreApplication::removePostedEvents(&receiver);
    // The test passes by getting here: the destructor must return without hanging.
    SUCCEED();
}

} // namespace

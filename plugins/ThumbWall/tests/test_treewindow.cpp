/*
 * Drives a real MvTreeGalleryWindow over a temporary folder tree and checks that the MediaPath
 * setting, the tree's current row and the window's buttons agree. The fixture writes the settings
 * but leaves the window to makeWindow(), so a test can change a setting before the constructor
 * runs. Folders are listed asynchronously, so tests fetch an index through folder(), which polls,
 * before they compare it. Tests of message output install a collecting handler and restore the
 * previous one before they check.
 */
#include "guitestenv.h"
#include "kestrixshellresources.h"
#include "mvtreegallerywindow.h"

#include <rkappsettings.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A Qt message handler is a plain function pointer and cannot capture, so the two handlers collect
// into these globals. A test clears its list before it installs the handler.
QStringList theDebugLines;
QStringList theConsoleLines;

void collectDebug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        theDebugLines << text;
}

// Everything but the headless platform's own notes.
void collectConsole(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        theConsoleLines << text;
}

class TreeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initKestrixShellResources();
        guitest::freshProfile();
        for (int i = 0; i < 40; ++i)
            QDir(dir.path()).mkpath(QStringLiteral("f%1/inner").arg(i, 2, 10, QLatin1Char('0')));
        guitest::setSetting(QStringLiteral("MediaPath"), dir.path());
    }

    void makeWindow()
    {
        tree = std::make_unique<MvTreeGalleryWindow>();
        tree->resize(180, 300);
    }

    // Waits until the file system model lists the folder.
    QModelIndex folder(const QString& path)
    {
        QModelIndex index;
        guitest::waitFor([&] {
            index = tree->treeModel()->index(path);
            // A lookup by path can succeed before the parent has been listed; fetchMore starts
            // that listing, so that the siblings become rows too. If the wait gives up, the last,
            // invalid index is returned.
            if (index.isValid() && tree->treeModel()->canFetchMore(index.parent()))
                tree->treeModel()->fetchMore(index.parent());
            return index.isValid();
        });
        return index;
    }

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first, while the folders its model shows still exist.
    std::unique_ptr<MvTreeGalleryWindow> tree;
};

TEST_F(TreeWindowTest, EmptyMediaPathTakesTheSingleShotPath)
{
    guitest::setSetting(QStringLiteral("MediaPath"), QString());
    guitest::setSetting(QStringLiteral("SingleShotPath"), dir.filePath("f01"));
    makeWindow();
    EXPECT_EQ(guitest::setting(QStringLiteral("MediaPath")).toString(), dir.filePath("f01"));
    EXPECT_EQ(tree->width(), 180);
    EXPECT_EQ(tree->contextAction()->text(), QStringLiteral("Select current root using File Explorer"));
}

TEST_F(TreeWindowTest, FollowsTheSettingAndSaysNothingOfAMissingFolder)
{
    makeWindow();
    // f05 is loaded before the setting names it, so the window can mark it at once and the checks
    // below need no wait.
    const QModelIndex target = folder(dir.filePath("f05"));
    ASSERT_TRUE(target.isValid());
    guitest::setSetting(QStringLiteral("MediaPath"), dir.filePath("f05"));
    EXPECT_EQ(tree->theTreeTW->currentIndex(), target);
    EXPECT_EQ(tree->theTreeTW->selectionModel()->selectedIndexes().value(0), target);
    EXPECT_TRUE(tree->theTreeTW->isExpanded(target));
    // Collapsed by hand as a probe: if writing the same path selected the folder again, f05 would
    // be expanded once more.
    tree->theTreeTW->collapse(target);
    guitest::setSetting(QStringLiteral("MediaPath"), dir.filePath("f05")); // the current one: nothing
    EXPECT_FALSE(tree->theTreeTW->isExpanded(target));

    theDebugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    guitest::setSetting(QStringLiteral("MediaPath"), dir.filePath("missing"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(theDebugLines.isEmpty());
    EXPECT_EQ(tree->theTreeTW->currentIndex(), target);
}

// A fresh home has no media folder yet: the start says nothing of it, and the style sheets parse.
TEST_F(TreeWindowTest, MissingMediaFolderIsNoConsoleLineAndStyleSheetsParse)
{
    const QString missing = dir.filePath("Pictures");
    guitest::setSetting(QStringLiteral("MediaPath"), missing);
    theConsoleLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectConsole);
    makeWindow();
    tree->show();
    // Kept in a variable because a failing ASSERT returns at once and would leave collectConsole
    // installed for the tests that follow.
    const bool exposed = QTest::qWaitForWindowExposed(tree.get());
    tree->resize(180, 400);
    tree->slotProfileChanged();
    tree->hide();
    tree->show();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(exposed);
    EXPECT_TRUE(theConsoleLines.isEmpty()) << qPrintable(theConsoleLines.join(QLatin1Char('\n')));

    // Once the folder exists it is found and marked without a word.
    ASSERT_TRUE(QDir().mkpath(missing));
    theConsoleLines.clear();
    // The return value is ignored here: previous still holds the handler to go back to.
    qInstallMessageHandler(collectConsole);
    const QModelIndex target = folder(missing);
    tree->selectMediaFolder();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(theConsoleLines.isEmpty()) << theConsoleLines.join('\n').toStdString();
    EXPECT_EQ(tree->theTreeTW->currentIndex(), target);
}

TEST_F(TreeWindowTest, MissingMediaFolderOpensTheTreeAtItsNearestFolder)
{
    // A fresh home has no picture folder yet; it is made with the first snapshot.
    const QString missing = dir.filePath("Pictures/Kestrix");
    guitest::setSetting(QStringLiteral("MediaPath"), missing);
    makeWindow();
    // Neither Pictures nor Pictures/Kestrix exists, so the nearest existing folder is the
    // temporary one itself.
    const QModelIndex nearest = folder(dir.path());
    ASSERT_TRUE(nearest.isValid());
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    EXPECT_TRUE(guitest::waitFor([&] { return tree->theTreeTW->isExpanded(nearest); }));
    // Not marked as the media folder, and the setting stays.
    EXPECT_TRUE(tree->theTreeTW->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(guitest::setting(QStringLiteral("MediaPath")).toString(), missing);
}

TEST_F(TreeWindowTest, DoubleClickAndFolderDialogWriteTheMediaPath)
{
    makeWindow();
    const QModelIndex target = folder(dir.filePath("f07"));
    ASSERT_TRUE(target.isValid());
    tree->theTreeTW->setCurrentIndex(target);
    QTest::mouseDClick(tree.get(), Qt::LeftButton);
    EXPECT_EQ(guitest::setting(QStringLiteral("MediaPath")).toString(), QDir::toNativeSeparators(dir.filePath("f07")));

    QString askedAt;
    // The runner takes the dialog's place and captures locals by reference, so it has to be
    // removed before the test returns.
    MvTreeGalleryWindow::setFolderDialogRunner([&](QWidget*, const QString& start) {
        askedAt = start;
        return dir.filePath("f09");
    });
    tree->contextAction()->trigger();
    MvTreeGalleryWindow::setFolderDialogRunner(nullptr);
    EXPECT_EQ(askedAt, QDir::toNativeSeparators(dir.filePath("f07")));
    EXPECT_EQ(guitest::setting(QStringLiteral("MediaPath")).toString(), dir.filePath("f09"));
}

TEST_F(TreeWindowTest, ButtonsScrollRowByRow)
{
    makeWindow();
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    const QModelIndex root = folder(dir.path());
    // Waiting for the last of the 40 folders makes the tree longer than the window, and f10 at the
    // top leaves rows to scroll to in both directions.
    ASSERT_TRUE(folder(dir.filePath("f39")).isValid());
    tree->theTreeTW->expand(root);
    tree->theTreeTW->scrollTo(folder(dir.filePath("f10")), QAbstractItemView::PositionAtTop);
    QScrollBar* bar = tree->theTreeTW->verticalScrollBar();
    const int start = bar->value();
    tree->slotScrollDownPressed();
    ASSERT_TRUE(tree->scrollTimer());
    EXPECT_EQ(tree->scrollTimer()->interval(), 1000);
    // Called directly, so the test need not wait out the first 1000 ms; this first repeat shortens
    // the interval to 500.
    tree->slotScrollTimerElapsed();
    EXPECT_EQ(tree->scrollTimer()->interval(), 500);
    tree->slotScrollReleased();
    EXPECT_FALSE(tree->scrollTimer());
    const int down = bar->value();
    EXPECT_GT(down, start);
    // No timer step this time: the press alone has to move the bar up.
    tree->slotScrollUpPressed();
    tree->slotScrollReleased();
    EXPECT_LT(bar->value(), down);
}

TEST_F(TreeWindowTest, SelectedFolderShowsNoDiskIconAt175)
{
    guitest::setSetting(QStringLiteral("ScalingFactor"), 175);
    makeWindow();
    const QModelIndex target = folder(dir.filePath("f03"));
    ASSERT_TRUE(target.isValid());
    guitest::setSetting(QStringLiteral("MediaPath"), dir.filePath("f03"));
    // Only the marked folder loses its picture: f03 yields no pixmap at size 16, while its
    // neighbour f04 still has an icon.
    EXPECT_TRUE(tree->treeModel()->data(target, Qt::DecorationRole).value<QIcon>().pixmap(16).isNull());
    EXPECT_EQ(tree->treeModel()->data(target, Qt::ToolTipRole).toString(),
              QDir::toNativeSeparators(dir.filePath("f03")));
    EXPECT_FALSE(tree->treeModel()->data(folder(dir.filePath("f04")), Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(TreeWindowTest, RetryFindsAFolderLoadedLater)
{
    makeWindow();
    const QString deep = dir.filePath("f20/inner");
    guitest::setSetting(QStringLiteral("MediaPath"), deep);
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
    EXPECT_FALSE(MvTreeView::isStartSearchPending()); // the first paint started the search
    // The start search is already spent, so the retry is called by hand. The path is looked up
    // anew on each poll, since its folder may be listed late.
    tree->theTreeTW->slotScrollOnStart();
    EXPECT_TRUE(guitest::waitFor(
        [&] { return tree->theTreeTW->currentIndex() == tree->treeModel()->index(deep); }, 8000));
}

} // namespace

/*
 * Checks the gallery's file model against real files in temporary folders: which folders it lists,
 * how it sorts and flags rows, when thumbnails are made, kept or dropped, and how a background
 * copy greys its items. The file system model underneath lists and watches folders in its own
 * time, so the tests write files, call show() to wait for an expected row count, and poll again
 * after changes on disk. Thumbnails and copies finish later too and report back to the model
 * through events, which is why indexes and flags are read only after a wait.
 */
#include "backgroundcopier.h"
#include "guitestenv.h"
#include "mvgalleryfilemodel.h"
#include "mvgalleryfolders.h"
#include "mviconthread.h"
#include "mvthumbnailcache.h"

#include <rkimage.h>
#include <rkappstatus.h>
#include <rkimagetools.h>
#include <rksignalcenter.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileSystemModel>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>

namespace {

// The index file tlapse_idx.kestrix matches these filters too, a stack's *.kxsi does not.
const QStringList kImageFilters = {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.kestrix")};

// Writes the files in order, each one a second older modification time than the next.
void writeFiles(const QString& folder, const QStringList& names)
{
    QDir().mkpath(folder);
    // Starting 100 seconds back keeps the stamps in the past for up to 100 files, and whole
    // seconds keep them distinct on coarse file systems.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
    int second = 0;
    for (const QString& name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush(); // the write must not land after the time is set
        ASSERT_TRUE(file.setFileTime(base.addSecs(second++), QFileDevice::FileModificationTime));
    }
}

// The files are written in the order given, so the first is the oldest.
struct FolderCase
{
    const char* name;
    std::vector<const char*> files;
    bool stack;
    bool timeLapse;
};

class FolderKindTest : public ::testing::TestWithParam<FolderCase>
{
};

// Both questions are put to the same folder, so a case also shows that one kind is not taken for
// the other.
TEST_P(FolderKindTest, StackAndTimeLapseTests)
{
    QTemporaryDir dir;
    QStringList files;
    for (const char* file : GetParam().files)
        files << QLatin1String(file);
    writeFiles(dir.path(), files);
    EXPECT_EQ(isStackFolder(dir.path()), GetParam().stack);
    EXPECT_EQ(isTimeLapseFolder(dir.path(), kImageFilters), GetParam().timeLapse);
}

// Three images are the least for a time-lapse: 0001 to 0003 pass, 0001 and 0002 do not. The
// numbers must form a run without gaps, but not in order of age: 7, 5, 6 pass while 1, 3, 5 fail.
// With an index file the other names need no numbers, yet index plus one image is still too few. A
// number counts only at the start of the name.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderKindTest,
    ::testing::Values(FolderCase{"Stack", {"x.kxsi"}, true, false},
                      FolderCase{"Numbered", {"0001_a.jpg", "0002_a.jpg", "0003_a.jpg"}, false, true},
                      FolderCase{"TwoNumbered", {"0001_a.jpg", "0002_a.jpg"}, false, false},
                      FolderCase{"Sparse", {"1_x.jpg", "3_x.jpg", "5_x.jpg"}, false, false},
                      FolderCase{"Descending", {"7_x.jpg", "5_x.jpg", "6_x.jpg"}, false, true},
                      FolderCase{"IndexFile", {"tlapse_idx.kestrix", "a.jpg", "b.jpg"}, false, true},
                      FolderCase{"IndexFileOnlyTwo", {"tlapse_idx.kestrix", "a.jpg"}, false, false},
                      FolderCase{"Unnumbered", {"a_1.jpg", "b_2.jpg", "_3.jpg"}, false, false},
                      FolderCase{"Empty", {}, false, false}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

class GalleryFileModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        model = std::make_unique<MvGalleryFileModel>(nullptr, nullptr);
        model->sourceFileModel()->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        model->sourceFileModel()->setNameFilters(kImageFilters + QStringList{QStringLiteral("*.kxsi")});
        // Files that match no filter are hidden; by default the file system model would show them
        // disabled, and they would count as rows.
        model->sourceFileModel()->setNameFilterDisables(false);
        model->imageFilters() = kImageFilters;
        // The top of the file system, so that a temporary folder lies below it wherever it is.
        model->setSourceRootPath(QDir::rootPath());
    }

    // Shows the folder and waits until the file system model has listed it and its sub-folders.
    void show(const QString& path, int rows)
    {
        model->setRootFolder(QDir(path));
        // The index is looked up anew at each poll, because the folder may not be known yet at the
        // first. No view is attached that would ask for more rows, so fetchMore() is called here.
        ASSERT_TRUE(guitest::waitFor([&] {
            const QModelIndex root = model->index(path);
            if (root.isValid() && model->canFetchMore(root))
                model->fetchMore(root);
            return root.isValid() && model->rowCount(root) == rows;
        })) << rows;
    }

    // Gives the names in the model's own row order, so it can be used to check sorting.
    QStringList names(const QString& path)
    {
        QStringList result;
        const QModelIndex root = model->index(path);
        for (int row = 0; row < model->rowCount(root); ++row)
            result << model->index(row, 0, root).data().toString();
        return result;
    }

    // Declared before the model, so the model is gone before the folder is deleted.
    QTemporaryDir dir;
    std::unique_ptr<MvGalleryFileModel> model;
};

TEST_F(GalleryFileModelTest, ListsOnlyStackAndTimeLapseFolders)
{
    const QString root = dir.path();
    writeFiles(root + "/S", {"x.kxsi"});
    writeFiles(root + "/T", {"0001_a.jpg", "0002_a.jpg", "0003_a.jpg"});
    writeFiles(root + "/U", {"1_x.jpg", "3_x.jpg", "5_x.jpg"});
    writeFiles(root + "/V", {"tlapse_idx.kestrix", "a.jpg", "b.jpg"});
    // An empty folder is neither a stack nor a time-lapse, so W must be missing just like U with
    // its gaps.
    QDir().mkpath(root + "/W");
    show(root, 3);
    // Only the choice of folders matters here, so the row order is taken out of the comparison.
    QStringList listed = names(root);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"S", "T", "V"}));
}

TEST_F(GalleryFileModelTest, NewestFirstWithDefaultRoles)
{
    const QString root = dir.path();
    // Invalid until the first file is made, which is therefore taken at once.
    QDateTime before;
    for (const char* name : {"old.jpg", "mid.jpg", "new.jpg"}) {
        const QString path = root + QLatin1Char('/') + QLatin1String(name);
        // Each file must be born later than the one before. The kernel stamps files from a
        // coarse clock, which on a busy machine can lag the wall clock by more than a tick: a
        // file that shares the time of the one before is made again until its time is later.
        for (;;) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            const QDateTime made = creationTime(QFileInfo(path));
            if (!before.isValid() || made > before) {
                before = made;
                break;
            }
            ASSERT_TRUE(QFile::remove(path));
        }
    }
    show(root, 3);
    // The rows may all be there before they are in their final order, so the order is waited for
    // as well.
    ASSERT_TRUE(guitest::waitFor([&] { return names(root) == QStringList({"new.jpg", "mid.jpg", "old.jpg"}); }))
        << names(root).join(',').toStdString();
    const QModelIndex item = model->index(root + "/mid.jpg");
    ASSERT_TRUE(item.isValid());
    // Selectable 1, editable 2, drag 4, drop 8 and enabled 32 make 47.
    EXPECT_EQ(int(model->flags(item)), 47);
    EXPECT_FALSE(item.data(MvGalleryFileModel::ItemFlagsRole).isValid());
    EXPECT_EQ(item.data(Qt::ToolTipRole).toString(), QStringLiteral("mid.jpg"));
    EXPECT_EQ(item.data(Qt::TextAlignmentRole).toInt(), 33);
    EXPECT_EQ(item.data(QFileSystemModel::FilePathRole).toString(), root + "/mid.jpg");
    EXPECT_FALSE(item.data(MvGalleryFileModel::IsCurrentRole).toBool());

    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    // The value is stored although setData() returns false, and no dataChanged goes out: a caller
    // cannot tell success from the result and has to repaint by itself.
    EXPECT_FALSE(model->setData(item, 0, MvGalleryFileModel::ItemFlagsRole));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(int(model->flags(item)), 0);
    EXPECT_EQ(item.data(MvGalleryFileModel::ItemFlagsRole).toInt(), 0);
    // An invalid variant removes the stored flags, which is different from storing 0: the defaults
    // come back.
    model->setData(item, QVariant(), MvGalleryFileModel::ItemFlagsRole);
    EXPECT_EQ(int(model->flags(item)), 47);
    EXPECT_FALSE(model->setData(QModelIndex(), 0, MvGalleryFileModel::ItemFlagsRole));

    model->setCurrentFile(root + "/old.jpg");
    EXPECT_TRUE(model->index(root + "/old.jpg").data(MvGalleryFileModel::IsCurrentRole).toBool());
    model->setRootFolder(QDir(root)); // the same folder keeps the current item
    EXPECT_TRUE(model->index(root + "/old.jpg").data(MvGalleryFileModel::IsCurrentRole).toBool());
}

// Flags stored for a removed row must not turn up again on a file that arrives later.
TEST_F(GalleryFileModelTest, RemovedRowsDropTheirStoredFlags)
{
    const QString root = dir.path();
    writeFiles(root, {"a.jpg", "b.jpg"});
    show(root, 2);
    const QModelIndex item = model->index(root + "/a.jpg");
    model->setData(item, 0, MvGalleryFileModel::ItemFlagsRole);
    ASSERT_TRUE(QFile::remove(root + "/a.jpg"));
    ASSERT_TRUE(guitest::waitFor([&] { return model->rowCount(model->index(root)) == 1; }));
    writeFiles(root, {"c.jpg"});
    ASSERT_TRUE(guitest::waitFor([&] { return model->index(root + "/c.jpg").isValid(); }));
    // The newcomer has the default flags, not the 0 stored for a.jpg.
    EXPECT_EQ(int(model->flags(model->index(root + "/c.jpg"))), 47);
}

TEST_F(GalleryFileModelTest, ThumbnailCachesFollowIconSizeAndRoot)
{
    // Called to bring the image tools into being; the returned pointer is not needed.
    RkImageTools::getInstance();
    const QString root = dir.path();
    QImage picture(200, 150, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(root + "/a.png"));
    writeFiles(root + "/T", {"0001_a.jpg", "0002_a.jpg", "0003_a.jpg"});
    show(root, 2);
    // Kept across the wait below: the file system model may lay the folder out again meanwhile.
    const QPersistentModelIndex item = model->index(root + "/a.png");
    EXPECT_FALSE(item.data(Qt::DecorationRole).value<QIcon>().isNull()); // the file system's icon
    model->slotViewIconSizeChanged(QSize(100, 75));
    QSignalSpy ready(model.get(), &MvGalleryFileModel::signalIconReady);
    // The first request after the size change only starts the work; the finished icon is announced
    // by the signal and read by a second request.
    item.data(Qt::DecorationRole);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(ready.first().first().toModelIndex(), item);
    const QIcon icon = item.data(Qt::DecorationRole).value<QIcon>();
    // 200 x 150 shrinks to exactly 100 x 75, so the size does not depend on rounding.
    EXPECT_EQ(icon.availableSizes(QIcon::Normal), QList<QSize>{QSize(100, 75)});
    EXPECT_EQ(icon.availableSizes(QIcon::Selected), QList<QSize>{QSize(100, 75)});

    // No plug-in answers for folders here: put one in by hand.
    model->folderThread()->cache()->insert(root + "/T", std::make_shared<RkImage>(100, 75, 4, RkImage::Depth8), 30000,
                                           QDateTime::currentDateTime());
    // Setting the folder that is already shown keeps the thumbnails.
    model->setRootFolder(QDir(root));
    EXPECT_EQ(model->imageThread()->cache()->count(), 1);
    // A smaller size keeps both caches, since the larger thumbnails can still serve.
    model->slotViewIconSizeChanged(QSize(50, 37));
    EXPECT_EQ(model->imageThread()->cache()->count(), 1);
    EXPECT_EQ(model->folderThread()->cache()->count(), 1);
    // Growing again empties the image cache, even though the thumbnail in it was made at this very
    // size: the new size is compared with the last one. The folder cache is kept.
    model->slotViewIconSizeChanged(QSize(100, 75));
    EXPECT_EQ(model->imageThread()->cache()->count(), 0);
    EXPECT_EQ(model->folderThread()->cache()->count(), 1);
}

// Every paint of the gallery asks for the icons it shows: a picture whose thumbnail cannot be made
// is decoded once, and again only when the file has changed.
TEST_F(GalleryFileModelTest, AFailedThumbnailIsMadeAgainOnlyAfterTheFileChanged)
{
    RkImageTools::getInstance();
    const QString root = dir.path();
    const QString path = root + "/cut.jpg";
    QImage picture(400, 300, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path));
    // Cut to 200 bytes, the file still exists and is listed, but it cannot be decoded.
    ASSERT_TRUE(QFile(path).resize(200));
    // Atomic, because the direct connection runs the counter in whichever thread sends the signal.
    std::atomic<int> attempts{0};
    const QMetaObject::Connection counting = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaGetImage, RkSignalCenter::getInstance(),
        [&](const QString& name, RkImage**, int, RkAppStatus&) {
            if (name == path)
                ++attempts;
        },
        Qt::DirectConnection);
    show(root, 1);
    model->slotViewIconSizeChanged(QSize(100, 75));
    for (int paint = 0; paint < 5; ++paint) {
        model->index(path).data(Qt::DecorationRole);
        // Waiting for an empty queue before the next paint matters: a request still pending could
        // hide a repeated one. The test for attempts > 0 keeps the wait from ending before the
        // first decode.
        ASSERT_TRUE(guitest::waitFor([&] { return attempts > 0 && MvIconThread::pendingRequests() == 0; }));
    }
    EXPECT_EQ(attempts, 1) << "decode attempts for one broken file";

    // Written to in place, still broken: looked at once more.
    {
        // The block closes the file, so the added bytes are on disk before the next paint.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("more");
    }
    for (int paint = 0; paint < 3; ++paint) {
        model->index(path).data(Qt::DecorationRole);
        // The first pass waits for the second decode; the two passes after it must not add a
        // third.
        ASSERT_TRUE(guitest::waitFor([&] { return attempts > 1 && MvIconThread::pendingRequests() == 0; }));
    }
    EXPECT_EQ(attempts, 2) << "decode attempts after the file changed";

    // The file is mended as the program writes files: a whole picture renamed over it.
    const QString whole = root + "/whole.tmp";
    // The format is named because Qt cannot tell it from the suffix .tmp.
    ASSERT_TRUE(picture.save(whole, "JPG"));
    const qint64 size = QFileInfo(whole).size();
    // QFile::rename() does not overwrite, so the broken file has to be removed first.
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(whole, path));
    // Waits until the model itself knows the new file; a paint before that could still be judged
    // by the old one.
    ASSERT_TRUE(guitest::waitFor([&] { return model->fileInfo(model->index(path)).size() == size; }));
    QSignalSpy ready(model.get(), &MvGalleryFileModel::signalIconReady);
    model->index(path).data(Qt::DecorationRole);
    ASSERT_TRUE(guitest::waitFor([&] { return !ready.isEmpty(); }));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(model->index(path).data(Qt::DecorationRole).value<QIcon>().availableSizes(QIcon::Normal),
              QList<QSize>{QSize(100, 75)});
    // The lambda refers to local variables, so it must be cut off before they go.
    QObject::disconnect(counting);
}

TEST_F(GalleryFileModelTest, RequestOfARemovedRowSignalsNothing)
{
    const QString root = dir.path();
    writeFiles(root, {"a.jpg", "b.jpg"});
    show(root, 2);
    const QString path = root + "/a.jpg";
    // Starts as true to prove that the constructor writes the answer: no earlier request for this
    // path was waiting.
    bool pending = true;
    // The request is made by hand and given to no thread, so the test decides when its answer
    // arrives.
    auto* request = new MvIconThread::IconRequest(path, QSize(100, 75), QDateTime(), &pending);
    ASSERT_FALSE(pending);
    QSignalSpy ready(model.get(), &MvGalleryFileModel::signalIconReady);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(guitest::waitFor([&] { return model->rowCount(model->index(root)) == 1; }));
    // Removing the row cancels the request but does not delete it; the event posted next still
    // needs it.
    EXPECT_TRUE(request->cancelled);
    QCoreApplication::postEvent(model.get(), new MvIconThread::IconReadyEvent(request));
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 0);
    // No icon is announced, yet the request must not stay counted as pending.
    EXPECT_EQ(MvIconThread::pendingRequests(), 0);
}

// Notes the flags of the items as the copier's end event arrives, before the model handles it.
class FlagsAtEnd : public QObject
{
public:
    FlagsAtEnd(MvGalleryFileModel* model, QStringList paths)
        : m_model(model)
        , m_paths(std::move(paths))
    {
    }
    QList<int> flags;

protected:
    // An event filter on the model runs before the model's own handler, so the flags read here are
    // those from before the end is dealt with.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == BackgroundCopier::kFinished) {
            for (const QString& path : qAsConst(m_paths))
                flags << int(m_model->flags(m_model->index(path)));
        }
        // Lets the event go on to the model, which needs it to free the items still grey.
        return false;
    }

private:
    MvGalleryFileModel* m_model;
    QStringList m_paths;
};

TEST_F(GalleryFileModelTest, BackgroundCopyGreysItemsUntilTheirEvents)
{
    const QString root = dir.path();
    writeFiles(root, {"a.jpg", "b.jpg"});
    QTemporaryDir cloud;
    writeFiles(cloud.path(), {"b.jpg"});
    // Gives the file in the target folder a content of its own, so that overwriting it would show.
    QFile existing(cloud.filePath("b.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    show(root, 2);
    const QStringList paths{root + "/a.jpg", root + "/b.jpg"};
    FlagsAtEnd atEnd(model.get(), paths);
    model->installEventFilter(&atEnd);
    // An empty list starts no copier and says so.
    EXPECT_FALSE(model->startBackgroundCopy({}, cloud.path()));
    ASSERT_TRUE(model->startBackgroundCopy({model->index(paths[0]), model->index(paths[1])}, cloud.path()));
    EXPECT_EQ(int(model->flags(model->index(paths[0]))), 0);
    EXPECT_EQ(int(model->flags(model->index(paths[1]))), 0);
    // The filter fills the list in the same delivery in which the model then handles the event, so
    // both are done when the wait ends.
    ASSERT_TRUE(guitest::waitFor([&] { return !atEnd.flags.isEmpty(); }));
    // a.jpg was freed by the event of its own copy, so it has 47 while b.jpg still has 0.
    EXPECT_EQ(atEnd.flags, (QList<int>{47, 0})); // the failed copy waits for the end
    EXPECT_EQ(int(model->flags(model->index(paths[1]))), 47);
    EXPECT_TRUE(QFile::exists(cloud.filePath("a.jpg")));
    QFile kept(cloud.filePath("b.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

TEST_F(GalleryFileModelTest, DestroyedWhileCopying)
{
    const QString root = dir.path();
    writeFiles(root, {"a.jpg", "b.jpg", "c.jpg"});
    QTemporaryDir cloud;
    show(root, 3);
    QModelIndexList items;
    for (int row = 0; row < 3; ++row)
        items << model->index(row, 0, model->index(root));
    ASSERT_TRUE(model->startBackgroundCopy(items, cloud.path()));
    model.reset(); // waits for the copier; no event reaches a destroyed model
    // Would deliver any event left over from the copier; getting past this line is the whole
    // check.
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace

#include "guitestenv.h"
#include "mvgalleryfilemodel.h"
#include "mvgalleryfolders.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const QStringList kImageFilters = {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.kestrix")};

// Writes the files in order, each one a second older modification time than the next.
void writeFiles(const QString& folder, const QStringList& names)
{
    QDir().mkpath(folder);
    const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
    int second = 0;
    for (const QString& name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush(); // the write must not land after the time is set
        ASSERT_TRUE(file.setFileTime(base.addSecs(second++), QFileDevice::FileModificationTime));
    }
}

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
        model->sourceFileModel()->setNameFilterDisables(false);
        model->imageFilters() = kImageFilters;
        model->setSourceRootPath(QDir::rootPath());
    }

    // Shows the folder and waits until the file system model has listed it and its sub-folders.
    void show(const QString& path, int rows)
    {
        model->setRootFolder(QDir(path));
        ASSERT_TRUE(guitest::waitFor([&] {
            const QModelIndex root = model->index(path);
            if (root.isValid() && model->canFetchMore(root))
                model->fetchMore(root);
            return root.isValid() && model->rowCount(root) == rows;
        })) << rows;
    }

    QStringList names(const QString& path)
    {
        QStringList result;
        const QModelIndex root = model->index(path);
        for (int row = 0; row < model->rowCount(root); ++row)
            result << model->index(row, 0, root).data().toString();
        return result;
    }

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
    QDir().mkpath(root + "/W");
    show(root, 3);
    QStringList listed = names(root);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"S", "T", "V"}));
}

TEST_F(GalleryFileModelTest, NewestFirstWithDefaultRoles)
{
    const QString root = dir.path();
    for (const char* name : {"old.jpg", "mid.jpg", "new.jpg"}) {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QDateTime made = creationTime(QFileInfo(file.fileName()));
        // The next file must be born later than this one.
        while (QDateTime::currentDateTime() <= made.addMSecs(10)) {
        }
    }
    show(root, 3);
    ASSERT_TRUE(guitest::waitFor([&] { return names(root) == QStringList({"new.jpg", "mid.jpg", "old.jpg"}); }))
        << names(root).join(',').toStdString();
    const QModelIndex item = model->index(root + "/mid.jpg");
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(int(model->flags(item)), 47);
    EXPECT_FALSE(item.data(MvGalleryFileModel::ItemFlagsRole).isValid());
    EXPECT_EQ(item.data(Qt::ToolTipRole).toString(), QStringLiteral("mid.jpg"));
    EXPECT_EQ(item.data(Qt::TextAlignmentRole).toInt(), 33);
    EXPECT_EQ(item.data(QFileSystemModel::FilePathRole).toString(), root + "/mid.jpg");
    EXPECT_FALSE(item.data(MvGalleryFileModel::IsCurrentRole).toBool());

    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model->setData(item, 0, MvGalleryFileModel::ItemFlagsRole));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(int(model->flags(item)), 0);
    EXPECT_EQ(item.data(MvGalleryFileModel::ItemFlagsRole).toInt(), 0);
    model->setData(item, QVariant(), MvGalleryFileModel::ItemFlagsRole);
    EXPECT_EQ(int(model->flags(item)), 47);
    EXPECT_FALSE(model->setData(QModelIndex(), 0, MvGalleryFileModel::ItemFlagsRole));

    model->setCurrentFile(root + "/old.jpg");
    EXPECT_TRUE(model->index(root + "/old.jpg").data(MvGalleryFileModel::IsCurrentRole).toBool());
    model->setRootFolder(QDir(root)); // the same folder keeps the current item
    EXPECT_TRUE(model->index(root + "/old.jpg").data(MvGalleryFileModel::IsCurrentRole).toBool());
}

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
    EXPECT_EQ(int(model->flags(model->index(root + "/c.jpg"))), 47);
}

} // namespace

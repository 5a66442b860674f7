// The media folder a recording or a series writes into, changed under it while it runs: each
// change is told as what it is.
#include "mediafolderwatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

struct FolderChange
{
    const char* name;
    // Changes the folder `media` (in `base`) as the user or another program does.
    std::function<bool(const QString& base, const QString& media)> change;
    const char* told; // a part of what the user is told
};

const FolderChange kChanges[] = {
    {"Renamed", [](const QString& base, const QString& media) { return QDir().rename(media, base + "/moved"); },
     "is gone"},
    {"Replaced",
     [](const QString& base, const QString& media) {
         return QDir().rename(media, base + "/moved") && QDir().mkpath(media);
     },
     "was replaced by another folder"},
    {"LinkRepointed",
     [](const QString& base, const QString& media) {
         return QDir().mkpath(base + "/other") && QFile::remove(media) && QFile::link(base + "/other", media);
     },
     "is a link that now leads to another folder"},
};

class MediaFolderWatchChange : public testing::TestWithParam<FolderChange>
{
};

TEST_P(MediaFolderWatchChange, IsToldAsWhatItIs)
{
    const FolderChange& change = GetParam();
    QTemporaryDir base;
    const QString media = base.filePath("media");
    // The link row watches a media folder that is a link to a folder.
    if (QString(change.name) == QLatin1String("LinkRepointed")) {
        ASSERT_TRUE(QDir().mkpath(base.filePath("first")));
        ASSERT_TRUE(QFile::link(base.filePath("first"), media));
    } else {
        ASSERT_TRUE(QDir().mkpath(media));
    }
    MediaFolderWatch watch;
    ASSERT_TRUE(watch.note(media));
    EXPECT_TRUE(watch.changeReason().isEmpty());
    ASSERT_TRUE(change.change(base.path(), media));
    const QString reason = watch.changeReason();
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(media))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QLatin1String(change.told))) << reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Changes, MediaFolderWatchChange, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<FolderChange>& info) { return std::string(info.param.name); });

} // namespace

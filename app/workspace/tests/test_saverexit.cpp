// The end of the program: jobs still queued are written before the saver thread ends, and later
// requests fail. One saver per process, so this runs in a program of its own.
#include "workspacetestenv.h"

#include "mvsnapshotmediasaver.h"
#include "rksignalcenter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <FreeImage.h>

namespace workspacetest {
namespace {

using SaverExitTest = WorkspaceTest;

TEST_F(SaverExitTest, QueuedJobsAreWrittenBeforeTheThreadEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    guitest::setSetting(QStringLiteral("MediaPath"), dir.path());
    guitest::setSetting(QStringLiteral("ST_ShowImage"), false);
    installMedium(QSize(320, 240), 3, RkImage::Depth8);
    MvSnapshotMediaSaver* saver = MvSnapshotMediaSaver::getInstance(&undoStack, nullptr);
    RkSignalCenter::getInstance()->emitSignalAppAboutToStart();

    saver->holdWriting(true);
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        paths << dir.filePath(QStringLiteral("job%1.png").arg(i));
        ASSERT_TRUE(saver->queueCurrentImage(paths.last(), 8, FIF_PNG, 0, nullptr));
    }
    ASSERT_EQ(saver->unwrittenJobs(), 3);

    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
    for (const QString& path : paths)
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
    EXPECT_TRUE(saver->isFinished());

    StatusCapture capture;
    bool handled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaSaveRequest(QStringLiteral("Image"), handled, status,
                                                              RkMediaInfo::QualityDefault, true);
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_TRUE(status.getMessage().startsWith(QStringLiteral("File save error: %1/Image_").arg(dir.path())));
    // A second trigger does nothing.
    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
}

} // namespace
} // namespace workspacetest

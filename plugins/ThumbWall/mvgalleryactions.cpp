// The gallery bar's actions on the selected thumbnails: trash, print, external analysis and the
// copy into the cloud folder.
#include "mvguigallerywindow.h"

#include "mvgalleryfilemodel.h"
#include "mvgallerylistview.h"

#include <mvdialogs.h>
#include <rkappsettings.h>
#include <rkappstatus.h>
#include <rkimage.h>
#include <rksignalcenter.h>

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace {

MvGuiGalleryWindow::PrintDialogRunner& printDialogRunner()
{
    static MvGuiGalleryWindow::PrintDialogRunner runner = &MvDialogs::execPrintDialog;
    return runner;
}

} // namespace

void MvGuiGalleryWindow::setPrintDialogRunner(PrintDialogRunner runner)
{
    printDialogRunner() = runner ? std::move(runner) : PrintDialogRunner(&MvDialogs::execPrintDialog);
}

QRect fitPrintViewport(const QRect& printable, const QSize& pixmapSize)
{
    return QRect(printable.topLeft(), pixmapSize.scaled(printable.size(), Qt::KeepAspectRatio));
}

QModelIndex MvGuiGalleryWindow::singleSelectedIndex() const
{
    if (!m_listView)
        return QModelIndex();
    const QItemSelection selection = m_listView->selectionModel()->selection();
    if (selection.size() != 1 || selection.first().indexes().size() != 1)
        return QModelIndex();
    return selection.first().indexes().first();
}

void MvGuiGalleryWindow::slotTrashButtonClicked()
{
    if (!m_listView || !m_fileModel)
        return;
    // Paths, not indexes: the model may re-sort while the question waits.
    QStringList paths;
    for (const QModelIndex& index : m_listView->selectionModel()->selectedIndexes())
        paths << m_fileModel->fileInfo(index).absoluteFilePath();
    if (paths.isEmpty())
        return;
    const auto answer = QMessageBox::question(
        this, tr("Delete File"), tr("Are you sure you want to move selected image/images to system trash?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        m_listView->selectionModel()->clearSelection();
        return;
    }
    // Without its data folder Qt would set up the trash relative to the working folder: create
    // it first, and move nothing when that fails.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return;
    // The desktop trash, silently: a file that cannot go there simply stays.
    for (const QString& path : qAsConst(paths))
        QFile::moveToTrash(path);
}

void MvGuiGalleryWindow::slotPrintButtonClicked()
{
    const QModelIndex index = singleSelectedIndex();
    if (!index.isValid())
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    if (!printDialogRunner()(&printer, this))
        return;
    QPainter painter(&printer);
    const QRect printable = painter.viewport();
    RkImage* answer = nullptr;
    RkAppStatus status;
    emit RkSignalCenter::getInstance()->signalMediaGetImage(m_fileModel->fileInfo(index).absoluteFilePath(), &answer,
                                                            0, status);
    const std::unique_ptr<RkImage> image(answer);
    // No answer at all is a failed request too: the page stays blank and the log says why.
    if (!image && !status.isError())
        status = RkAppStatus(RkAppStatus::Error, 0, "No image could be read for printing",
                             "MvGuiGalleryWindow::slotPrintButtonClicked");
    if (status.isError() || !image) {
        status.logStatus();
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image->getQImage(QRect()));
    m_lastPrintRect = fitPrintViewport(printable, pixmap.size());
    painter.setViewport(m_lastPrintRect);
    painter.setWindow(pixmap.rect());
    painter.drawPixmap(0, 0, pixmap);
}

void MvGuiGalleryWindow::slotAnalyseButtonClicked()
{
    const QModelIndex index = singleSelectedIndex();
    if (!index.isValid())
        return;
    const QStringList arguments{QDir::toNativeSeparators(m_fileModel->fileInfo(index).absoluteFilePath())};
    const QString program =
        QDir::toNativeSeparators(RkAppSettings::value(QStringLiteral("Analyze_app_path")).toString());
    // An argument vector, never a shell command: blanks and quotes in the path stay one argument.
    if (isExecutableProgram(program))
        QProcess::startDetached(program, arguments);
}

void MvGuiGalleryWindow::slotCloudButtonClicked()
{
    if (!m_listView || !m_fileModel)
        return;
    const QString folder = RkAppSettings::value(QStringLiteral("CloudPath")).toString();
    const QModelIndexList items = m_listView->selectionModel()->selectedIndexes();
    if (!items.isEmpty())
        m_fileModel->startBackgroundCopy(items, folder);
}

/*
 * Shows the outcome of writing an annotated copy in one non-modal box, which is created when
 * needed and refilled by later calls while it is still open.
 */
#include "mvannotatedcopynote.h"

#include "rkappstatus.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>

void MvAnnotatedCopyNote::show(QWidget* parent, const QString& copyPath, const RkAppStatus& written)
{
    // The box deletes itself when closed and also goes with its parent. The guarded pointer then
    // becomes null and the next call makes a new box; while one is open, the parent passed in is
    // not used.
    static QPointer<QMessageBox> theNote;
    if (!theNote) {
        theNote = new QMessageBox(parent);
        theNote->setObjectName(QStringLiteral("annotatedCopyNote"));
        theNote->setAttribute(Qt::WA_DeleteOnClose);
        theNote->setStandardButtons(QMessageBox::Ok);
        theNote->setModal(false);
    }
    const QString path = QDir::toNativeSeparators(copyPath);
    if (written.isError()) {
        // The system's reason where the writer gave one.
        const RkAppStatus cause = written.getFirstCause();
        const QString reason = cause.isError() ? cause.getMessage() : written.getMessage();
        theNote->setIcon(QMessageBox::Warning);
        theNote->setWindowTitle(tr("Annotated image not saved"));
        theNote->setText(tr("The image with its annotations and measurements could not be saved as a copy:\n%1\n%2")
                             .arg(path, reason));
    } else {
        theNote->setIcon(QMessageBox::Information);
        theNote->setWindowTitle(tr("Annotated image saved"));
        theNote->setText(tr("The image with its annotations and measurements was saved as a copy:\n%1").arg(path));
    }
    // A box that is already open may lie behind other windows, so it is raised as well.
    theNote->show();
    theNote->raise();
}

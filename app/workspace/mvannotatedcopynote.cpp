#include "mvannotatedcopynote.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>

void MvAnnotatedCopyNote::show(QWidget* parent, const QString& copyPath)
{
    static QPointer<QMessageBox> theNote;
    if (!theNote) {
        theNote = new QMessageBox(QMessageBox::Information, tr("Annotated image saved"), QString(), QMessageBox::Ok,
                                  parent);
        theNote->setObjectName(QStringLiteral("annotatedCopyNote"));
        theNote->setAttribute(Qt::WA_DeleteOnClose);
        theNote->setModal(false);
    }
    theNote->setText(tr("The image with its annotations and measurements was saved as a copy:\n%1")
                         .arg(QDir::toNativeSeparators(copyPath)));
    theNote->show();
    theNote->raise();
}

#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;
class RkAppStatus;

// Tells the user what became of an annotated image that another medium replaced: the image with
// its objects drawn in was written to a copy beside it, or the copy could not be written (the
// objects go with the image either way). The note does not wait for an answer; a later one
// replaces a note still open. GUI thread only.
class MvAnnotatedCopyNote
{
    Q_DECLARE_TR_FUNCTIONS(MvAnnotatedCopyNote)

public:
    static void show(QWidget* parent, const QString& copyPath, const RkAppStatus& written);
};

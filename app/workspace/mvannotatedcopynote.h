#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Tells the user where an annotated image went when another medium replaced it: the image with
// its objects drawn in was written to a copy beside it. The note does not wait for an answer; a
// later copy replaces the text of a note still open. GUI thread only.
class MvAnnotatedCopyNote
{
    Q_DECLARE_TR_FUNCTIONS(MvAnnotatedCopyNote)

public:
    static void show(QWidget* parent, const QString& copyPath);
};

/*
 * Passes warnings, notes and the question for a file name to Qt's modal dialogs, by way of an
 * object that can be exchanged through install().
 */
#include "mvacquisitionprompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

MvAcquisitionPrompts* theInstalled = nullptr;

} // namespace

void MvAcquisitionPrompts::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

void MvAcquisitionPrompts::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

QString MvAcquisitionPrompts::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                           const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, selectedFilter, QFileDialog::Options());
}

MvAcquisitionPrompts* MvAcquisitionPrompts::current()
{
    // Made on the first call and kept until the program ends, so the default answers need no
    // installation.
    static MvAcquisitionPrompts theDialogs;
    return theInstalled ? theInstalled : &theDialogs;
}

void MvAcquisitionPrompts::install(MvAcquisitionPrompts* prompts)
{
    // Only the pointer is stored: the object must live until another one or nullptr is installed.
    theInstalled = prompts;
}

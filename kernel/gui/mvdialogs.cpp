/*
 * Builds and runs the program's modal dialogs. Message boxes, text input, save names and printing
 * go to the seam in force at that moment: the installed one, or else a shared base-class object
 * that shows the real dialogs. The simple boxes first pack their arguments into one request, so a
 * seam answers them in a single place. Choosing an existing file or folder runs the file dialog
 * directly, without asking the seam. File and print dialogs are created without a parent and then
 * placed over the asking window.
 */
#include "mvdialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QWindow>

namespace {

// Returns a reference to the pointer so that install can assign through it; null means that no
// seam is installed.
MvDialogSeam*& installedSeam()
{
    static MvDialogSeam* theSeam = nullptr;
    return theSeam;
}

// The base class is itself the real implementation, so a plain instance serves, built on first
// use.
MvDialogSeam& realSeam()
{
    static MvDialogSeam theReal;
    return theReal;
}

// The platform's own dialogs, which these stand for, take no look from the window that asks (its
// dark panels and dark texts would hide their lists and fields): top level, so that only the
// program's own style applies, modal to the program and centred over that window.
void placeOver(QDialog& dialog, QWidget* parent)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    // Without an asking window the dialog is still modal, but its position is left to the default.
    if (!parent)
        return;
    // The window manager still keeps the dialog above the asking window.
    dialog.winId();
    // A widget has no window handle until its native window exists, which is why winId comes
    // first. The parent may be a nested widget, so its top-level window is the one used.
    if (QWindow* handle = dialog.windowHandle())
        handle->setTransientParent(parent->window()->windowHandle());
    // The size must be settled before centring, because the offset is half of it: over a frame
    // centred at (800, 500), a 400 by 300 dialog has its own centre at (199, 149) and moves to
    // (601, 351).
    dialog.adjustSize();
    dialog.move(parent->window()->frameGeometry().center() - dialog.rect().center());
}

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                      QFileDialog::Options options, const QString& caption, const QString& folder,
                      const QString& filter, QString* selectedFilter)
{
    QFileDialog dialog(nullptr, caption, folder, filter);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setOptions(options);
    // The filter is both input and output: a non-empty one is preselected, and the user's choice
    // is written back only on acceptance, so cancelling leaves the caller's string as it was.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    placeOver(dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    // Taking the value at index 0 gives an empty string instead of failing if the list is empty.
    return dialog.selectedFiles().value(0);
}

QMessageBox::StandardButton simpleBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                      const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton)
{
    MvBoxRequest request;
    request.icon = icon;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return MvDialogs::box(request);
}

} // namespace

MvDialogSeam::~MvDialogSeam() = default;

QMessageBox::StandardButton MvDialogSeam::showBox(const MvBoxRequest& request)
{
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    if (!request.iconPixmap.isNull())
        box.setIconPixmap(request.iconPixmap);
    // A caption for a button that the box does not have is skipped, as the lookup gives null for
    // it.
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it) {
        if (QAbstractButton* button = box.button(it.key()))
            button->setText(it.value());
    }
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    if (request.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(request.escapeButton);
    // Cancel can be the answer here even when the request did not offer that button.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

QString MvDialogSeam::getText(QWidget* parent, const QString& title, const QString& label,
                              QLineEdit::EchoMode echo, const QString& text, bool* ok)
{
    return QInputDialog::getText(parent, title, label, echo, text, ok);
}

QString MvDialogSeam::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter, QString* selectedFilter)
{
    // AnyFile allows a name that does not exist yet, and with no options set Qt's own question
    // before overwriting stays on.
    return runFileDialog(parent, QFileDialog::AcceptSave, QFileDialog::AnyFile, QFileDialog::Options(), caption,
                         folder, filter, selectedFilter);
}

bool MvDialogSeam::execPrintDialog(QPrinter* printer, QWidget* parent)
{
    QPrintDialog dialog(printer, nullptr);
    placeOver(dialog, parent);
    return dialog.exec() == QDialog::Accepted;
}

void MvDialogs::install(MvDialogSeam* seam)
{
    // The pointer is kept as it is, so the caller must keep the seam alive until another one or
    // null is installed.
    installedSeam() = seam;
}

MvDialogSeam* MvDialogs::seam()
{
    // Looked up again for each call, so a newly installed seam takes effect from the next dialog
    // on; the result is never null.
    return installedSeam() ? installedSeam() : &realSeam();
}

QMessageBox::StandardButton MvDialogs::box(const MvBoxRequest& request)
{
    return seam()->showBox(request);
}

QMessageBox::StandardButton MvDialogs::warning(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    return simpleBox(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MvDialogs::information(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    return simpleBox(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MvDialogs::critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return simpleBox(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MvDialogs::question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return simpleBox(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

QString MvDialogs::getText(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                           const QString& text, bool* ok)
{
    // The seam gets a valid pointer even when the caller passes none, and a seam that leaves the
    // flag alone counts as cancelled. The flag is what tells an accepted empty text from a
    // cancelled one.
    bool accepted = false;
    const QString answer = seam()->getText(parent, title, label, echo, text, &accepted);
    if (ok)
        *ok = accepted;
    return answer;
}

QString MvDialogs::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QString* selectedFilter)
{
    return seam()->getSaveFileName(parent, caption, folder, filter, selectedFilter);
}

QString MvDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, QFileDialog::Options(), caption,
                         folder, filter, nullptr);
}

QString MvDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                        bool resolveSymlinks)
{
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (!resolveSymlinks)
        options |= QFileDialog::DontResolveSymlinks;
    return runFileDialog(parent, QFileDialog::AcceptOpen, QFileDialog::Directory, options, caption, folder,
                         QString(), nullptr);
}

bool MvDialogs::execPrintDialog(QPrinter* printer, QWidget* parent)
{
    return seam()->execPrintDialog(printer, parent);
}

#pragma once

#include "nucleon_export.h"

#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPixmap>
#include <QString>

class QPrinter;
class QWidget;

// One message box as its caller describes it.
struct MvBoxRequest
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // NoButton leaves Qt's own choice of the Escape answer.
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    // Replaces the icon when set.
    QPixmap iconPixmap;
    // Own captions of standard buttons, such as "Overwrite" on Ok.
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

// Every modal question the program asks the user goes through this seam: the real dialogs in the
// program, a scripted stand-in in tests, so no test has to drive a modal loop.
class NUCLEON_EXPORT MvDialogSeam
{
public:
    virtual ~MvDialogSeam();

    virtual QMessageBox::StandardButton showBox(const MvBoxRequest& request);
    virtual QString getText(QWidget* parent, const QString& title, const QString& label,
                            QLineEdit::EchoMode echo, const QString& text, bool* ok);
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter, QString* selectedFilter);
    // True when the user accepted the print dialog for the printer.
    virtual bool execPrintDialog(QPrinter* printer, QWidget* parent);
};

// The callers' side of the seam.
class NUCLEON_EXPORT MvDialogs
{
public:
    // Null puts the real dialogs back. The seam is not owned.
    static void install(MvDialogSeam* seam);
    static MvDialogSeam* seam();

    static QMessageBox::StandardButton box(const MvBoxRequest& request);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QString getText(QWidget* parent, const QString& title, const QString& label,
                           QLineEdit::EchoMode echo = QLineEdit::Normal, const QString& text = QString(),
                           bool* ok = nullptr);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QString* selectedFilter = nullptr);
    // The file, folder and print dialogs are drawn as the platform's own: never in the look of the
    // window that asks, modal to the program and centred over that window. The file choices answer
    // empty when the user cancels.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                        bool resolveSymlinks = true);
    static bool execPrintDialog(QPrinter* printer, QWidget* parent);
};

#pragma once

#include "mvdialogs.h"

#include <QList>
#include <QStringList>

// The dialog seam as tests drive it: installed for its lifetime, it records every question and
// answers from scripts filled beforehand. An empty script answers a box with its default button
// (else Ok, else Cancel) and cancels every other dialog.
class ScriptedDialogs : public MvDialogSeam
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerBox(QMessageBox::StandardButton button);
    void answerText(const QString& text, bool accepted = true);
    // An empty name cancels. The filter becomes the selected filter.
    void answerSaveFileName(const QString& fileName, const QString& selectedFilter = QString());
    // Accepts the print dialog with the printer writing a PDF to the file; an empty name cancels.
    void answerPrint(const QString& pdfFile);

    // "box|<title>|<text>", "text|<title>|<label>", "save|<caption>|<folder>|<filter>|<selected>"
    // and "print", in the order asked.
    QStringList asked;
    QList<MvBoxRequest> boxes;
    QList<QLineEdit::EchoMode> echoModes;

    QMessageBox::StandardButton showBox(const MvBoxRequest& request) override;
    QString getText(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                    const QString& text, bool* ok) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                            QString* selectedFilter) override;
    bool execPrintDialog(QPrinter* printer, QWidget* parent) override;

private:
    QList<QMessageBox::StandardButton> m_boxAnswers;
    QList<QPair<QString, bool>> m_textAnswers;
    QList<QPair<QString, QString>> m_saveAnswers;
    QStringList m_printAnswers;
};

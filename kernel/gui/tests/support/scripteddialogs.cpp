/*
 * Each question first goes into the record, then takes the oldest answer left in the list for its
 * kind, so answers are used up in the order they were added. The lists are independent: a text
 * answer stays queued while boxes are being asked. The object makes itself the current seam of
 * MvDialogs, so code that asks through MvDialogs reaches it without opening a window.
 */
#include "scripteddialogs.h"

#include <QPrinter>

ScriptedDialogs::ScriptedDialogs()
{
    MvDialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // A seam installed later stays in place; only this object's own installation is undone.
    if (MvDialogs::seam() == this)
        MvDialogs::install(nullptr);
}

void ScriptedDialogs::answerBox(QMessageBox::StandardButton button)
{
    m_boxAnswers.append(button);
}

void ScriptedDialogs::answerText(const QString& text, bool accepted)
{
    m_textAnswers.append({text, accepted});
}

void ScriptedDialogs::answerSaveFileName(const QString& fileName, const QString& selectedFilter)
{
    m_saveAnswers.append({fileName, selectedFilter});
}

void ScriptedDialogs::answerPrint(const QString& pdfFile)
{
    m_printAnswers.append(pdfFile);
}

QMessageBox::StandardButton ScriptedDialogs::showBox(const MvBoxRequest& request)
{
    asked << QStringLiteral("box|%1|%2").arg(request.title, request.text);
    boxes << request;
    if (!m_boxAnswers.isEmpty())
        return m_boxAnswers.takeFirst();
    if (request.defaultButton != QMessageBox::NoButton)
        return request.defaultButton;
    return request.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Cancel;
}

QString ScriptedDialogs::getText(QWidget*, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                                 const QString&, bool* ok)
{
    asked << QStringLiteral("text|%1|%2").arg(title, label);
    echoModes << echo;
    // An empty script acts as a refused answer: empty text and false.
    const QPair<QString, bool> answer = m_textAnswers.isEmpty() ? qMakePair(QString(), false) : m_textAnswers.takeFirst();
    if (ok)
        *ok = answer.second;
    // Text scripted as not accepted is dropped, so the caller gets an empty string along with ok =
    // false.
    return answer.second ? answer.first : QString();
}

QString ScriptedDialogs::getSaveFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter,
                                         QString* selectedFilter)
{
    asked << QStringLiteral("save|%1|%2|%3|%4").arg(caption, folder, filter, selectedFilter ? *selectedFilter : QString());
    if (m_saveAnswers.isEmpty())
        return QString();
    const QPair<QString, QString> answer = m_saveAnswers.takeFirst();
    // An empty scripted filter leaves the caller's preselected one as it was.
    if (selectedFilter && !answer.second.isEmpty())
        *selectedFilter = answer.second;
    return answer.first;
}

bool ScriptedDialogs::execPrintDialog(QPrinter* printer, QWidget*)
{
    asked << QStringLiteral("print");
    const QString file = m_printAnswers.isEmpty() ? QString() : m_printAnswers.takeFirst();
    if (file.isEmpty())
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return true;
}

#include "mvguimailwindow.h"
#include "mvdialogs.h"

#include "mvemailbook.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

namespace {

QString formText(const char* text)
{
    return QCoreApplication::translate("MvGuiMailWindowUi", text);
}

template <typename Widget>
Widget* make(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

MvGuiMailWindow::MvGuiMailWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MvGuiMailWindowUi"));
    setWindowTitle(formText("Send e-mail"));
    auto* grid = new QGridLayout(this);

    m_toEdit = make<QLineEdit>(this, "theToLE");
    m_copyEdit = make<QLineEdit>(this, "theCopyLE");
    m_subjectEdit = make<QLineEdit>(this, "theSubjectLE");
    m_messageEdit = make<QTextEdit>(this, "theMessageTE");
    m_attachedLabel = make<QLabel>(this, "theAttachedLB");
    auto* pickTo = make<QPushButton>(this, "theSelectToPB");
    auto* pickCopy = make<QPushButton>(this, "theSelectCopyPB");
    auto* send = make<QPushButton>(this, "theSendPB");
    pickTo->setText(formText("..."));
    pickCopy->setText(formText("..."));
    send->setText(formText("Send"));

    const struct
    {
        const char* label;
        QWidget* field;
        QPushButton* pick;
    } rows[] = {{"To:", m_toEdit, pickTo},
                {"Copy to:", m_copyEdit, pickCopy},
                {"Subject:", m_subjectEdit, nullptr},
                {"Message:", m_messageEdit, nullptr},
                {"Attached:", m_attachedLabel, nullptr}};
    int row = 0;
    for (const auto& entry : rows) {
        grid->addWidget(new QLabel(formText(entry.label), this), row, 0, Qt::AlignTop);
        grid->addWidget(entry.field, row, 1);
        if (entry.pick)
            grid->addWidget(entry.pick, row, 2);
        ++row;
    }
    grid->addWidget(send, row, 2);

    connect(send, &QPushButton::clicked, this, &MvGuiMailWindow::slotSend);
    connect(pickTo, &QPushButton::clicked, this, &MvGuiMailWindow::slotSelectSendTo);
    connect(pickCopy, &QPushButton::clicked, this, &MvGuiMailWindow::slotSelectSendCopy);
}

void MvGuiMailWindow::setAttachedFile(const QString& fileName)
{
    m_attachedLabel->setText(fileName);
}

QString MvGuiMailWindow::getReceivers() const
{
    return m_toEdit->text();
}

QString MvGuiMailWindow::getCopyReceivers() const
{
    return m_copyEdit->text();
}

QString MvGuiMailWindow::getSubject() const
{
    return m_subjectEdit->text();
}

QString MvGuiMailWindow::getMessage() const
{
    return m_messageEdit->toPlainText();
}

void MvGuiMailWindow::slotSend()
{
    if (m_toEdit->text().isEmpty()) {
        MvDialogs::warning(this, tr("Email sending"), tr("Receivers are undefined (field 'To:' is empty)\nDefine receivers "),
                             QMessageBox::Discard);
        return;
    }
    if (m_subjectEdit->text().isEmpty() || m_messageEdit->toPlainText().isEmpty()) {
        const auto answer = MvDialogs::warning(
            this, tr("Email sending"),
            tr("Field 'Subject:' or 'Message:' is empty)\nDo you really want send email with empty fields?"),
            QMessageBox::Ok | QMessageBox::Discard, QMessageBox::Discard);
        if (answer != QMessageBox::Ok)
            return;
    }
    accept();
}

void MvGuiMailWindow::pickInto(QLineEdit* field)
{
    MvEmailBook book;
    book.exec();
    const QString selection = book.getSelection();
    if (selection.isEmpty())
        return;
    if (field->text().isEmpty())
        field->setText(selection);
    else
        field->setText(field->text() + QStringLiteral(",%1").arg(selection));
}

void MvGuiMailWindow::slotSelectSendTo()
{
    pickInto(m_toEdit);
}

void MvGuiMailWindow::slotSelectSendCopy()
{
    pickInto(m_copyEdit);
}

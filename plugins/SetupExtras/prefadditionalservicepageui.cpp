#include "prefadditionalservicepageui.h"

#include "prefpageform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using prefpage::named;
using prefpage::sunkenLine;

namespace {

template <class T>
T* emailRow(QGridLayout* grid, QWidget* parent, QLabel*& label, const char* labelName, const char* editorName)
{
    const int row = grid->rowCount();
    label = named<QLabel>(parent, labelName);
    auto* editor = named<T>(parent, editorName);
    editor->setEnabled(false);
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 2);
    return editor;
}

} // namespace

void Ui_PrefAdditionalServicePageUi::setupUi(QWidget* PrefAdditionalServicePageUi)
{
    QWidget* page = PrefAdditionalServicePageUi;
    page->setObjectName(QStringLiteral("PrefAdditionalServicePageUi"));
    page->resize(370, 437);
    auto* layout = new QVBoxLayout(page);

    auto* header = new QHBoxLayout;
    analyzeImgLabel = named<QLabel>(page, "analyzeImgLabel");
    analyzeImgLine = sunkenLine(page, "analyzeImgLine");
    analyzeImgLine->setStyleSheet(QStringLiteral("color: rgb(189,214,221)"));
    header->addWidget(analyzeImgLabel);
    header->addWidget(analyzeImgLine, 1);
    layout->addLayout(header);
    analyzeImgDescLabel = named<QLabel>(page, "analyzeImgDescLabel");
    analyzeImgDescLabel->setWordWrap(true);
    layout->addWidget(analyzeImgDescLabel);
    appNameLineEdit = named<QLineEdit>(page, "appNameLineEdit");
    appNameLineEdit->setReadOnly(true);
    layout->addWidget(appNameLineEdit);
    auto* buttonRow = new QHBoxLayout;
    analyzeImgBttn = named<QPushButton>(page, "analyzeImgBttn");
    buttonRow->addWidget(analyzeImgBttn);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    auto* emailHeader = new QHBoxLayout;
    label = named<QLabel>(page, "label");
    line = sunkenLine(page, "line");
    emailHeader->addWidget(label);
    emailHeader->addWidget(line, 1);
    layout->addLayout(emailHeader);
    auto* grid = new QGridLayout;
    theEmailLE = emailRow<QLineEdit>(grid, page, label_2, "label_2", "theEmailLE");
    theEmailLE->setFixedWidth(250);
    theEmailTitleLE = emailRow<QLineEdit>(grid, page, label_4, "label_4", "theEmailTitleLE");
    theEmailPasswdLE = emailRow<QLineEdit>(grid, page, label_3, "label_3", "theEmailPasswdLE");
    theEmailPasswdLE->setFixedWidth(250);
    theEmailPasswdLE->setEchoMode(QLineEdit::Password);
    theEmailPortSB = emailRow<QSpinBox>(grid, page, label_5, "label_5", "theEmailPortSB");
    // A port number never exceeds 65535; 0 stands for no port.
    theEmailPortSB->setRange(0, 65535);
    theEmailPortSB->setValue(465);
    layout->addLayout(grid);
    line_2 = sunkenLine(page, "line_2");
    layout->addWidget(line_2);
    layout->addStretch(1);

    QWidget::setTabOrder(appNameLineEdit, analyzeImgBttn);
    QWidget::setTabOrder(analyzeImgBttn, theEmailLE);
    QWidget::setTabOrder(theEmailLE, theEmailTitleLE);
    QWidget::setTabOrder(theEmailTitleLE, theEmailPasswdLE);
    QWidget::setTabOrder(theEmailPasswdLE, theEmailPortSB);
    retranslateUi(page);
}

void Ui_PrefAdditionalServicePageUi::retranslateUi(QWidget*)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("PrefAdditionalServicePageUi", text); };
    analyzeImgLabel->setText(tr("Analyze images"));
    analyzeImgDescLabel->setText(
        tr("Morvale provides the opportunity to analyze images in an external application (e.g. ImageJ)."));
    analyzeImgBttn->setText(tr("Please choose your application"));
    label->setText(tr("E-mail settings"));
    label_2->setText(tr("E-mail"));
    label_4->setText(tr("E-mail title"));
    label_3->setText(tr("Password"));
    label_5->setText(tr("Port"));
}

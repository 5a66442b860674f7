#pragma once

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The Additional Services page's form, built in code with the object names, texts and
// translation context ("PrefAdditionalServicePageUi") of its Designer form.
class Ui_PrefAdditionalServicePageUi
{
public:
    QLabel* analyzeImgLabel;
    QFrame* analyzeImgLine;
    QLabel* analyzeImgDescLabel;
    QLineEdit* appNameLineEdit;
    QPushButton* analyzeImgBttn;
    QLabel* label;
    QFrame* line;
    QLabel* label_2;
    QLineEdit* theEmailLE;
    QLabel* label_4;
    QLineEdit* theEmailTitleLE;
    QLabel* label_3;
    QLineEdit* theEmailPasswdLE;
    QLabel* label_5;
    QSpinBox* theEmailPortSB;
    QFrame* line_2;

    void setupUi(QWidget* PrefAdditionalServicePageUi);
    void retranslateUi(QWidget* PrefAdditionalServicePageUi);
};

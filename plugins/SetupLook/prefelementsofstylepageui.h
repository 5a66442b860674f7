#pragma once

class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QWidget;

// The Elements of Style page's form, built in code with the object names, texts and translation
// context ("PrefElementsOfStylePageUi") of its Designer form.
class Ui_PrefElementsOfStylePageUi
{
public:
    QLabel* fontLabel;
    QFrame* fontLine;
    QLabel* fontNameLabel;
    QFontComboBox* fontNameComboBox;
    QLabel* fontStyleLabel;
    QComboBox* fontStyleComboBox;
    QLabel* borderLabel;
    QFrame* borderLine;
    QLabel* borderWidthLabel;
    QComboBox* borderWidthComboBox;
    QLabel* borderColorLabel;
    QComboBox* borderColorComboBox;
    QLabel* gridLabel;
    QFrame* gridLine;
    QLabel* gridColorLabel;
    QComboBox* gridColorComboBox;

    void setupUi(QWidget* PrefElementsOfStylePageUi);
    void retranslateUi(QWidget* PrefElementsOfStylePageUi);
};

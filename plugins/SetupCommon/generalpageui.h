#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QWidget;

// The General page's form, built in code with the object names, texts and translation context
// ("GeneralPageUi") of its Designer form.
class Ui_GeneralPageUi
{
public:
    QLabel* languageLabel;
    QFrame* languageLine;
    QComboBox* languageComboBox;
    QLabel* minimizeGainLabel;
    QFrame* minimizeGainLine;
    QLabel* minimizeGainDescLabel;
    QCheckBox* minimizeGainChkBox;
    QLabel* colorSpaceLabel;
    QFrame* colorSpaceLine;
    QLabel* label;
    QComboBox* colorSpaceComboBox;
    QLabel* scalingFactorLabel;
    QFrame* scalingFactorLine;
    QLabel* label_2;
    QComboBox* scalingComboBox;
    QLabel* label_3;
    QLabel* magnLabel;
    QFrame* scalingFactorLine_2;
    QLabel* label_4;
    QComboBox* magnifierComboBox;
    QLabel* galleryLabel;
    QFrame* scalingFactorLine_3;
    QLabel* label_5;
    QComboBox* galleryIconComboBox;

    void setupUi(QWidget* GeneralPageUi);
    void retranslateUi(QWidget* GeneralPageUi);
};

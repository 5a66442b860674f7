#include "prefelementsofstylepageui.h"

#include "prefpageform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using prefpage::named;
using prefpage::sunkenLine;

void Ui_PrefElementsOfStylePageUi::setupUi(QWidget* PrefElementsOfStylePageUi)
{
    QWidget* page = PrefElementsOfStylePageUi;
    page->setObjectName(QStringLiteral("PrefElementsOfStylePageUi"));
    page->resize(423, 416);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    layout->addStretch(1);

    fontLabel = named<QLabel>(page, "fontLabel");
    fontLine = sunkenLine(page, "fontLine");
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(fontLine, 0, 1);
    fontNameLabel = named<QLabel>(page, "fontNameLabel");
    fontNameComboBox = named<QFontComboBox>(page, "fontNameComboBox");
    QFont arial(QStringLiteral("Arial"));
    arial.setWeight(75);
    fontNameComboBox->setCurrentFont(arial);
    grid->addWidget(fontNameLabel, 1, 0);
    grid->addWidget(fontNameComboBox, 1, 1);
    fontStyleLabel = named<QLabel>(page, "fontStyleLabel");
    fontStyleComboBox = named<QComboBox>(page, "fontStyleComboBox");
    grid->addWidget(fontStyleLabel, 2, 0);
    grid->addWidget(fontStyleComboBox, 2, 1);

    borderLabel = named<QLabel>(page, "borderLabel");
    borderLine = sunkenLine(page, "borderLine");
    grid->addWidget(borderLabel, 3, 0);
    grid->addWidget(borderLine, 3, 1);
    borderWidthLabel = named<QLabel>(page, "borderWidthLabel");
    borderWidthComboBox = named<QComboBox>(page, "borderWidthComboBox");
    for (int width = 1; width <= 10; ++width)
        borderWidthComboBox->addItem(QStringLiteral("%1px").arg(width));
    grid->addWidget(borderWidthLabel, 4, 0);
    grid->addWidget(borderWidthComboBox, 4, 1);
    borderColorLabel = named<QLabel>(page, "borderColorLabel");
    borderColorComboBox = named<QComboBox>(page, "borderColorComboBox");
    grid->addWidget(borderColorLabel, 5, 0);
    grid->addWidget(borderColorComboBox, 5, 1);

    gridLabel = named<QLabel>(page, "gridLabel");
    gridLine = sunkenLine(page, "gridLine");
    grid->addWidget(gridLabel, 6, 0);
    grid->addWidget(gridLine, 6, 1);
    gridColorLabel = named<QLabel>(page, "gridColorLabel");
    gridColorComboBox = named<QComboBox>(page, "gridColorComboBox");
    grid->addWidget(gridColorLabel, 7, 0);
    grid->addWidget(gridColorComboBox, 7, 1);
    retranslateUi(page);
}

void Ui_PrefElementsOfStylePageUi::retranslateUi(QWidget*)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("PrefElementsOfStylePageUi", text); };
    fontLabel->setText(tr("Font"));
    fontNameLabel->setText(tr("Name"));
    fontStyleLabel->setText(tr("Style"));
    borderLabel->setText(tr("Border"));
    borderWidthLabel->setText(tr("Width"));
    borderColorLabel->setText(tr("Color"));
    gridLabel->setText(tr("Grid"));
    gridColorLabel->setText(tr("Color"));
}

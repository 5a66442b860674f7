/*
 * Builds the colour panel's widgets and gives them their texts, with no signal connected and no
 * setting read or written. setupUi stacks three blocks of label, number box and slider, a
 * separator after each, and then a heading with three balance rows from addBalanceRow. The layouts
 * nest under verticalLayout, which belongs to the panel, so Qt's parent chain owns the widgets and
 * the fields are plain pointers to them. setupUi ends with retranslateUi, which uses the finished
 * widgets without null checks and therefore can't run earlier.
 */
#include "mvguilumidorcolorui.h"

#include "lumidorpanelparts.h"
#include "mvcustomspinbox.h"
#include "mvpanelform.h"
#include "myslider.h"
#include "qshadowlabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace lumidorpanel;

namespace {

// One colour-balance row: letter, slider, letter.
MySlider* addBalanceRow(QWidget* panel, QGridLayout* grid, int row, const char* name, QLabel*& left, QLabel*& right,
                        const char* leftName, const char* rightName)
{
    // The two references are bound to the form's own fields, so these assignments are what fill
    // label_2 to label_7. The letters themselves are set later by retranslateUi.
    left = makeGrayLabel(panel, leftName);
    right = makeGrayLabel(panel, rightName);
    MySlider* slider = makeSlider(panel, name, -1);
    // With the two 4-pixel spacers the row needs 106 + 4 + 4 = 114 pixels. The panel's width of
    // 152 less its side margins of 7 and 5 gives 140, which leaves 26 for both letters.
    slider->setFixedWidth(106);
    grid->addWidget(left, row, 0);
    // The grid takes ownership of the spacer, so no pointer to it is kept.
    grid->addItem(new QSpacerItem(4, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), row, 1);
    grid->addWidget(slider, row, 2);
    grid->addItem(new QSpacerItem(4, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), row, 3);
    grid->addWidget(right, row, 4);
    return slider;
}

} // namespace

// Meant to run once per panel: a QVBoxLayout made on a widget that already has a layout isn't
// installed, and the fields would then point to a second set of widgets.
void MvGuiLumidorColorUi::setupUi(QWidget* panel)
{
    // A name given by the caller is kept, as style sheets and findChild may rely on it.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("MvGuiLumidorColorUi"));
    panel->setFixedSize(152, 297);

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(7, 7, 5, 5);

    theLabelContrast = mvpanelform::makeLabel(panel, "theLabelContrast");
    theSBContrast = makeDoubleBox(panel, "theSBContrast", 0);
    theSLContrast = makeSlider(panel, "theSLContrast", 10);
    gridLayout = makeBlock("gridLayout", theLabelContrast, theSBContrast, theSLContrast);
    verticalLayout->addLayout(gridLayout);
    colorToolline = makeSeparator(panel, "colorToolline");
    verticalLayout->addWidget(colorToolline);

    theLabelSaturation = mvpanelform::makeLabel(panel, "theLabelSaturation");
    theSBSaturation = makeDoubleBox(panel, "theSBSaturation", 0);
    theSLSaturation = makeSlider(panel, "theSLSaturation", 0);
    gridLayout_2 = makeBlock("gridLayout_2", theLabelSaturation, theSBSaturation, theSLSaturation);
    verticalLayout->addLayout(gridLayout_2);
    colorToolline_2 = makeSeparator(panel, "colorToolline_2");
    verticalLayout->addWidget(colorToolline_2);

    theLabelGamma = mvpanelform::makeLabel(panel, "theLabelGamma");
    theSBGamma = makeDoubleBox(panel, "theSBGamma", 2);
    theSLGamma = makeSlider(panel, "theSLGamma", 0);
    gridLayout_3 = makeBlock("gridLayout_3", theLabelGamma, theSBGamma, theSLGamma);
    verticalLayout->addLayout(gridLayout_3);
    colorToolline_3 = makeSeparator(panel, "colorToolline_3");
    verticalLayout->addWidget(colorToolline_3);

    theLabelColorBalance = mvpanelform::makeLabel(panel, "theLabelColorBalance");
    verticalLayout->addWidget(theLabelColorBalance);
    gridLayout_4 = new QGridLayout();
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    // Zero spacing leaves the spacer columns 1 and 3 as the only gaps between letters and slider.
    gridLayout_4->setSpacing(0);
    theSL_CR = addBalanceRow(panel, gridLayout_4, 0, "theSL_CR", label_2, label_3, "label_2", "label_3");
    theSL_MG = addBalanceRow(panel, gridLayout_4, 1, "theSL_MG", label_4, label_5, "label_4", "label_5");
    theSL_YB = addBalanceRow(panel, gridLayout_4, 2, "theSL_YB", label_6, label_7, "label_6", "label_7");
    verticalLayout->addLayout(gridLayout_4);

    retranslateUi(panel);
}

void MvGuiLumidorColorUi::retranslateUi(QWidget* panel)
{
    // The lookup uses the context and the source text together. Changing either one makes Qt fall
    // back to the source text until the translation files follow.
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiLumidorColorUi", text); };
    panel->setWindowTitle(tr("Form"));
    theLabelContrast->setText(tr("Contrast"));
    mvpanelform::setTips(theSBContrast, tr("Contrast"));
    mvpanelform::setTips(theSLContrast, tr("Contrast"));
    theLabelSaturation->setText(tr("Saturation"));
    mvpanelform::setTips(theSBSaturation, tr("Saturation"));
    mvpanelform::setTips(theSLSaturation, tr("Saturation"));
    theLabelGamma->setText(tr("Gamma"));
    mvpanelform::setTips(theSBGamma, tr("Gamma"));
    mvpanelform::setTips(theSLGamma, tr("Gamma"));
    theLabelColorBalance->setText(tr("Color Balance"));
    label_2->setText(tr("C"));
    mvpanelform::setTips(theSL_CR, tr("Cyan - Red"));
    label_3->setText(tr("R"));
    label_4->setText(tr("M"));
    mvpanelform::setTips(theSL_MG, tr("Megenta - Green"));
    label_5->setText(tr("G"));
    label_6->setText(tr("Y"));
    mvpanelform::setTips(theSL_YB, tr("Yellow - Blue"));
    label_7->setText(tr("B"));
}

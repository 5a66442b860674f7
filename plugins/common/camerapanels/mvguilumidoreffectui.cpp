/*
 * Builds the effect panel's widgets, sets their ranges and gives them their first texts. setupUi
 * stacks a sharpening block with a number box and two level blocks with a state word, then calls
 * retranslateUi once all the widgets exist. The ranges chosen here are what MvGuiLumidorEffect
 * converts with, so the two have to change together.
 */
#include "mvguilumidoreffectui.h"

#include "lumidorpanelparts.h"
#include "mvcustomspinbox.h"
#include "mvpanelform.h"
#include "myslider.h"
#include "qshadowlabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace lumidorpanel;

// Creates a new widget set and a new top layout on each call, so it belongs at the start of a
// panel's life and runs once.
void MvGuiLumidorEffectUi::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("MvGuiLumidorEffectUi"));
    panel->setFixedSize(152, 165);

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(7, 8, 7, 5);

    label1 = mvpanelform::makeLabel(panel, "label1");
    theSBSharpen = makeDoubleBox(panel, "theSBSharpen", 2);
    theSBSharpen->setRange(0.0, 1.0);
    theSBSharpen->setSingleStep(0.01);
    theSLSharpen = makeSlider(panel, "theSLSharpen", -1);
    // One slider step equals one box step: 100 positions over 0.0 to 1.0 make 0.01 each. The panel
    // divides by this maximum when it sends a value.
    theSLSharpen->setRange(0, 100);
    theSLSharpen->setSingleStep(1);
    gridLayout = makeBlock("gridLayout", label1, theSBSharpen, theSLSharpen);
    gridLayout->setContentsMargins(0, 0, 2, 0);
    verticalLayout->addLayout(gridLayout);
    effectToolline = makeSeparator(panel, "effectToolline");
    verticalLayout->addWidget(effectToolline);

    label2 = mvpanelform::makeLabel(panel, "label2");
    theLBDynamicState = makeGrayLabel(panel, "theLBDynamicState");
    theLBDynamicState->setMargin(0);
    theSLDynamic = makeSlider(panel, "theSLDynamic", 1);
    // Four positions, one for each state word that showLevel can display.
    theSLDynamic->setRange(0, 3);
    gridLayout_2 = makeBlock("gridLayout_2", label2, theLBDynamicState, theSLDynamic);
    gridLayout_2->setHorizontalSpacing(6);
    gridLayout_2->setContentsMargins(0, 0, 2, 0);
    verticalLayout->addLayout(gridLayout_2);
    effectToolline_2 = makeSeparator(panel, "effectToolline_2");
    verticalLayout->addWidget(effectToolline_2);

    gridLayout_3 = new QGridLayout();
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(0, 0, 2, 0);
    label3 = mvpanelform::makeLabel(panel, "label3");
    theLBNoiseState = makeGrayLabel(panel, "theLBNoiseState");
    theSLNoiseRed = makeSlider(panel, "theSLNoiseRed", 1);
    theSLNoiseRed->setRange(0, 3);
    // This grid is laid out by hand: label and state word share row 0 at opposite edges, and the
    // slider spans both columns below them.
    gridLayout_3->addWidget(label3, 0, 0, Qt::AlignLeft);
    gridLayout_3->addWidget(theLBNoiseState, 0, 1, Qt::AlignRight);
    gridLayout_3->addWidget(theSLNoiseRed, 1, 0, 1, 2);
    verticalLayout->addLayout(gridLayout_3);

    retranslateUi(panel);
}

void MvGuiLumidorEffectUi::retranslateUi(QWidget* panel)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiLumidorEffectUi", text); };
    panel->setWindowTitle(tr("Form"));
    label1->setText(tr("Sharpen"));
    mvpanelform::setTips(theSBSharpen, tr("Sharpen"));
    mvpanelform::setTips(theSLSharpen, tr("Sharpen"));
    label2->setText(tr("Dynamic"));
    // Both state words return to "off" whatever the sliders show. After a later call they stay so
    // until showLevel writes them again, using its own translation context, MvGuiLumidorEffect.
    theLBDynamicState->setText(tr("off"));
    mvpanelform::setTips(theLBDynamicState, tr("Dynamic"));
    mvpanelform::setTips(theSLDynamic, tr("Dynamic"));
    label3->setText(tr("Noise Reduction"));
    theLBNoiseState->setText(tr("off"));
    mvpanelform::setTips(theLBNoiseState, tr("Noise Reduction"));
    mvpanelform::setTips(theSLNoiseRed, tr("Noise Reduction"));
}

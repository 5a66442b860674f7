#include "mvguimeasurementtoolui.h"

#include "mvcustomspinbox.h"
#include "mvpanelform.h"
#include "mvjumpslider.h"
#include "qshadowlabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeToolButton(QWidget* panel, const char* name, int width, QToolButton::ToolButtonPopupMode popup)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 24);
    button->setCheckable(true);
    button->setAutoExclusive(false);
    button->setPopupMode(popup);
    button->setAutoRaise(true);
    return button;
}

} // namespace

using namespace mvpanelform;

void MvGuiMeasurementToolUi::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("MvGuiMeasurementToolUi"));
    panel->resize(152, 258);
    panel->setMinimumSize(152, 0);
    panel->setMaximumWidth(152);

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(4, 5, 4, 5);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    theFreeFormButton = makeToolButton(panel, "theFreeFormButton", 24, QToolButton::DelayedPopup);
    theFreeFormButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    theDistanceButton = makeToolButton(panel, "theDistanceButton", 34, QToolButton::MenuButtonPopup);
    theRadiusButton = makeToolButton(panel, "theRadiusButton", 34, QToolButton::MenuButtonPopup);
    theRadiusButton->setAutoFillBackground(false);
    theAngleButton = makeToolButton(panel, "theAngleButton", 34, QToolButton::MenuButtonPopup);
    theAngleButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(theFreeFormButton);
    horizontalLayout->addWidget(theDistanceButton);
    horizontalLayout->addWidget(theRadiusButton);
    horizontalLayout->addWidget(theAngleButton);
    verticalLayout->addLayout(horizontalLayout);

    measureline_2 = makeLine(panel, "measureline_2");
    verticalLayout->addWidget(measureline_2);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label3_3 = makeLabel(panel, "label3_3");
    label3_3->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    theTLUnit = new QLabel(panel);
    theTLUnit->setObjectName(QStringLiteral("theTLUnit"));
    theTLUnit->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    theTLUnit->setProperty("grayText", true);
    horizontalLayout_2->addWidget(label3_3);
    horizontalLayout_2->addItem(new QSpacerItem(38, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(theTLUnit);
    verticalLayout->addLayout(horizontalLayout_2);
    theSLUnitType = makeSlider(panel, "theSLUnitType");
    verticalLayout->addWidget(theSLUnitType);

    measureline = makeLine(panel, "measureline");
    verticalLayout->addWidget(measureline);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    label3_2 = makeLabel(panel, "label3_2");
    theSBFontSize = makeSpinBox(panel, "theSBFontSize", 1, 100);
    theSBFontSize->setFocusPolicy(Qt::WheelFocus);
    horizontalLayout_3->addWidget(label3_2);
    horizontalLayout_3->addItem(new QSpacerItem(13, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_3->addWidget(theSBFontSize);
    verticalLayout->addLayout(horizontalLayout_3);
    theSLFontSize = makeSlider(panel, "theSLFontSize");
    verticalLayout->addWidget(theSLFontSize);

    measureline_4 = makeLine(panel, "measureline_4");
    verticalLayout->addWidget(measureline_4);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    label3 = makeLabel(panel, "label3");
    theSBWidth = makeSpinBox(panel, "theSBWidth", 1, 20);
    QFont widthFont = theSBWidth->font();
    widthFont.setFamily(QStringLiteral("Segoe UI"));
    theSBWidth->setFont(widthFont);
    horizontalLayout_4->addWidget(label3);
    horizontalLayout_4->addItem(new QSpacerItem(13, 15, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(theSBWidth);
    verticalLayout->addLayout(horizontalLayout_4);
    theSLWidth = makeSlider(panel, "theSLWidth");
    verticalLayout->addWidget(theSLWidth);

    measureline_3 = makeLine(panel, "measureline_3");
    verticalLayout->addWidget(measureline_3);

    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    label = makeLabel(panel, "label");
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    theColorButton = new QToolButton(panel);
    theColorButton->setObjectName(QStringLiteral("theColorButton"));
    theColorButton->setFixedSize(16, 16);
    theColorButton->setIconSize(QSize(20, 20));
    theColorButton->setCheckable(true);
    theColorButton->setPopupMode(QToolButton::DelayedPopup);
    theColorButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    theColorButton->setAutoRaise(false);
    theColorButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    horizontalLayout_5->addWidget(label);
    horizontalLayout_5->addWidget(theColorButton);
    verticalLayout->addLayout(horizontalLayout_5);

    retranslateUi(panel);
}

void MvGuiMeasurementToolUi::retranslateUi(QWidget*)
{
    setTips(theFreeFormButton, tr("Freeform"));
    theFreeFormButton->setText(QString());
    theDistanceButton->setToolTip(tr("Line Measurement"));
    theDistanceButton->setStatusTip(tr("Line Measurement - can measure distance"));
    theDistanceButton->setText(QString());
    setTips(theRadiusButton, tr("Circle"));
    setTips(theAngleButton, tr("Angle"));
    label3_3->setText(tr("Unit type"));
    theTLUnit->setText(tr("m"));
    setTips(theTLUnit, tr("Unit Type"));
    setTips(theSLUnitType, tr("Unit Type"));
    label3_2->setText(tr("Font size"));
    theSBFontSize->setSuffix(tr("px"));
    theSBFontSize->setPrefix(QString());
    setTips(theSBFontSize, tr("Font size"));
    setTips(theSLFontSize, tr("Font size"));
    label3->setText(tr("Outline width"));
    theSBWidth->setSuffix(tr("px"));
    setTips(theSBWidth, tr("Outline width"));
    setTips(theSLWidth, tr("Outline width"));
    label->setText(tr("Color"));
    setTips(theColorButton, tr("color picker"));
    theColorButton->setWhatsThis(tr("Qt solutions color picker"));
}

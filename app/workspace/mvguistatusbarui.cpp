/*
 * Builds the status bar's widget tree: a frame 40 pixels high with groups for user text, device,
 * objective and scale bar, from left to right. The first three groups get just an icon label in a
 * layout of their own, and the constructor of MvGuiStatusBar appends the combo boxes to those
 * layouts after setupUi. setupUi ends with retranslateUi, which writes to the labels and so needs
 * them to exist. Widgets and layouts belong to their Qt parents; the pointers kept here only give
 * access to them.
 */
#include "mvguistatusbarui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

namespace {

QLabel* iconLabel(QWidget* parent, const char* name, bool borderless)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setMinimumSize(20, 20);
    label->setMaximumSize(20, 20);
    if (borderless)
        label->setStyleSheet(QStringLiteral("border: 0px"));
    return label;
}

// Spacer, sunken vertical line, spacer.
QFrame* addDivider(QHBoxLayout* layout, QWidget* parent, const char* name)
{
    layout->addItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(16);
    layout->addWidget(line);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    return line;
}

QHBoxLayout* boxLayout(QHBoxLayout* parent, const char* name, QLabel* label)
{
    // Created without a parent, because addLayout below makes it a child of the outer layout.
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->addWidget(label);
    parent->addLayout(layout);
    return layout;
}

} // namespace

void Ui_MvGuiStatusBarUi::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("MvGuiStatusBarUi"));
    widget->resize(881, 40);
    widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    widget->setMinimumSize(0, 40);
    // 16777215 is Qt's upper limit for a widget's size, so the width stays free while minimum and
    // maximum together hold the height at 40.
    widget->setMaximumSize(16777215, 40);

    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(4);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    theFRCenterStatusBar = new QFrame(widget);
    theFRCenterStatusBar->setObjectName(QStringLiteral("theFRCenterStatusBar"));
    theFRCenterStatusBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    theFRCenterStatusBar->setFixedHeight(40);
    theFRCenterStatusBar->setFrameShape(QFrame::NoFrame);
    theFRCenterStatusBar->setFrameShadow(QFrame::Plain);
    horizontalLayout_2->addWidget(theFRCenterStatusBar);

    theLYStatusBar = new QHBoxLayout(theFRCenterStatusBar);
    theLYStatusBar->setObjectName(QStringLiteral("theLYStatusBar"));
    theLYStatusBar->setSpacing(0);
    // Of the 40 pixels, the margins of 6 and 2 leave 32, enough for the 20 pixel icons and the 16
    // pixel lines.
    theLYStatusBar->setContentsMargins(0, 6, 0, 2);
    theLYStatusBar->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    statLbl = iconLabel(theFRCenterStatusBar, "statLbl", false);
    cbTextHorizontalLayout = boxLayout(theLYStatusBar, "cbTextHorizontalLayout", statLbl);
    statusline = addDivider(theLYStatusBar, theFRCenterStatusBar, "statusline");
    cameraLbl = iconLabel(theFRCenterStatusBar, "cameraLbl", true);
    cbHorizontalLayout = boxLayout(theLYStatusBar, "cbHorizontalLayout", cameraLbl);
    statusline_2 = addDivider(theLYStatusBar, theFRCenterStatusBar, "statusline_2");
    magnificationLbl = iconLabel(theFRCenterStatusBar, "magnificationLbl", true);
    cbMagnifierHorizontalLayout = boxLayout(theLYStatusBar, "cbMagnifierHorizontalLayout", magnificationLbl);
    statusline_3 = addDivider(theLYStatusBar, theFRCenterStatusBar, "statusline_3");

    theRightLayout = new QHBoxLayout;
    theRightLayout->setObjectName(QStringLiteral("theRightLayout"));
    theRightLayout->setSpacing(8);
    // Only the left margin changes; the other three are read first and passed back as they were.
    const QMargins margins = theRightLayout->contentsMargins();
    theRightLayout->setContentsMargins(2, margins.top(), margins.right(), margins.bottom());
    theScaleBar = new QLabel(theFRCenterStatusBar);
    theScaleBar->setObjectName(QStringLiteral("theScaleBar"));
    theScaleBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    theScaleBar->setMinimumSize(0, 0);
    // The width limit of 150 gives way once slotUpdateScaleBar calls setFixedWidth, which replaces
    // the minimum and maximum width together.
    theScaleBar->setMaximumSize(150, 16777215);
    theRightLayout->addWidget(theScaleBar);
    theScaleValue = new QLabel(theFRCenterStatusBar);
    theScaleValue->setObjectName(QStringLiteral("theScaleValue"));
    theScaleValue->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    theRightLayout->addWidget(theScaleValue);
    // This expanding item takes the spare width, so the bar and its value stay together at the
    // left. The spare width still counts as part of theRightLayout, whose whole width
    // slotUpdateScaleBar measures to find the room for the bar.
    theRightLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    theLYStatusBar->addLayout(theRightLayout);

    retranslateUi(widget);
    QMetaObject::connectSlotsByName(widget);
}

void Ui_MvGuiStatusBarUi::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QString());
    statLbl->setToolTip(tr("Status"));
    statLbl->setStatusTip(tr("Status text "));
    statLbl->setText(QString());
    cameraLbl->setToolTip(tr("Device"));
    cameraLbl->setStatusTip(tr("Device List"));
    cameraLbl->setText(QString());
    magnificationLbl->setToolTip(tr("Magnification"));
    magnificationLbl->setStatusTip(tr("Magnification List"));
    magnificationLbl->setText(QString());
    theScaleBar->setText(QString());
    // Stands until slotUpdateScaleBar next writes a length or "Not calibrated" into the label.
    theScaleValue->setText(tr("no calibration data"));
}

/*
 * Builds the fixed-size card that asks for a new filter set, two short lines of text centred in a
 * frame. setupUi creates the widgets and calls retranslateUi last, since that fills labels which
 * must already exist. The MvGuiAdd constructor then scales the finished tree and replaces the
 * labels' style with its own.
 */
#include "mvguiadd.h"

#include "mvscale.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

void MvGuiAddUi::setupUi(QWidget* form)
{
    form->setObjectName("MvGuiAddUi");
    // The height is the 8 pixel label on top plus the 117 pixel frame.
    form->setFixedSize(156, 125);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(69, 69, 69));
    form->setPalette(palette);
    // A plain child widget paints its palette's Window colour only with this on.
    form->setAutoFillBackground(true);

    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label = new QLabel(form);
    label->setObjectName("label");
    label->setMaximumHeight(8);
    gridLayout->addWidget(label, 0, 0);

    frame = new QFrame(form);
    frame->setObjectName("frame");
    frame->setMaximumSize(156, 117);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    gridLayout->addWidget(frame, 1, 0);

    gridLayout_2 = new QGridLayout(frame);
    gridLayout_2->setObjectName("gridLayout_2");
    // Four expanding spacers, one on each side, keep the two labels in the middle; the left and
    // right ones span both text rows.
    gridLayout_2->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    gridLayout_2->addItem(new QSpacerItem(37, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0, 2, 1);
    theTextTopLB = new QLabel(frame);
    theTextTopLB->setObjectName("theTextTopLB");
    theTextTopLB->setStyleSheet("font: \"Segoe UI\";\ncolor: rgb(149, 149, 149);\n\n");
    gridLayout_2->addWidget(theTextTopLB, 1, 1);
    theTextBottomLB = new QLabel(frame);
    theTextBottomLB->setObjectName("theTextBottomLB");
    theTextBottomLB->setStyleSheet("font:  \"Segoe UI\";\ncolor: rgb(149, 149, 149);\n\n");
    gridLayout_2->addWidget(theTextBottomLB, 2, 1);
    gridLayout_2->addItem(new QSpacerItem(26, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2, 2, 1);
    gridLayout_2->addItem(new QSpacerItem(20, 31, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);

    retranslateUi(form);
}

void MvGuiAddUi::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("MvGuiAddUi", "Form"));
    theTextTopLB->setText(QCoreApplication::translate("MvGuiAddUi", " click here"));
    theTextBottomLB->setText(QCoreApplication::translate("MvGuiAddUi", "to add filter"));
}

MvGuiAdd::MvGuiAdd(QWidget* parent)
    : QWidget(parent)
{
    theUi.setupUi(this);
    const double scale = readScalingFactor();
    // Scaling has to follow setupUi, because it works on the widgets made there.
    scaleWidgetTree(this, scale, true, true);
    // The font size is multiplied here and cut to whole pixels, so a scale of 1.5 gives 18 and 1.1
    // gives 13.
    const QString style = QString("QLabel {font: %1px; background-color: rgb(69, 69, 69); color: rgb(0, 140, 240)}")
                              .arg(int(12 * scale));
    theUi.theTextTopLB->setStyleSheet(style);
    theUi.theTextBottomLB->setStyleSheet(style);
}

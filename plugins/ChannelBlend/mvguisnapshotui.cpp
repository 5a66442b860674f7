/*
 * Builds the form of a filter-set card: a picture view on top and, below it, one row with the
 * switch, the intensity slider, the colour button and the kind box. Sizes are for 100 percent
 * scale, and the kind box is left empty. The MvGuiSnapshot constructor calls setupUi first and
 * then fills the box, resizes the small controls and connects them.
 */
#include "colorcombobox.h"
#include "mvguisnapshot.h"
#include "slider.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>

void MvGuiSnapshotUi::setupUi(QWidget* form)
{
    form->setObjectName("MvGuiSnapshotUi");
    form->resize(156, 147);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(69, 69, 69));
    form->setPalette(palette);
    form->setStyleSheet("background-color: rgb(69, 69, 69)");

    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // Fixed gaps of 8 and 4 pixels around the view leave 135 of the 147 pixels to the view and the
    // row of controls.
    gridLayout->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);

    theImageGW = new QGraphicsView(form);
    theImageGW->setObjectName("theImageGW");
    QPalette black = theImageGW->palette();
    black.setColor(QPalette::Base, Qt::black);
    theImageGW->setPalette(black);
    theImageGW->setFrameShape(QFrame::StyledPanel);
    theImageGW->setFrameShadow(QFrame::Plain);
    theImageGW->setLineWidth(1);
    theImageGW->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    theImageGW->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    theImageGW->setInteractive(true);
    gridLayout->addWidget(theImageGW, 1, 0);
    gridLayout->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

    // This layout starts without a parent; addLayout at the end hands it to gridLayout, while its
    // widgets already belong to the form.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setSpacing(1);

    theLeftTB = new QToolButton(form);
    theLeftTB->setObjectName("theLeftTB");
    theLeftTB->setFixedSize(12, 12);
    theLeftTB->setCheckable(true);
    theLeftTB->setChecked(true);
    theLeftTB->setPopupMode(QToolButton::InstantPopup);
    theLeftTB->setAutoRaise(true);
    theLeftTB->setStyleSheet("background-color: rgb(69, 69, 69);");
    horizontalLayout->addWidget(theLeftTB);

    theIntensitySL = new Slider(form);
    theIntensitySL->setObjectName("theIntensitySL");
    // Disabled until setImage receives a snapshot. The start value 50 is neutral in mergeCards,
    // which divides the slider by 50: 0 gives 0 and 100 gives 2.
    theIntensitySL->setEnabled(false);
    theIntensitySL->setRange(0, 100);
    theIntensitySL->setValue(50);
    theIntensitySL->setOrientation(Qt::Horizontal);
    theIntensitySL->setTickPosition(QSlider::NoTicks);
    horizontalLayout->addWidget(theIntensitySL);

    theColorTB = new QToolButton(form);
    theColorTB->setObjectName("theColorTB");
    theColorTB->setFixedSize(16, 16);
    theColorTB->setIcon(QIcon(":/channelblend/whiteColor-100.png"));
    horizontalLayout->addWidget(theColorTB);

    theColorCB = new ColorComboBox(form);
    theColorCB->setObjectName("theColorCB");
    theColorCB->setFixedSize(16, 16);
    theColorCB->setFrame(false);
    // Ten is exactly what the constructor adds, seven fluorescence entries plus PH, DIC and RGB;
    // QComboBox drops entries beyond the limit.
    theColorCB->setMaxCount(10);
    theColorCB->setMaxVisibleItems(10);
    theColorCB->setMinimumContentsLength(1);
    theColorCB->setIconSize(QSize(16, 16));
    horizontalLayout->addWidget(theColorCB);

    gridLayout->addLayout(horizontalLayout, 3, 0);
    retranslateUi(form);
}

void MvGuiSnapshotUi::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("MvGuiSnapshotUi", "Form"));
}

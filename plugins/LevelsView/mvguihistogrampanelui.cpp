/*
 * Builds the panel's widgets by hand in one vertical layout: the framed area, the line, then a row
 * with the caption and three number boxes. The widgets are created as children of the form, which
 * therefore deletes them; the struct holds plain pointers only. setupUi creates and arranges
 * everything and ends with retranslateUi, which sets the visible texts and so needs the caption
 * label to exist.
 */
#include "mvguihistogrampanelui.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Makes a spin box that only displays: read-only, without buttons, frame, focus or context menu,
// so values change through code alone.
QSpinBox* makeReadout(QWidget* form, const char* name, QSizePolicy::Policy horizontal)
{
    auto* box = new QSpinBox(form);
    box->setObjectName(QLatin1String(name));
    box->setSizePolicy(horizontal, QSizePolicy::Fixed);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setKeyboardTracking(false);
    // A spin box shows its special text at its minimum. With -1 as minimum, setValue(-1) blanks
    // the box, suffix included, while a sample of 0 still reads as 0. The upper end admits every
    // 16-bit sample, up to 65535.
    box->setRange(-1, 65536);
    box->setValue(0);
    box->setSpecialValueText(QStringLiteral(" "));
    return box;
}

} // namespace

void MvGuiHistogramPanelUi::setupUi(QWidget* form)
{
    // A name the caller has already given is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MvGuiHistogramPanelUi"));
    form->resize(171, 117);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    form->setMaximumWidth(171);
    form->setContextMenuPolicy(Qt::NoContextMenu);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Holds the first place in the layout; in the finished tool the histogram widget stands there
    // instead.
    theDummy = new QFrame(form);
    theDummy->setObjectName(QStringLiteral("theDummy"));
    theDummy->setMinimumHeight(84);
    theDummy->setFrameShape(QFrame::StyledPanel);
    theDummy->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(theDummy);
    line = new QFrame(form);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(4);
    // Only the left and right margins are replaced; top and bottom stay as the layout reports
    // them.
    int left = 0, top = 0, right = 0, bottom = 0;
    horizontalLayout->getContentsMargins(&left, &top, &right, &bottom);
    horizontalLayout->setContentsMargins(4, top, 0, bottom);
    theColorTypeLB = new QLabel(form);
    theColorTypeLB->setObjectName(QStringLiteral("theColorTypeLB"));
    theColorTypeLB->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    theColorTypeLB->setMargin(1);
    horizontalLayout->addWidget(theColorTypeLB);
    theRedSB = makeReadout(form, "theRedSB", QSizePolicy::Minimum);
    theRedSB->setSuffix(QStringLiteral(","));
    horizontalLayout->addWidget(theRedSB);
    theGreenSB = makeReadout(form, "theGreenSB", QSizePolicy::Maximum);
    theGreenSB->setSuffix(QStringLiteral(","));
    horizontalLayout->addWidget(theGreenSB);
    theBlueSB = makeReadout(form, "theBlueSB", QSizePolicy::Maximum);
    horizontalLayout->addWidget(theBlueSB);
    // Takes up the spare width, which keeps the caption and boxes together at the left.
    horizontalSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(form);
}

void MvGuiHistogramPanelUi::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("MvGuiHistogramPanelUi", "Form"));
    theColorTypeLB->setText(QCoreApplication::translate("MvGuiHistogramPanelUi", "RGB:"));
}

/*
 * Builds the exposure panel's widget tree in code and fills in its texts. setupUi creates the mode
 * buttons, then a stack with an auto page and an expert page, and finally calls retranslateUi,
 * which relies on those widgets being there. Small helpers give rows, buttons and boxes a common
 * look, while sliders, labels and separators come from shared panel helpers. The localForm flag
 * decides which optional controls exist; pointers to those left out stay null. No signals are
 * connected here, so behaviour such as switching pages is up to the code that uses the form.
 */
#include "mvguilumidorexposureui.h"

#include "lumidorpanelparts.h"
#include "mvcustomspinbox.h"
#include "mvpanelform.h"
#include "myslider.h"
#include "qshadowlabel.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace lumidorpanel;

namespace {

// The names of the ocular-view controls: slider, value box, and the same on the expert page.
struct SkewNames {
    const char* slider;
    const char* box;
    const char* slider2;
    const char* box2;
};
// Both forms fill the same members, such as theSlColorSkew; just the Qt object names differ. Code
// using the members works with either form, but a lookup by object name must use the names of the
// form that was built.
const SkewNames theLocalSkewNames = {"theSlColorSkew", "theSbColorSkew", "theSlColorSkew2", "theSbColorSkew2"};
const SkewNames theRemoteSkewNames = {"theColorSkewSlider", "theColorSkewSpinBox", "theColorSkewSlider2",
                                      "theColorSkewSpinBox2"};

// The row starts without a parent and gets one when it is passed to addLayout or setLayout. Its
// margins are zero, so its content lines up with the edges of the surrounding layout.
QHBoxLayout* makeRow(const char* name, int spacing)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QLatin1String(name));
    row->setSpacing(spacing);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Takes up the free width of a row, which pushes whatever follows to the right edge. The layout
// that receives the item owns it, so each call must make a new one.
QSpacerItem* stretch()
{
    return new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A title, a stretch and a value widget.
QHBoxLayout* makeTitleRow(const char* name, QWidget* title, QWidget* value)
{
    QHBoxLayout* row = makeRow(name, 2);
    row->addWidget(title);
    row->addItem(stretch());
    row->addWidget(value);
    return row;
}

// Pipettes pass true for checkable, since they stay pressed while picking is active; the reset
// buttons pass false and act as plain clicks.
QToolButton* makeToolButton(QWidget* page, const char* name, bool checkable)
{
    auto* button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setCheckable(checkable);
    button->setAutoRepeat(false);
    button->setAutoRaise(true);
    button->setText(QString());
    return button;
}

QPushButton* makeModeButton(QWidget* panel, const char* name, bool checked)
{
    auto* button = new QPushButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(66);
    // With the minimum width above, this fixes the width at 66 pixels; the height may shrink but
    // not exceed 20.
    button->setMaximumSize(66, 20);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

// Clears the suffix after creation, so the box shows a bare number.
MvCustomSpinBox* makeIntBox(QWidget* page, const char* name)
{
    MvCustomSpinBox* box = mvpanelform::makeSpinBox(page, name, 0, 1000);
    box->setSuffix(QString());
    return box;
}

} // namespace

// Expects a panel that has no layout yet, since a QWidget accepts only one. The members are usable
// once this has returned, apart from the local-only ones, which stay null in the remote form.
void MvGuiLumidorExposureUi::setupUi(QWidget* panel, bool localForm)
{
    const SkewNames& skew = localForm ? theLocalSkewNames : theRemoteSkewNames;
    // A name the caller has already given the panel is kept, so lookups and style rules that use
    // it go on working.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("MvGuiLumidorExposureUi"));
    panel->setFixedSize(152, 270);

    verticalLayout_3 = new QVBoxLayout(panel);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    // The margins leave 152 - 6 - 6 = 140 pixels of width, which is exactly the fixed width of the
    // stack below. Change the three numbers together.
    verticalLayout_3->setContentsMargins(6, 6, 6, 6);

    horizontalLayout_6 = makeRow("horizontalLayout_6", 0);
    thePBAuto = makeModeButton(panel, "thePBAuto", false);
    thePBExpert = makeModeButton(panel, "thePBExpert", true);
    horizontalLayout_6->addWidget(thePBAuto);
    // The row's own spacing is 0, so this item alone sets the gap. The row needs 66 + 4 + 66 = 136
    // pixels and fits into the 140 available.
    horizontalLayout_6->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_6->addWidget(thePBExpert);
    verticalLayout_3->addLayout(horizontalLayout_6);
    buttonGroup = new QButtonGroup(panel);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // Checking one mode button unchecks the other, and a click on the checked one does not release
    // it, so one mode stays selected. The group does not turn the stack's pages.
    buttonGroup->setExclusive(true);
    buttonGroup->addButton(thePBAuto);
    buttonGroup->addButton(thePBExpert);

    exposureToolline = makeSeparator(panel, "exposureToolline");
    exposureToolline->setMaximumHeight(3);
    verticalLayout_3->addWidget(exposureToolline);

    theStWStack = new QStackedWidget(panel);
    theStWStack->setObjectName(QStringLiteral("theStWStack"));
    theStWStack->setFixedWidth(140);
    theStWStack->setLineWidth(0);
    verticalLayout_3->addWidget(theStWStack);

    // The auto page.
    thePageAuto = new QWidget();
    // The page is created without a parent; theStWStack takes ownership when the finished page is
    // added at the end of this section.
    thePageAuto->setObjectName(QStringLiteral("thePageAuto"));
    verticalLayout = new QVBoxLayout(thePageAuto);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(9);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    label = mvpanelform::makeLabel(thePageAuto, "label");
    theSBIntensity = makeDoubleBox(thePageAuto, "theSBIntensity", 0);
    horizontalLayout_8 = makeTitleRow("horizontalLayout_8", label, theSBIntensity);
    verticalLayout->addLayout(horizontalLayout_8);
    theSLIntensity = makeSlider(thePageAuto, "theSLIntensity", 10);
    verticalLayout->addWidget(theSLIntensity);

    horizontalLayout = makeRow("horizontalLayout", 2);
    frame = new QFrame(thePageAuto);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMaximumWidth(136);
    horizontalLayout_7 = makeRow("horizontalLayout_7", 2);
    // The row becomes the frame's own layout, so the two labels are laid out inside the border.
    // The frame itself then sits in horizontalLayout.
    frame->setLayout(horizontalLayout_7);
    label_2 = new QLabel(frame);
    label_2->setObjectName(QStringLiteral("label_2"));
    theTLAutoExpTime = new QLabel(frame);
    theTLAutoExpTime->setObjectName(QStringLiteral("theTLAutoExpTime"));
    theTLAutoExpTime->setMinimumWidth(10);
    horizontalLayout_7->addWidget(label_2);
    horizontalLayout_7->addItem(stretch());
    horizontalLayout_7->addWidget(theTLAutoExpTime);
    horizontalLayout->addWidget(frame);
    verticalLayout->addLayout(horizontalLayout);

    exposureToolline_2 = makeSeparator(thePageAuto, "exposureToolline_2");
    verticalLayout->addWidget(exposureToolline_2);
    labelColorSkew = mvpanelform::makeLabel(thePageAuto, "labelColorSkew");
    theSbColorSkew = makeDoubleBox(thePageAuto, skew.box, 0);
    // The slider below gets the same 0 to 100 range, so a value can be passed between box and
    // slider without scaling.
    theSbColorSkew->setRange(0, 100);
    horizontalLayoutColorSkew = makeTitleRow("horizontalLayoutColorSkew", labelColorSkew, theSbColorSkew);
    verticalLayout->addLayout(horizontalLayoutColorSkew);
    theSlColorSkew = makeSlider(thePageAuto, skew.slider, 10);
    theSlColorSkew->setRange(0, 100);
    verticalLayout->addWidget(theSlColorSkew);
    // Takes up the spare height, which keeps the controls above at the top and the buttons below
    // at the bottom of the page.
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // In the remote form thePBAutoSetup stays null, so code that touches it must test it or be
    // reachable from the local form only.
    if (localForm) {
        thePBAutoSetup = new QPushButton(thePageAuto);
        thePBAutoSetup->setObjectName(QStringLiteral("thePBAutoSetup"));
        verticalLayout->addWidget(thePBAutoSetup);
    }
    horizontalLayout_2 = makeRow("horizontalLayout_2", 2);
    // This is the second gray pipette's counterpart: the expert page has its own, and nothing here
    // keeps the two in the same state.
    theTBGrayBalanceAuto = makeToolButton(thePageAuto, "theTBGrayBalanceAuto", true);
    theTBResetBalanceAuto = makeToolButton(thePageAuto, "theTBResetBalanceAuto", false);
    horizontalLayout_2->addWidget(theTBGrayBalanceAuto);
    horizontalLayout_2->addItem(stretch());
    horizontalLayout_2->addWidget(theTBResetBalanceAuto);
    verticalLayout->addLayout(horizontalLayout_2);
    theStWStack->addWidget(thePageAuto);

    // The expert page.
    thePageExpert = new QWidget();
    thePageExpert->setObjectName(QStringLiteral("thePageExpert"));
    verticalLayout_2 = new QVBoxLayout(thePageExpert);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // The spacing is 4 here against 9 on the auto page, because this page has more rows to fit
    // into the same fixed panel height.
    verticalLayout_2->setSpacing(4);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = makeRow("horizontalLayout_4", 2);
    theTLTime = mvpanelform::makeLabel(thePageExpert, "theTLTime");
    theSBExpTime = makeDoubleBox(thePageExpert, "theSBExpTime", 3);
    theTLMs = makeGrayLabel(thePageExpert, "theTLMs");
    // This row has a unit label after the value box, so it is put together by hand; makeTitleRow
    // takes just a title and one value.
    horizontalLayout_4->addWidget(theTLTime);
    horizontalLayout_4->addItem(stretch());
    horizontalLayout_4->addWidget(theSBExpTime);
    horizontalLayout_4->addWidget(theTLMs);
    verticalLayout_2->addLayout(horizontalLayout_4);
    theSLExposure = makeSlider(thePageExpert, "theSLExposure", 0);
    theSLExposure->setPageStep(10);
    verticalLayout_2->addWidget(theSLExposure);
    exposureToolline_4 = makeSeparator(thePageExpert, "exposureToolline_4");
    verticalLayout_2->addWidget(exposureToolline_4);

    label_6 = mvpanelform::makeLabel(thePageExpert, "label_6");
    theSBGain = makeIntBox(thePageExpert, "theSBGain");
    horizontalLayout_3 = makeTitleRow("horizontalLayout_3", label_6, theSBGain);
    verticalLayout_2->addLayout(horizontalLayout_3);
    theSLGain = makeSlider(thePageExpert, "theSLGain", 10);
    verticalLayout_2->addWidget(theSLGain);
    exposureToolline_3 = makeSeparator(thePageExpert, "exposureToolline_3");
    verticalLayout_2->addWidget(exposureToolline_3);

    // The expert page repeats the ocular-view controls as separate widgets. Whoever changes one
    // pair has to update the other, since this class does not link them.
    labelColorSkew2 = mvpanelform::makeLabel(thePageExpert, "labelColorSkew2");
    theSbColorSkew2 = makeDoubleBox(thePageExpert, skew.box2, 0);
    theSbColorSkew2->setRange(0, 100);
    horizontalLayoutColorSkew2 = makeTitleRow("horizontalLayoutColorSkew2", labelColorSkew2, theSbColorSkew2);
    verticalLayout_2->addLayout(horizontalLayoutColorSkew2);
    theSlColorSkew2 = makeSlider(thePageExpert, skew.slider2, 10);
    theSlColorSkew2->setRange(0, 100);
    verticalLayout_2->addWidget(theSlColorSkew2);
    exposureToolline_5 = makeSeparator(thePageExpert, "exposureToolline_5");
    verticalLayout_2->addWidget(exposureToolline_5);

    // The label, box, slider and row of the black point are created together or not at all. That
    // is why retranslateUi can test labelBlackPt alone for the whole group.
    if (localForm) {
        labelBlackPt = mvpanelform::makeLabel(thePageExpert, "labelBlackPt");
        theSbBlackPt = makeIntBox(thePageExpert, "theSbBlackPt");
        horizontalLayout_9 = makeTitleRow("horizontalLayout_9", labelBlackPt, theSbBlackPt);
        verticalLayout_2->addLayout(horizontalLayout_9);
        theSlBlackPt = makeSlider(thePageExpert, "theSlBlackPt", 10);
        theSlBlackPt->setRange(0, 100);
        verticalLayout_2->addWidget(theSlBlackPt);
    }
    verticalLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    horizontalLayout_5 = makeRow("horizontalLayout_5", 2);
    // The three pipettes are not put into an exclusive button group, because such a group would
    // keep one of them pressed; here all of them must be able to be up.
    theTBWhiteBalance = makeToolButton(thePageExpert, "theTBWhiteBalance", true);
    theTBGrayBalanceExpert = makeToolButton(thePageExpert, "theTBGrayBalanceExpert", true);
    theTBBlackBalance = makeToolButton(thePageExpert, "theTBBlackBalance", true);
    theTBResetBalanceExpert = makeToolButton(thePageExpert, "theTBResetBalanceExpert", false);
    horizontalLayout_5->addWidget(theTBWhiteBalance);
    horizontalLayout_5->addWidget(theTBGrayBalanceExpert);
    horizontalLayout_5->addWidget(theTBBlackBalance);
    horizontalLayout_5->addItem(stretch());
    horizontalLayout_5->addWidget(theTBResetBalanceExpert);
    verticalLayout_2->addLayout(horizontalLayout_5);
    theStWStack->addWidget(thePageExpert);

    // Must come after both pages are built, as it uses most of the widgets without a null test.
    retranslateUi(panel);
    // Index 0 is the auto page because it was added first, and the expert page is index 1. Adding
    // a page before them would shift both.
    theStWStack->setCurrentIndex(0);
}

// Sets the texts only and creates nothing, so it can be called again after a language change. It
// must not run before setupUi, when the members are still null.
void MvGuiLumidorExposureUi::retranslateUi(QWidget* panel)
{
    // The context string is part of the key under which translations are found. Changing it, or a
    // source text below, makes the lookup fall back to the untranslated text.
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiLumidorExposureUi", text); };
    using mvpanelform::setTips;
    panel->setWindowTitle(tr("Form"));
    thePBAuto->setText(tr("Auto"));
    setTips(thePBAuto, tr("Auto Exposure"));
    thePBExpert->setText(tr("Expert"));
    setTips(thePBExpert, tr("Expert Exposure"));
    label->setText(tr("Intensity"));
    setTips(theSBIntensity, tr("Intensity"));
    setTips(theSLIntensity, tr("Intensity"));
    label_2->setText(tr("Time"));
    setTips(theTLAutoExpTime, tr("Auto Exposure Time"));
    labelColorSkew->setText(tr("Ocular view"));
    setTips(theSbColorSkew, tr("Intensity"));
    setTips(theSlColorSkew, tr("Ocular view"));
    // Null in the remote form.
    if (thePBAutoSetup) {
        thePBAutoSetup->setText(tr("Auto setup"));
        setTips(thePBAutoSetup, tr("Auto setup"));
    }
    setTips(theTBGrayBalanceAuto, tr("Gray Balance pipette"));
    setTips(theTBResetBalanceAuto, tr("Auto reset"));
    theTLTime->setText(tr("Time"));
    setTips(theSBExpTime, tr("Expert Exposure Time"));
    theTLMs->setText(tr("ms"));
    setTips(theSLExposure, tr("Expert Exposure Time"));
    label_6->setText(tr("Gain"));
    setTips(theSBGain, tr("Gain"));
    setTips(theSLGain, tr("Gain"));
    labelColorSkew2->setText(tr("Ocular view"));
    setTips(theSbColorSkew2, tr("Intensity"));
    setTips(theSlColorSkew2, tr("Ocular view"));
    // Stands for the whole black point group; the box and slider used inside exist whenever the
    // label does.
    if (labelBlackPt) {
        labelBlackPt->setText(tr("Black point"));
        labelBlackPt->setToolTip(tr("Black"));
        setTips(theSbBlackPt, tr("Black level"));
        setTips(theSlBlackPt, tr("Black level"));
    }
    setTips(theTBWhiteBalance, tr("White Balance pipette"));
    setTips(theTBGrayBalanceExpert, tr("Gray Balance pipette"));
    setTips(theTBBlackBalance, tr("Black Balance pipette"));
    setTips(theTBResetBalanceExpert, tr("Expert reset"));
}

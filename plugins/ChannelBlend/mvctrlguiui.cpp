/*
 * Builds the widgets of the camera panel in code and gives them their translated texts. setupUi
 * stacks one group per setting, each made of a caption row, a slider and a separator line, and
 * ends with the row of balance buttons. It creates everything first and calls retranslateUi last,
 * because that method uses the widgets without checking them. Ranges set here are starting values:
 * MvCtrlGui replaces those of exposure, gain and gamma when it reads a camera, while others, such
 * as contrast and saturation, stay as set here.
 */
#include "mvctrlguiui.h"

#include "mvcustomspinbox.h"
#include "myslider.h"
#include "qshadowlabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Adds the parts of one settings group to the column. The calls decide the order on screen, so a
// group calls row first, then box, slider and line. The form is the parent of each widget and so
// deletes them.
struct RowBuilder
{
    QWidget* form;
    QVBoxLayout* column;

    // Returns the row's layout so that the caller can append a box or a text label. The label
    // pointer is passed by reference because the new label has to end up in the caller's member.
    QHBoxLayout* row(const char* layoutName, QShadowLabel*& label, const char* labelName)
    {
        auto* layout = new QHBoxLayout();
        layout->setObjectName(layoutName);
        label = new QShadowLabel(form, QStringLiteral("Segoe UI"), 12);
        label->setObjectName(labelName);
        layout->addWidget(label);
        // The stretch sits between the caption and whatever is added later, which pushes the value
        // to the right edge.
        layout->addStretch();
        column->addLayout(layout);
        return layout;
    }

    // A template because the integer and the double spin box share no typed value interface; the
    // calls used here come from their common base class or exist in both.
    template <typename Box>
    Box* box(QHBoxLayout* layout, const char* name)
    {
        auto* box = new Box(form);
        box->setObjectName(name);
        box->setFrame(false);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(box);
        return box;
    }

    MySlider* slider(const char* name, int lo, int hi)
    {
        auto* slider = new MySlider(form, MySlider::WheelMoves | MySlider::CentreAfterPress);
        slider->setObjectName(name);
        slider->setRange(lo, hi);
        slider->setFixedHeight(15);
        slider->setMaximumWidth(146);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        // The slider goes into the column, not the row, and so lies below its caption.
        column->addWidget(slider);
        return slider;
    }

    QFrame* line(const char* name)
    {
        auto* line = new QFrame(form);
        line->setObjectName(name);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        column->addWidget(line);
        return line;
    }
};

QToolButton* balanceButton(QWidget* form, QHBoxLayout* row, const char* name, bool checkable)
{
    auto* button = new QToolButton(form);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    row->addWidget(button);
    return button;
}

} // namespace

void MvCtrlGuiUi::setupUi(QWidget* form)
{
    form->setObjectName("MvCtrlGuiUi");
    // With margins of 6 on both sides, 152 leaves 140 for the content, the same width
    // styleControls gives the separator lines at scale 1. A change of one needs the other.
    form->setFixedSize(152, 500);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(6, 6, 6, 6);
    RowBuilder b{form, verticalLayout};

    QHBoxLayout* row = b.row("horizontalLayout_8", theTimeLB, "theTimeLB");
    theTimeSB = b.box<MvCustomDoubleSpinBox>(row, "theTimeSB");
    // Decimals come before the maximum because the box rounds its limits to the decimals in force.
    theTimeSB->setDecimals(2);
    theTimeSB->setMaximum(9999.99);
    theTimeSB->setSingleStep(0.1);
    theMsLB = new QLabel(form);
    theMsLB->setObjectName("theMsLB");
    row->addWidget(theMsLB);
    theTimeSL = b.slider("theTimeSL", 0, 99);
    // The index is the number in the object name minus one, not the place on screen: line_7 is the
    // second line but sits in slot 6. styleControls walks the whole array, so each slot must hold
    // a frame.
    lines[0] = b.line("line_1");

    row = b.row("horizontalLayout_7", theGainLB, "theGainLB");
    theGainSB = b.box<MvCustomSpinBox>(row, "theGainSB");
    theGainSB->setMaximum(1000);
    theGainSL = b.slider("theGainSL", 0, 99);
    lines[6] = b.line("line_7");

    row = b.row("horizontalLayout_6", theContrastLB, "theContrastLB");
    theContrastSB = b.box<MvCustomSpinBox>(row, "theContrastSB");
    // The reload only sets values here, so this range has to match the slider's; otherwise one
    // control would clamp what the other shows.
    theContrastSB->setRange(0, 100);
    theContrastSL = b.slider("theContrastSL", 0, 100);
    lines[5] = b.line("line_6");

    row = b.row("horizontalLayout_5", theSaturationLB, "theSaturationLB");
    theSaturationSB = b.box<MvCustomSpinBox>(row, "theSaturationSB");
    theSaturationSB->setRange(0, 100);
    theSaturationSL = b.slider("theSaturationSL", 0, 100);
    lines[1] = b.line("line_2");

    row = b.row("horizontalLayout_4", theGammaLB, "theGammaLB");
    theGammaSB = b.box<MvCustomDoubleSpinBox>(row, "theGammaSB");
    theGammaSB->setDecimals(2);
    theGammaSL = b.slider("theGammaSL", 0, 99);
    lines[4] = b.line("line_5");

    row = b.row("horizontalLayout_3", theSharpenLB, "theSharpenLB");
    theSharpenSB = b.box<MvCustomDoubleSpinBox>(row, "theSharpenSB");
    theSharpenSB->setDecimals(2);
    // The box runs from 0 to 1 and the slider from 0 to 100, so one slider step equals the box's
    // step of 0.01. The edit slots read the slider's maximum for the conversion, but the reload
    // uses a fixed 100, so changing the range means changing the reload.
    theSharpenSB->setRange(0, 1);
    theSharpenSB->setSingleStep(0.01);
    theSharpenSL = b.slider("theSharpenSL", 0, 100);
    lines[2] = b.line("line_3");

    row = b.row("horizontalLayout_2", theNoiseLB, "theNoiseLB");
    // Noise reduction has four named levels, so a text label takes the place of the spin box.
    theNoiseStateLB = new QLabel(form);
    theNoiseStateLB->setObjectName("theNoiseStateLB");
    row->addWidget(theNoiseStateLB);
    theNoiseSL = b.slider("theNoiseSL", 0, 3);
    theNoiseSL->setSingleStep(1);
    theNoiseSL->setTickInterval(1);
    lines[3] = b.line("line_4");

    row = b.row("horizontalLayout", theOcularViewLB, "theOcularViewLB");
    theOcularViewSB = b.box<MvCustomSpinBox>(row, "theOcularViewSB");
    // One unit is a tenth of the camera's skew, so 0 to 100 covers 0 to 10.0.
    theOcularViewSB->setRange(0, 100);
    theOcularViewSL = b.slider("theOcularViewSL", 0, 100);
    lines[7] = b.line("line_8");

    row = b.row("horizontalLayout_9", theBlackPtLB, "theBlackPtLB");
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    theBlackPtSB = b.box<MvCustomSpinBox>(row, "theBlackPtSB");
    theBlackPtSB->setRange(0, 100);
    theBlackPtSL = b.slider("theBlackPtSL", 0, 100);
    theBlackPtSL->setTickInterval(10);
    lines[8] = b.line("line_9");

    theBalanceBL = new QHBoxLayout();
    theBalanceBL->setObjectName("theBalanceBL");
    theBalanceBL->setSpacing(2);
    theBalanceBL->setContentsMargins(0, 0, 4, 0);
    // The pipettes are checkable but form no button group; MvCtrlGui unchecks the others when one
    // is clicked. The reset button is not checkable, as it triggers a single action.
    theWhiteBalanceTB = balanceButton(form, theBalanceBL, "theWhiteBalanceTB", true);
    theGrayBalanceTB = balanceButton(form, theBalanceBL, "theGrayBalanceTB", true);
    theBlackBalanceTB = balanceButton(form, theBalanceBL, "theBlackBalanceTB", true);
    // The stretch separates the three pipettes on the left from the reset button at the right
    // edge.
    theBalanceBL->addStretch();
    theResetBalanceTB = balanceButton(form, theBalanceBL, "theResetBalanceTB", false);
    verticalLayout->addLayout(theBalanceBL);

    // The calls form a chain in which each pair starts with the widget that ended the previous
    // one. Keep that when a control is inserted, as each call only places its second widget after
    // its first.
    QWidget::setTabOrder(theTimeSB, theTimeSL);
    QWidget::setTabOrder(theTimeSL, theGainSB);
    QWidget::setTabOrder(theGainSB, theGainSL);
    QWidget::setTabOrder(theGainSL, theGammaSB);
    QWidget::setTabOrder(theGammaSB, theGammaSL);
    QWidget::setTabOrder(theGammaSL, theNoiseSL);
    QWidget::setTabOrder(theNoiseSL, theWhiteBalanceTB);
    QWidget::setTabOrder(theWhiteBalanceTB, theGrayBalanceTB);
    QWidget::setTabOrder(theGrayBalanceTB, theBlackBalanceTB);
    QWidget::setTabOrder(theBlackBalanceTB, theResetBalanceTB);
    retranslateUi(form);
}

void MvCtrlGuiUi::retranslateUi(QWidget* form)
{
    // The context must be the one named in the QT_TRANSLATE_NOOP entries below; otherwise no
    // translation is found and the English text appears.
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvCtrlGuiUi", text); };
    form->setWindowTitle(tr("Form"));
    const struct
    {
        QLabel* label;
        const char* text;
        QWidget* box;
        QWidget* slider;
        const char* tip;
    } rows[] = {{theTimeLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Time"), theTimeSB, theTimeSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Exposure Time")},
                {theGainLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Gain"), theGainSB, theGainSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Gain")},
                {theContrastLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Contrast"), theContrastSB, theContrastSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Contrast")},
                {theSaturationLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Saturation"), theSaturationSB, theSaturationSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Saturation")},
                {theGammaLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Gamma"), theGammaSB, theGammaSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Gamma")},
                {theSharpenLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Sharpen"), theSharpenSB, theSharpenSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Sharpen")},
                {theNoiseLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Noise Reduction"), nullptr, theNoiseSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Noise Reduction")},
                {theOcularViewLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Ocular View"), theOcularViewSB, theOcularViewSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Ocular View")},
                {theBlackPtLB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Black point"), theBlackPtSB, theBlackPtSL, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Black level")}};
    for (const auto& row : rows) {
        row.label->setText(tr(row.text));
        // The noise row has no spin box and carries a null here, hence the check below.
        for (QWidget* widget : {row.box, row.slider}) {
            if (widget) {
                widget->setToolTip(tr(row.tip));
                widget->setStatusTip(tr(row.tip));
            }
        }
    }
    // The loop gives tips to boxes and sliders only, so the one caption with a tip gets it here.
    theBlackPtLB->setToolTip(tr("Black"));
    theMsLB->setText(tr("ms"));
    // This is only the text before a camera is read; showNoiseState later replaces it with the
    // word for the actual level. Calling retranslateUi again would show "off" until the next
    // reload or noise edit.
    theNoiseStateLB->setText(tr("off"));
    const struct
    {
        QToolButton* button;
        const char* tip;
    } buttons[] = {{theWhiteBalanceTB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "White Balance pipette")},
                   {theGrayBalanceTB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Gray Balance pipette")},
                   {theBlackBalanceTB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Black Balance pipette")},
                   {theResetBalanceTB, QT_TRANSLATE_NOOP("MvCtrlGuiUi", "Expert reset")}};
    for (const auto& entry : buttons) {
        entry.button->setToolTip(tr(entry.tip));
        entry.button->setStatusTip(tr(entry.tip));
        entry.button->setText(QString());
    }
}

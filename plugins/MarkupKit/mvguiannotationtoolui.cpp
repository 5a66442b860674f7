/*
 * Builds the annotation panel as one column of draw buttons, font size, style, outline width and
 * colour, with divider lines between them. setupUi creates the widgets and sets their ranges, then
 * calls retranslateUi for the visible texts. Values, icons and signal connections are left to the
 * panel class, which calls setupUi from its constructor.
 */
#include "mvguiannotationtoolui.h"

#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "mvpanelform.h"
#include "qshadowlabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace mvpanelform;

QToolButton* makeDrawButton(QWidget* panel, const char* name)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    // Without auto-exclusivity Qt leaves the other draw button alone, and a second click can
    // uncheck this one.
    button->setAutoExclusive(false);
    button->setAutoRaise(true);
    button->setArrowType(Qt::NoArrow);
    return button;
}

// A caption with a value widget on the right and a slider across the row below.
QGridLayout* makeGrid(QShadowLabel* caption, QWidget* value, QWidget* slider)
{
    // Created without a parent; the column layout takes ownership when the grid is added to it.
    auto* grid = new QGridLayout();
    grid->addWidget(caption, 0, 0);
    // The empty middle column takes the spare width, keeping the caption at the left and the value
    // at the right.
    grid->setColumnStretch(1, 1);
    if (value)
        grid->addWidget(value, 0, 2);
    // The slider spans all three columns of the second row.
    grid->addWidget(slider, 1, 0, 1, 3);
    return grid;
}

QString tr(const char* text)
{
    // The form class is no QObject and has no tr() of its own. The context string must match the
    // one in the translation files, or the texts stay untranslated.
    return QCoreApplication::translate("MvGuiAnnotationToolUi", text);
}

} // namespace

void MvGuiAnnotationToolUi::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("MvGuiAnnotationToolUi"));
    // These are unscaled sizes; the panel's constructor scales the widget tree after this function
    // returns.
    panel->resize(152, 232);
    panel->setMinimumSize(152, 0);
    panel->setMaximumSize(152, 232);
    // The width is fixed, while the height may shrink below the size hint but not grow past it.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    QFont font(QStringLiteral("Segoe UI"));
    panel->setFont(font);

    // Constructed on the panel, this becomes its top-level layout, and the nested rows are added
    // to it.
    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(6, 6, 6, 6);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    theArrowButton = makeDrawButton(panel, "theArrowButton");
    theTextButton = makeDrawButton(panel, "theTextButton");
    buttons->addWidget(theArrowButton);
    buttons->addWidget(theTextButton);
    buttons->addStretch();
    verticalLayout->addLayout(buttons);

    measureline = makeLine(panel, "measureline");
    verticalLayout->addWidget(measureline);
    label3_2 = makeLabel(panel, "label3_2");
    theSBSize = makeSpinBox(panel, "theSBSize", 8, 72);
    theSLSize = makeSlider(panel, "theSLSize");
    // Must equal the spin box's range, because each control copies the other's value. A wider
    // partner would be clamped: 80 would arrive here as 72.
    theSLSize->setRange(8, 72);
    verticalLayout->addLayout(makeGrid(label3_2, theSBSize, theSLSize));

    textToolline_4 = makeLine(panel, "textToolline_4");
    verticalLayout->addWidget(textToolline_4);
    label3 = makeLabel(panel, "label3");
    theTLStyle = new QLabel(panel);
    theTLStyle->setObjectName(QStringLiteral("theTLStyle"));
    // A dynamic property that style sheet selectors can match. It is set before the panel installs
    // its sheet, as a later change would not restyle the label by itself.
    theTLStyle->setProperty("grayText", true);
    theTLStyle->setMargin(0);
    theSLStyle = makeSlider(panel, "theSLStyle");
    // The positions are the style codes used by fontWithStyle, so the range must grow along with
    // them.
    theSLStyle->setRange(0, 3);
    verticalLayout->addLayout(makeGrid(label3, theTLStyle, theSLStyle));

    measureline_3 = makeLine(panel, "measureline_3");
    verticalLayout->addWidget(measureline_3);
    label3_3 = makeLabel(panel, "label3_3");
    theSBWidth = makeSpinBox(panel, "theSBWidth", 1, 20);
    theSLWidth = makeSlider(panel, "theSLWidth");
    theSLWidth->setRange(1, 20);
    verticalLayout->addLayout(makeGrid(label3_3, theSBWidth, theSLWidth));

    textToolline_3 = makeLine(panel, "textToolline_3");
    verticalLayout->addWidget(textToolline_3);
    auto* colorRow = new QHBoxLayout();
    label = makeLabel(panel, "label");
    theColorButton = new QToolButton(panel);
    theColorButton->setObjectName(QStringLiteral("theColorButton"));
    // The button doubles as the colour swatch: updateColorButton paints its background.
    theColorButton->setFixedSize(16, 16);
    theColorButton->setIconSize(QSize(20, 20));
    theColorButton->setCheckable(true);
    colorRow->addWidget(label);
    colorRow->addStretch();
    colorRow->addWidget(theColorButton);
    verticalLayout->addLayout(colorRow);

    // Comes last, since it dereferences the widgets created above.
    retranslateUi(panel);
}

// Can run again after a language change, but only once setupUi has run. The text of theTLStyle is
// not set here, because it shows the current style's name and belongs to the panel class.
void MvGuiAnnotationToolUi::retranslateUi(QWidget* panel)
{
    panel->setWindowTitle(tr("Form"));
    theArrowButton->setToolTip(tr("Arrow tool"));
    theArrowButton->setStatusTip(tr("Arrow tool - can draw annotation arrows"));
    theTextButton->setToolTip(tr("Text tool"));
    theTextButton->setStatusTip(tr("Text tool - allows to place text labels"));
    label3_2->setText(tr("Font size"));
    setTips(theSLSize, tr("Font size"));
    setTips(theSBSize, tr("Font size"));
    theSBSize->setSuffix(tr("px"));
    label3->setText(tr("Style"));
    setTips(theSLStyle, tr("Font style"));
    setTips(theTLStyle, tr("Text style"));
    label3_3->setText(tr("Outline width"));
    setTips(theSLWidth, tr("Outline width"));
    setTips(theSBWidth, tr("Outline width"));
    theSBWidth->setSuffix(tr("px"));
    label->setText(tr("Color"));
    setTips(theColorButton, tr("color picker"));
    theColorButton->setWhatsThis(tr("Qt solutions color picker"));
}

/*
 * Runs the annotation panel: it keeps each slider and its spin box equal, stores defaults and
 * announces changes. A user's change enters through one slot per property, which updates the
 * partner control or caption, offers the value to storeDefault and emits the panel's signal.
 * loadSettings goes the other way, from the stored values to the controls, with the panel's own
 * signals blocked. It runs at construction, when the editor's current object is cleared and when
 * the profile changes.
 */
#include "mvguiannotationtool.h"

#include "mvcolorvalue.h"
#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvsvgtoolicon.h"
#include "rkappsettings.h"
#include "rkgseditor.h"

#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Holds both the current defaults and, under the prefix "Res_", the values a reset returns to.
const QString kGroup = QStringLiteral("Annotations");
const QColor kDefaultColor(0, 177, 253);

// Normal, checked and hover pictures of a draw button; it has no disabled picture.
QIcon createButtonIcon(double factor, const QString& name)
{
    return buildSvgIcon(factor, name, 24,
                        {{"normal", QIcon::Normal, QIcon::Off},
                         {"active", QIcon::Normal, QIcon::On},
                         {"active", QIcon::Active, QIcon::On},
                         {"hover", QIcon::Active, QIcon::Off}});
}

} // namespace

// The colour dialog has no parent widget, so the destructor has to delete it.
MvGuiAnnotationTool::MvGuiAnnotationTool(QWidget* parent)
    : QWidget(parent)
    , m_colorDialog(new QColorDialog())
{
    m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    // Creates the widgets; every use of a form pointer has to come after it.
    setupUi(this);

    const double factor = readScalingFactor();
    setStyleSheet(buildScaledStyleSheet(factor));
    const QSize iconSize = scaleSize(QSize(24, 24), factor);
    theArrowButton->setIcon(createButtonIcon(factor, QStringLiteral("draw-arrow")));
    theArrowButton->setIconSize(iconSize);
    theTextButton->setIcon(createButtonIcon(factor, QStringLiteral("draw-text")));
    theTextButton->setIconSize(iconSize);

    // These values are set before the connections exist, so no slot runs and nothing is stored.
    // loadSettings replaces them at the end.
    theSLSize->setValue(24);
    theSBSize->setValue(24);
    theSLStyle->setValue(0);
    theTLStyle->setText(tr("Normal"));
    theSLWidth->setValue(2);
    theSBWidth->setValue(2);

    scaleWidgetTree(this, factor, true, false);
    // Set after the tree is scaled, so this width is the one that stays: 204 at a factor of 1.5.
    for (QFrame* line : {measureline, textToolline_4, measureline_3, textToolline_3})
        line->setFixedWidth(int(136 * factor));

    // Both controls of a pair share one slot, which uses sender() to tell them apart.
    connect(theSLWidth, SIGNAL(valueChanged(int)), this, SLOT(slotWidthChanged(int)));
    connect(theSBWidth, SIGNAL(valueChanged(int)), this, SLOT(slotWidthChanged(int)));
    connect(theSLStyle, SIGNAL(valueChanged(int)), this, SLOT(slotFontStyleChanged(int)));
    connect(theSLSize, SIGNAL(valueChanged(int)), this, SLOT(slotFontSizeChanged(int)));
    connect(theSBSize, SIGNAL(valueChanged(int)), this, SLOT(slotFontSizeChanged(int)));
    // The dialog reports each change of its current colour while it is still open, so the new
    // colour takes effect before the dialog closes.
    connect(m_colorDialog, &QColorDialog::currentColorChanged, this, &MvGuiAnnotationTool::slotColorChanged);
    connect(RkGsEditor::getInstance(), SIGNAL(signalCurrentObjectChanged(const RkGsObject*)), this,
            SLOT(slotCurrentObjectChangedInEditor(const RkGsObject*)));
    connect(RkAppSettings::getInstance(), SIGNAL(signalProfileChanged()), this, SLOT(slotProfileChanged()));
    connect(theColorButton, SIGNAL(clicked()), m_colorDialog, SLOT(exec()));

    loadSettings(false);
}

MvGuiAnnotationTool::~MvGuiAnnotationTool()
{
    delete m_colorDialog;
}

QFont MvGuiAnnotationTool::fontWithStyle(QFont font, int code)
{
    // 75 and 50 are Qt 5's bold and normal weights. Code 3 gives 75 with italic; a code outside 0
    // to 3 gives a normal upright font.
    font.setWeight(code == 1 || code == 3 ? 75 : 50);
    font.setItalic(code == 2 || code == 3);
    return font;
}

// The inverse of fontWithStyle for the two weights it sets. Any other weight yields 0, even in
// italic.
int MvGuiAnnotationTool::styleCodeOf(const QFont& font)
{
    if (font.weight() == 50)
        return font.italic() ? 2 : 0;
    if (font.weight() == 75)
        return font.italic() ? 3 : 1;
    return 0;
}

void MvGuiAnnotationTool::loadSettings(bool reset)
{
    // With the panel and the dialog blocked, loading values does not restyle the selected objects.
    const QSignalBlocker blockPanel(this);
    const QSignalBlocker blockDialog(m_colorDialog);
    // A reset reads "Res_Color" where a normal load reads "Color". A missing key falls back to the
    // default given in its call.
    const QString prefix = reset ? QStringLiteral("Res_") : QString();
    RkAppSettings::beginGroup(kGroup);
    const QVariant color = RkAppSettings::value(prefix + QStringLiteral("Color"), kDefaultColor);
    m_colorDialog->setCurrentColor(colorFromVariant(color));
    const int width = RkAppSettings::value(prefix + QStringLiteral("LineWidth"), 2).toInt();
    theSLWidth->setValue(width);
    theSBWidth->setValue(width);
    const int size = RkAppSettings::value(prefix + QStringLiteral("FontSize"), 16).toInt();
    theSLSize->setValue(size);
    theSBSize->setValue(size);
    theSLStyle->setValue(RkAppSettings::value(prefix + QStringLiteral("FontStyle"), 0).toInt());
    // The blocked dialog does not reach slotColorChanged, so the button is repainted here.
    updateColorButton();
    RkAppSettings::endGroup();
    // A slider set to the value it already has emits nothing, so the slot is called directly to
    // bring the style caption up to date.
    slotFontStyleChanged(theSLStyle->value());
}

void MvGuiAnnotationTool::resetToDefaults()
{
    loadSettings(true);
    // Written directly, since storeDefault would skip the values while objects are selected and
    // the reset would not last.
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(QStringLiteral("FontSize"), theSLSize->value());
    RkAppSettings::setValue(QStringLiteral("FontStyle"), theSLStyle->value());
    RkAppSettings::setValue(QStringLiteral("LineWidth"), theSLWidth->value());
    RkAppSettings::setValue(QStringLiteral("Color"), m_colorDialog->currentColor());
    RkAppSettings::endGroup();
    // loadSettings kept the panel silent, so the new values are announced here.
    emit signalColorChanged(m_colorDialog->currentColor());
    emit signalSizeChanged(theSLSize->value());
    emit signalWidthChanged(theSLWidth->value());
    emit signalStyleChanged(theSLStyle->value());
}

void MvGuiAnnotationTool::updateColorButton()
{
    theColorButton->setStyleSheet(
        QStringLiteral("QToolButton{background: %1;       border: 1px; border-color: black; border-style: outset;}")
            .arg(m_colorDialog->currentColor().name()));
}

void MvGuiAnnotationTool::storeDefault(const QString& key, const QVariant& value)
{
    if (!RkGsEditor::getInstance()->getSelectedObjects().isEmpty())
        return;
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

void MvGuiAnnotationTool::slotFontStyleChanged(int aStyle)
{
    // QT_TR_NOOP only marks the names for extraction; tr() translates them when they are shown.
    // The order must match the style codes.
    static const char* const kNames[] = {QT_TR_NOOP("Normal"), QT_TR_NOOP("Bold"), QT_TR_NOOP("Italic"),
                                         QT_TR_NOOP("B+I")};
    // Guards the array index. A code out of range leaves the caption as it is but is still passed
    // on.
    if (aStyle >= 0 && aStyle <= 3)
        theTLStyle->setText(tr(kNames[aStyle]));
    storeDefault(QStringLiteral("FontStyle"), aStyle);
    emit signalStyleChanged(aStyle);
}

void MvGuiAnnotationTool::slotFontSizeChanged(int aSize)
{
    QAbstractSlider* slider = theSLSize;
    // The control that did not send the change is updated with its signals blocked, or it would
    // call this slot again and the size would be announced twice. Moving the slider to 30 sets the
    // spin box to 30 and emits signalSizeChanged(30) once.
    if (sender() == slider) {
        const QSignalBlocker block(theSBSize);
        theSBSize->setValue(aSize);
    } else {
        const QSignalBlocker block(theSLSize);
        theSLSize->setValue(aSize);
    }
    storeDefault(QStringLiteral("FontSize"), aSize);
    emit signalSizeChanged(aSize);
}

// Works like slotFontSizeChanged, for the line width pair.
void MvGuiAnnotationTool::slotWidthChanged(int aWidth)
{
    QAbstractSlider* slider = theSLWidth;
    if (sender() == slider) {
        const QSignalBlocker block(theSBWidth);
        theSBWidth->setValue(aWidth);
    } else {
        const QSignalBlocker block(theSLWidth);
        theSLWidth->setValue(aWidth);
    }
    storeDefault(QStringLiteral("LineWidth"), aWidth);
    emit signalWidthChanged(aWidth);
}

void MvGuiAnnotationTool::slotColorChanged(const QColor& aColor)
{
    storeDefault(QStringLiteral("Color"), aColor);
    emit signalColorChanged(aColor);
    updateColorButton();
}

void MvGuiAnnotationTool::slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj)
{
    // With no current object the controls return to the stored defaults, dropping values shown for
    // the last one. A non-null object changes nothing here.
    if (!aGsObj)
        loadSettings(false);
}

void MvGuiAnnotationTool::slotProfileChanged()
{
    // Only the controls follow the new profile; the blocked panel signals leave existing
    // annotations as they are.
    loadSettings(false);
}

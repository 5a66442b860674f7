#include "mvguimeasurementtool.h"

#include "mvcolorvalue.h"
#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "mvlookhelpers.h"
#include "mvmystyle.h"
#include "mvscale.h"
#include "mvsvgtoolicon.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"

#include <QAction>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const QString kGroup = QStringLiteral("Measurement");
const QColor kDefaultColor(0, 177, 253);
const char* const kLineIds[] = {"measure", "freeform_line", "multiple_distance_line", "paralell_distance_line"};

// The measurement types whose kernel changes the panel follows (free lines are not).
bool isFollowedType(int type)
{
    switch (type) {
    case 66651: case 66653: case 66655: case 66656: case 66658: case 66659:
        return true;
    default:
        return false;
    }
}

} // namespace

MvGuiMeasurementTool::MvGuiMeasurementTool()
    : QWidget(nullptr)
    , m_colorDialog(new QColorDialog())
{
    m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    ui.setupUi(this);
    setAllowedUnits(QList<int>(), false);

    ui.theSLWidth->setRange(1, 20);
    ui.theSBWidth->setRange(1, 20);
    ui.theSLFontSize->setRange(8, 72);
    ui.theSBFontSize->setRange(8, 72);

    const double factor = readScalingFactor();
    buildIconsAndMenus(factor);
    loadSettings(false);

    connect(RkGsEditor::getInstance(), SIGNAL(signalCurrentObjectChanged(const RkGsObject*)), this,
            SLOT(slotCurrentObjectChangedInEditor(const RkGsObject*)));
    connect(RkSignalCenter::getInstance(), SIGNAL(signalObjectChanged(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectChangedInKernel(int, int, const RkKernelObjectData*)));
    connect(RkAppSettings::getInstance(), SIGNAL(signalProfileAboutToChange()), this, SLOT(slotProfileAboutToChange()));
    connect(RkAppSettings::getInstance(), SIGNAL(signalProfileChanged()), this, SLOT(slotProfileChanged()));
    connect(ui.theSLWidth, SIGNAL(valueChanged(int)), this, SLOT(slotLineWidthChanged(int)));
    connect(ui.theSBWidth, SIGNAL(valueChanged(int)), this, SLOT(slotLineWidthChanged(int)));
    connect(ui.theSLFontSize, SIGNAL(valueChanged(int)), this, SLOT(slotFontSizeChanged(int)));
    connect(ui.theSBFontSize, SIGNAL(valueChanged(int)), this, SLOT(slotFontSizeChanged(int)));
    connect(ui.theSLUnitType, SIGNAL(valueChanged(int)), this, SLOT(slotUnitChanged(int)));
    connect(m_colorDialog, SIGNAL(currentColorChanged(QColor)), this, SLOT(slotColorChanged(QColor)));
    connect(ui.theColorButton, SIGNAL(clicked()), m_colorDialog, SLOT(exec()));

    setStyleSheet(buildScaledStyleSheet(factor));
    scaleWidgetTree(this, factor, true, true);
    // Separators and menus after the tree is scaled: their widths are set, not multiplied.
    for (QFrame* line : {ui.measureline, ui.measureline_4, ui.measureline_3})
        line->setFixedWidth(int(factor * 136));

    for (QToolButton* button : {ui.theFreeFormButton, ui.theDistanceButton, ui.theRadiusButton, ui.theAngleButton})
        button->setChecked(false);
}

// The dialog has no parent (it opens as its own window), so the panel owns it.
MvGuiMeasurementTool::~MvGuiMeasurementTool()
{
    delete m_colorDialog;
}

void MvGuiMeasurementTool::buildIconsAndMenus(double factor)
{
    const QSize iconSize = scaleSize(QSize(24, 24), factor);
    for (int i = 0; i < 4; ++i)
        m_lineIcons[i] = buildSvgToolIcon(factor, QLatin1String(kLineIds[i]));
    ui.theDistanceButton->setIcon(m_lineIcons[0]);
    ui.theDistanceButton->setIconSize(iconSize);
    applyMyStyle(ui.theDistanceButton, factor);
    ui.theDistanceButton->setStyleSheet(buildScaledStyleSheet(factor));

    ui.theFreeFormButton->setIcon(buildSvgToolIcon(factor, QStringLiteral("freeform")));
    ui.theFreeFormButton->setIconSize(iconSize);
    applyMyStyle(ui.theFreeFormButton, factor);

    m_radiusIcon = buildSvgToolIcon(factor, QStringLiteral("radius"));
    m_diameterIcon = buildSvgToolIcon(factor, QStringLiteral("diameter"));
    m_angleIcon = buildSvgToolIcon(factor, QStringLiteral("angle"));
    m_outAngleIcon = buildSvgToolIcon(factor, QStringLiteral("out-angle"));
    ui.theRadiusButton->setIcon(m_radiusIcon);
    ui.theAngleButton->setIcon(m_angleIcon);
    for (QToolButton* button : {ui.theRadiusButton, ui.theAngleButton}) {
        button->setIconSize(iconSize);
        applyMyStyle(button, factor);
    }

    QMenu* radiusMenu = buildMenu(ui.theRadiusButton, {QStringLiteral("radius"), QStringLiteral("diameter")}, factor);
    m_diameterAction = radiusMenu->actions().at(1);
    connect(radiusMenu, SIGNAL(triggered(QAction*)), this, SLOT(slotRadiusTriggered(QAction*)));
    QMenu* angleMenu = buildMenu(ui.theAngleButton, {QStringLiteral("angle"), QStringLiteral("out-angle")}, factor);
    m_angleAction = angleMenu->actions().at(0);
    connect(angleMenu, SIGNAL(triggered(QAction*)), this, SLOT(slotAngleTriggered(QAction*)));
    QStringList lineIds;
    for (const char* id : kLineIds)
        lineIds << QLatin1String(id);
    QMenu* lineMenu = buildMenu(ui.theDistanceButton, lineIds, factor);
    m_lineActions = lineMenu->actions();
    connect(lineMenu, SIGNAL(triggered(QAction*)), this, SLOT(slotFreehandTriggered(QAction*)));
}

QMenu* MvGuiMeasurementTool::buildMenu(QToolButton* button, const QStringList& ids, double factor)
{
    auto* menu = new QMenu(button);
    menu->setStyleSheet(QStringLiteral("QMenu::item {padding: 0px %1px 0px %1px;}").arg(QString::number(factor * 12, 'g')));
    applyMyStyle(menu, factor);
    for (const QString& id : ids) {
        auto* action = new QAction(QString(), menu);
        action->setIcon(buildMenuIcon(id, factor));
        menu->addAction(action);
    }
    button->setMenu(menu);
    return menu;
}

QColor MvGuiMeasurementTool::getColor() const
{
    return m_colorDialog->currentColor();
}

int MvGuiMeasurementTool::getLineWidth() const
{
    return ui.theSLWidth->value();
}

int MvGuiMeasurementTool::getFontSize() const
{
    return ui.theSLFontSize->value();
}

int MvGuiMeasurementTool::getUnitType() const
{
    const int position = ui.theSLUnitType->value();
    const QList<int>& units = m_units.allowedUnits();
    if (position < 0 || position >= units.size())
        return UnitNone;
    return units.at(position);
}

void MvGuiMeasurementTool::setColor(const QColor& color)
{
    {
        const QSignalBlocker block(m_colorDialog);
        m_colorDialog->setCurrentColor(color);
    }
    updateColorButton();
}

void MvGuiMeasurementTool::setLineWidth(int width)
{
    const QSignalBlocker blockSlider(ui.theSLWidth);
    const QSignalBlocker blockBox(ui.theSBWidth);
    ui.theSLWidth->setValue(width);
    ui.theSBWidth->setValue(width);
}

void MvGuiMeasurementTool::setFontSize(int size)
{
    const QSignalBlocker blockSlider(ui.theSLFontSize);
    const QSignalBlocker blockBox(ui.theSBFontSize);
    ui.theSLFontSize->setValue(size);
    ui.theSBFontSize->setValue(size);
}

void MvGuiMeasurementTool::showUnitText(int code)
{
    QString text = m_units.getUnitName(code);
    if (m_areaUnits && code != UnitAuto)
        text += QChar(0x00B2);
    ui.theTLUnit->setText(text);
}

void MvGuiMeasurementTool::setUnitType(int code)
{
    const int position = m_units.allowedUnits().indexOf(code);
    if (code < 0 || position < 0)
        return;
    {
        const QSignalBlocker block(ui.theSLUnitType);
        ui.theSLUnitType->setValue(position);
    }
    showUnitText(code);
}

void MvGuiMeasurementTool::setAllowedUnits(const QList<int>& units, bool area)
{
    m_units.setAllowedUnits(units);
    m_areaUnits = area;
    ui.theSLUnitType->setEnabled(units.size() > 1);
    if (!units.isEmpty()) {
        const QSignalBlocker block(ui.theSLUnitType);
        ui.theSLUnitType->setRange(0, units.size() - 1);
    }
    if (units.size() == 1)
        setUnitType(units.first());
    else
        ui.theTLUnit->clear();
}

void MvGuiMeasurementTool::loadSettings(bool reset)
{
    const QSignalBlocker blockDialog(m_colorDialog);
    const QSignalBlocker blockWidthSlider(ui.theSLWidth);
    const QSignalBlocker blockWidthBox(ui.theSBWidth);
    const QSignalBlocker blockFontSlider(ui.theSLFontSize);
    const QSignalBlocker blockFontBox(ui.theSBFontSize);
    const QSignalBlocker blockPanel(this);
    RkAppSettings::beginGroup(kGroup);

    const QString colorKey = reset ? QStringLiteral("Res_Color") : QStringLiteral("Color");
    m_colorDialog->setCurrentColor(colorFromVariant(RkAppSettings::value(colorKey, kDefaultColor)));
    const QString widthKey = reset ? QStringLiteral("Res_LineWidth") : QStringLiteral("LineWidth");
    ui.theSLWidth->setValue(RkAppSettings::value(widthKey, 2).toInt());
    ui.theSBWidth->setValue(RkAppSettings::value(widthKey, 2).toInt());
    const QString fontKey = reset ? QStringLiteral("Res_FontSize") : QStringLiteral("FontSize");
    ui.theSLFontSize->setValue(RkAppSettings::value(fontKey, 16).toInt());
    ui.theSBFontSize->setValue(RkAppSettings::value(fontKey, 16).toInt());

    m_radiusMode = RkAppSettings::value(QStringLiteral("RadiusType"), 0).toInt() == 0;
    ui.theRadiusButton->setIcon(m_radiusMode ? m_radiusIcon : m_diameterIcon);
    m_innerAngle = RkAppSettings::value(QStringLiteral("AngleType"), 0).toInt() == 0;
    ui.theAngleButton->setIcon(m_innerAngle ? m_angleIcon : m_outAngleIcon);
    m_freehandType = RkAppSettings::value(QStringLiteral("FHandType"), 0).toInt();
    if (m_freehandType >= 0 && m_freehandType < 4)
        ui.theDistanceButton->setIcon(m_lineIcons[m_freehandType]);

    updateColorButton();
    RkAppSettings::endGroup();

    setUnitType(UnitAuto);
    if (m_units.allowedUnits().size() > 1)
        setUnitType(m_units.allowedUnits().first());
}

void MvGuiMeasurementTool::writeSetting(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

bool MvGuiMeasurementTool::hasSelection()
{
    return !RkGsEditor::getInstance()->getSelectedObjects().isEmpty();
}

void MvGuiMeasurementTool::slotResetSettings()
{
    loadSettings(true);
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(QStringLiteral("FontSize"), ui.theSLFontSize->value());
    RkAppSettings::setValue(QStringLiteral("LineWidth"), ui.theSLWidth->value());
    RkAppSettings::setValue(QStringLiteral("Color"), m_colorDialog->currentColor());
    RkAppSettings::endGroup();
    emit signalColorChanged(m_colorDialog->currentColor());
    emit signalFontValueChanged(ui.theSLFontSize->value());
    emit signalWidthChanged(ui.theSLWidth->value());
    emit signalUnitTypeChanged(getUnitType());
}

void MvGuiMeasurementTool::slotColorChanged(const QColor& aColor)
{
    setColor(aColor);
    if (!hasSelection())
        writeSetting(QStringLiteral("Color"), aColor);
    emit signalColorChanged(aColor);
    updateColorButton();
}

void MvGuiMeasurementTool::slotLineWidthChanged(int width)
{
    setLineWidth(width);
    if (!hasSelection())
        writeSetting(QStringLiteral("LineWidth"), width);
    emit signalWidthChanged(width);
}

void MvGuiMeasurementTool::slotFontSizeChanged(int size)
{
    setFontSize(size);
    if (!hasSelection())
        writeSetting(QStringLiteral("FontSize"), size);
    emit signalFontValueChanged(size);
}

void MvGuiMeasurementTool::slotUnitChanged(int position)
{
    const QList<int>& units = m_units.allowedUnits();
    if (position < 0 || position >= units.size())
        return;
    showUnitText(units.at(position));
    emit signalUnitTypeChanged(units.at(position));
}

void MvGuiMeasurementTool::slotRadiusTriggered(QAction* action)
{
    m_radiusMode = action != m_diameterAction;
    ui.theRadiusButton->setIcon(m_radiusMode ? m_radiusIcon : m_diameterIcon);
    ui.theRadiusButton->setChecked(true);
    writeSetting(QStringLiteral("RadiusType"), m_radiusMode ? 0 : 1);
}

void MvGuiMeasurementTool::slotAngleTriggered(QAction* action)
{
    m_innerAngle = action == m_angleAction;
    ui.theAngleButton->setIcon(m_innerAngle ? m_angleIcon : m_outAngleIcon);
    ui.theAngleButton->setChecked(true);
    writeSetting(QStringLiteral("AngleType"), m_innerAngle ? 0 : 1);
}

void MvGuiMeasurementTool::slotFreehandTriggered(QAction* action)
{
    const int kind = m_lineActions.indexOf(action);
    if (kind >= 0)
        m_freehandType = kind;
    writeSetting(QStringLiteral("FHandType"), m_freehandType);
    // Unchecked and checked again: the line manipulators re-read the variant on each toggle.
    ui.theDistanceButton->setChecked(false);
    ui.theDistanceButton->setChecked(true);
    if (m_freehandType >= 0 && m_freehandType < 4)
        ui.theDistanceButton->setIcon(m_lineIcons[m_freehandType]);
}

void MvGuiMeasurementTool::slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj)
{
    if (!aGsObj)
        loadSettings(false);
    setAllowedUnits(QList<int>(), false);
}

void MvGuiMeasurementTool::slotObjectChangedInKernel(const int aType, const int, const RkKernelObjectData* aData)
{
    if (!aData || !isFollowedType(aType))
        return;
    const RkParamKeyframeVector values = aData->getKeyframesAt(RkKernelData::getInstance()->getCurrentFrame());
    if (values.getSize() < 2)
        return;
    setColor(colorFromVariant(values[1].getValue()));
}

void MvGuiMeasurementTool::slotProfileAboutToChange()
{
}

void MvGuiMeasurementTool::slotProfileChanged()
{
    loadSettings(false);
}

void MvGuiMeasurementTool::updateColorButton()
{
    ui.theColorButton->setStyleSheet(
        QStringLiteral("QToolButton{background: %1;       border: 1px; border-color: black; border-style: outset;}")
            .arg(m_colorDialog->currentColor().name()));
}

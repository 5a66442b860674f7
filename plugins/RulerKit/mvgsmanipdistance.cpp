#include "mvgsmanipdistance.h"

#include "mvcolorvalue.h"
#include "mvgslineitem.h"
#include "mvguimeasurementtool.h"
#include "mvmagnifiersettings.h"
#include "mvdevicesetmanager.h"
#include "mvtoolbase.h"
#include "irkkernelimage.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QUndoStack>

#include <cmath>

unsigned MvGsManipDistance::theLineCounter = 1;

namespace {
constexpr int kClickDistance = 10;
} // namespace

MvGsManipDistance::MvGsManipDistance(MvToolBase* tool, MvGuiMeasurementTool* panel, QUndoStack* stack)
    : RkGsManipulator(nullptr, stack)
    , m_crossCursor(Qt::CrossCursor)
    , m_tool(tool)
    , m_panel(panel)
    , m_magnifier(new MvMagnifierSettings(this))
{
    if (!m_kernelData->registerObjectType(this, kObjectType))
        return;
    m_valueNames << tr("Length");
    auto* descriptor = new RkKernelObjectDataDescr(kObjectType, 9);
    descriptor->addDefaultParamsDescr();
    descriptor->addParamDescr(5, QStringLiteral("len"), QMetaType::QPoint, ParamDescr::KeyframeLinear);
    descriptor->addParamDescr(6, QStringLiteral("w"), QMetaType::Int, ParamDescr::KeyframeNone);
    descriptor->addParamDescr(7, QStringLiteral("fs"), QMetaType::Int, ParamDescr::KeyframeNone);
    descriptor->addParamDescr(8, QStringLiteral("ut"), QMetaType::Int, ParamDescr::KeyframeNone);
    if (!m_kernelData->registerDataDescriptor(descriptor, kObjectType)) {
        delete descriptor;
        return;
    }
    m_descriptor = descriptor;
    connect(m_signalCenter, SIGNAL(signalObjectCreated(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectCreatedInKernel(int, int, const RkKernelObjectData*)));
    connect(m_editor, SIGNAL(signalCurrentObjectChanged(const RkGsObject*)), this,
            SLOT(slotCurrentObjectChangedInEditor(const RkGsObject*)));
    connect(m_signalCenter, SIGNAL(signalObjectRemoved(int, int)), this, SLOT(slotObjectRemovedInKernel(int, int)));
    connect(m_signalCenter, SIGNAL(signalObjectChanged(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectChangedInKernel(int, int, const RkKernelObjectData*)));
    connect(m_signalCenter, SIGNAL(signalCurrentResChangedByCamera(QSize, QSize)), this,
            SLOT(slotCurrentResChangedByCameraInKernel(QSize, QSize)));
    connect(m_signalCenter, SIGNAL(signalObjectShowValue(int, int, QString)), this,
            SLOT(slotObjectShowValueInKernel(int, int, QString)));
    connect(m_panel, SIGNAL(signalColorChanged(QColor)), this, SLOT(slotColorSelected(QColor)));
    connect(m_panel, SIGNAL(signalWidthChanged(int)), this, SLOT(slotWidthChanged(int)));
    connect(m_panel->ui.theDistanceButton, SIGNAL(toggled(bool)), this, SLOT(slotDrawButtonToggled(bool)));
    connect(m_panel, SIGNAL(signalFontValueChanged(int)), this, SLOT(slotFontValueChanged(int)));
    connect(m_panel, SIGNAL(signalUnitTypeChanged(int)), this, SLOT(slotUnitChanged(int)));
    connect(MvDeviceSetManager::getInstance(), SIGNAL(signalDeviceSetModified(int)), this,
            SLOT(slotDeviceSetModified(int)));
    if (m_tool)
        connect(m_tool, SIGNAL(resetButtonClicked()), m_panel, SLOT(slotResetSettings()));
    m_unitList = {UnitAuto, UnitNm, UnitUm, UnitMil, UnitMm, UnitCm, UnitInch, UnitFt, UnitM};
}

MvGsManipDistance::~MvGsManipDistance() = default;

QPoint MvGsManipDistance::magnifierOffset() const
{
    const int r = qRound(m_magnifier->scale() * 10);
    const QSize size = m_magnifier->size();
    return QPoint(r + size.width() / 2, r + size.height() / 2);
}

int MvGsManipDistance::getGsObjectFlags(RkGsObject* object)
{
    if (object && object->type() != kObjectType)
        return 0;
    return RkGsManipulator::getGsObjectFlags(object) | FlagBurnIntoSnapshot;
}

QStringList MvGsManipDistance::getObjectTypeNames()
{
    return {tr("Distance")};
}

QString MvGsManipDistance::getObjectTypeName(int) const
{
    return tr("Distance");
}

QPoint MvGsManipDistance::limitTopLeft() const
{
    const iRKKernelImage* image = m_kernelData->getImage();
    return image ? image->getLimit().topLeft() : QPoint(0, 0);
}

double MvGsManipDistance::umForPixels(double pixels)
{
    const double um = RkKernelData::getInstance()->getMediaInfo().calculateUmForPixels(pixels, 0).width();
    return std::isfinite(um) ? um : 0.0;
}

int MvGsManipDistance::itemUnit() const
{
    const int unit = m_panel->getUnitType();
    return m_unitList.contains(unit) ? unit : UnitAuto;
}

QVariant MvGsManipDistance::getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit)
{
    unit.clear();
    if (!isRegistered() || m_valueNames.isEmpty() || name != m_valueNames.first() || !object
        || object->type() != kObjectType)
        return QVariant();
    const QPointF end = static_cast<const MvGsLineItem*>(object)->getEndPoint();
    const double um = umForPixels(std::hypot(end.x(), end.y()));
    if (!(um > 0))
        return QVariant();
    int code = itemUnit();
    return m_panel->convertUmToUnit(um, false, code, unit, m_unitList);
}

QString MvGsManipDistance::getCalculatedValueAsString(const QString& name, const RkGsObject* object)
{
    QString unit;
    if (!getCalculatedValue(name, object, unit).isValid())
        return QString();
    const QPointF end = static_cast<const MvGsLineItem*>(object)->getEndPoint();
    return m_panel->formatUmValue(umForPixels(std::hypot(end.x(), end.y())), false, itemUnit(), m_unitList);
}

QVariant MvGsManipDistance::getCalculatedObjectValue(const QString& name, const RkKernelObjectData* object,
                                                     QString& unit)
{
    unit.clear();
    if (!isRegistered() || m_valueNames.isEmpty() || name != m_valueNames.first() || !object)
        return QVariant();
    const RkParamKeyframeVector values = object->getKeyframesAt(m_kernelData->getCurrentFrame());
    const QVariant len = m_descriptor->getValue(values, QStringLiteral("len"));
    if (len.userType() != QMetaType::QPoint)
        return QVariant();
    const QPoint end = len.toPoint();
    const double um = umForPixels(std::hypot(double(end.x()), double(end.y())));
    if (!(um > 0))
        return QVariant();
    int code = m_descriptor->getValue(values, QStringLiteral("ut")).toInt();
    return m_panel->convertUmToUnit(um, false, code, unit, m_unitList);
}

QString MvGsManipDistance::getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object)
{
    QString unit;
    const QVariant value = getCalculatedObjectValue(name, object, unit);
    if (!value.isValid())
        return QString();
    const RkParamKeyframeVector values = object->getKeyframesAt(m_kernelData->getCurrentFrame());
    const QPoint end = m_descriptor->getValue(values, QStringLiteral("len")).toPoint();
    const int code = m_descriptor->getValue(values, QStringLiteral("ut")).toInt();
    return m_panel->formatUmValue(umForPixels(std::hypot(double(end.x()), double(end.y()))), false, code, m_unitList);
}

QList<QVariant> MvGsManipDistance::getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                                       QStringList& units)
{
    units.clear();
    QList<QVariant> values;
    for (const QString& name : names) {
        QString unit;
        values << getCalculatedObjectValue(name, object, unit);
        units << unit;
    }
    return values;
}

MvGsDistance* MvGsManipDistance::createItem(const QPointF& position)
{
    QString calibrationName;
    const RkCalibData calibration = m_kernelData->getCurrentCalibData(calibrationName);
    const int imageWidth = m_kernelData->getCurrentImageSize().width();
    const QString lineKey = QStringLiteral("Distance_Line_%1").arg(theLineCounter++);
    auto* item = new MvGsDistance(this, m_editor, tr("Distance"), lineKey);
    item->setName(tr("Distance"));
    item->setLabelVisible(true);
    item->setColor(m_panel->getColor());
    item->setPenStyle(Qt::SolidLine, m_panel->getLineWidth());
    item->setLabelFontPixSize(m_panel->getFontSize());
    const double step = calibration.frameWidth > 0.001 ? imageWidth / calibration.frameWidth : 0.0;
    item->setStep(step, calibration.unit);
    item->adjustScale(m_editor->scale());
    item->setPos(position);
    return item;
}

void MvGsManipDistance::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered()) {
        event->ignore();
        return;
    }
    if (m_item) {
        finishGsObject();
        if (isLocalMagnifier())
            removeLocalMagnifier();
        event->ignore();
        return;
    }
    m_pressPoint = event->pos();
    m_item = createItem(m_pressPoint);
    m_item->setEndPoint(QPointF(15, -15));
    m_item->setLabelPos(QPointF(10, -10));
    m_item->ensureLabelVisible();
    m_item->allowTrashVisible(false);
    m_editor->setCurrentObject(m_item, false);
    if (!isLocalMagnifier())
        createLocalMagnifier(m_pressPoint, m_magnifier->size(), m_magnifier->scale(), true, true, magnifierOffset());
    event->accept();
}

void MvGsManipDistance::followPointer(const QPointF& position)
{
    if (!m_item)
        return;
    m_item->setEndPoint(position - m_pressPoint);
    if (!m_valueNames.isEmpty())
        updateDisplayValue(m_item, m_valueNames.first(), false, true);
    m_item->ensureLabelVisible();
}

void MvGsManipDistance::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_editor->boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    followPointer(event->pos());
    centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    event->accept();
}

void MvGsManipDistance::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    followPointer(event->pos());
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    event->accept();
}

void MvGsManipDistance::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF delta = event->pos() - m_pressPoint;
    if (std::abs(delta.x()) < kClickDistance && std::abs(delta.y()) < kClickDistance) {
        event->ignore();
        return;
    }
    if (m_item)
        finishGsObject();
    event->accept();
}

void MvGsManipDistance::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (isLocalMagnifier())
        showLocalMagnifier(true);
    else
        createLocalMagnifier(event->pos(), m_magnifier->size(), m_magnifier->scale(), true, true, magnifierOffset());
    if (m_item && m_editor->getCurrentObject() != m_item && !m_editor->isGsObjectFound(m_item))
        m_item = nullptr;
}

void MvGsManipDistance::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    showLocalMagnifier(false);
}

void MvGsManipDistance::finishGsObject()
{
    if (!m_item || !isRegistered())
        return;
    MvGsDistance* item = m_item;
    const int index = m_objects.isEmpty() ? 1 : m_objects.lastKey() + 1;
    m_objects.insert(index, item);
    item->setName(getObjectTypeName(index) + QString::number(index));
    item->allowTrashVisible(true);

    RkParamKeyframeVector values = m_descriptor->createKeyframeVector();
    m_descriptor->setValue(values, QStringLiteral("vis"), true);
    m_descriptor->setValue(values, QStringLiteral("col"), item->getColor());
    m_descriptor->setValue(values, QStringLiteral("dispv"), tr("Length"));
    m_descriptor->setValue(values, QStringLiteral("pos"), item->pos().toPoint() + limitTopLeft());
    m_descriptor->setValue(values, QStringLiteral("hid"), false);
    m_descriptor->setValue(values, QStringLiteral("len"), item->getEndPoint().toPoint());
    m_descriptor->setValue(values, QStringLiteral("w"), item->getPenWidth());
    m_descriptor->setValue(values, QStringLiteral("fs"), item->getLabelFontPixSize());
    m_descriptor->setValue(values, QStringLiteral("ut"), m_panel->getUnitType());
    auto* object = new RkKernelObjectData(values, m_descriptor->getKeyframeTypes(), 0);
    pushBlocked(new CmdCreateObject(kObjectType, index, object));
    changeAnimationGsObject(item, m_kernelData->getMediaInfo().isVideoFile(), false, false);
    m_item = nullptr;
}

void MvGsManipDistance::gsObjectChangedShape(RkGsObject* object)
{
    if (!object || object->type() != kObjectType || !isRegistered())
        return;
    const int index = getObjectIdx(object);
    if (index < 0)
        return;
    const auto* item = static_cast<const MvGsLineItem*>(object);
    RkParamKeyframeVector values(kObjectType, 9);
    const RkKernelObjectData* kernelObject = m_kernelData->getObject(kObjectType, index);
    const qint64 frame = kernelObject && kernelObject->isAnimated() ? qint64(m_kernelData->getCurrentFrame()) : -1;
    values[ParamPos] = RkParamKeyframe(frame, item->pos().toPoint() + limitTopLeft());
    values[5] = RkParamKeyframe(frame, item->getEndPoint().toPoint());
    pushBlocked(new CmdChangeObject(kObjectType, index, values, false));
}

void MvGsManipDistance::recreateGraphicsObjects(QPoint offset, qint64 frame, bool all)
{
    if (!isRegistered())
        return;
    const RkKernelData::ObjectMap& objects = m_kernelData->getObjectsOfType(kObjectType);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const RkKernelObjectData* object = it.value();
        auto* item = static_cast<MvGsLineItem*>(m_objects.value(it.key()));
        if (!object || !item || !(all || object->isAnimated()))
            continue;
        const RkParamKeyframeVector values =
            frame < 0 ? object->getDefaultKeyframes() : object->getKeyframesAt(frame);
        item->setPos(m_descriptor->getValue(values, QStringLiteral("pos")).toPoint() - offset);
        item->setEndPoint(m_descriptor->getValue(values, QStringLiteral("len")).toPoint());
        updateDisplayValue(item, m_descriptor->getValue(values, QStringLiteral("dispv")).toString(), true, true);
        item->setLabelVisible(true);
    }
    m_editor->update();
}

void MvGsManipDistance::slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    if (aType != kObjectType || !aData || slotsBlocked() || m_objects.contains(aIdx) || !isRegistered())
        return;
    const RkParamKeyframeVector values = aData->getKeyframesAt(m_kernelData->getCurrentFrame());
    MvGsDistance* item = createItem(QPointF());
    item->setName(getObjectTypeName(aIdx) + QString::number(aIdx));
    item->setColor(colorFromVariant(m_descriptor->getValue(values, QStringLiteral("col"))));
    item->setPenStyle(Qt::SolidLine, m_descriptor->getValue(values, QStringLiteral("w")).toInt());
    item->setLabelFontPixSize(m_descriptor->getValue(values, QStringLiteral("fs")).toInt());
    item->setPos(m_descriptor->getValue(values, QStringLiteral("pos")).toPoint() - limitTopLeft());
    item->setEndPoint(m_descriptor->getValue(values, QStringLiteral("len")).toPoint());
    m_objects.insert(aIdx, item);
    updateDisplayValue(item, m_descriptor->getValue(values, QStringLiteral("dispv")).toString(), true, true);
}

void MvGsManipDistance::slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj)
{
    if (!aGsObj) {
        m_item = nullptr;
        return;
    }
    if (aGsObj->type() != kObjectType)
        return;
    m_panel->setAllowedUnits(m_unitList, false);
    setPanelFromGsObject(aGsObj, getObjectIdx(aGsObj));
}

void MvGsManipDistance::setPanelFromGsObject(const RkGsObject* object, int index)
{
    if (const RkKernelObjectData* data = m_kernelData->getObject(kObjectType, index)) {
        setPanelFromObjectData(data);
        return;
    }
    const auto* item = static_cast<const MvGsLineItem*>(object);
    m_panel->setColor(item->getColor());
    m_panel->setLineWidth(item->getPenWidth());
    m_panel->setFontSize(item->getLabelFontPixSize());
}

void MvGsManipDistance::setPanelFromObjectData(const RkKernelObjectData* object)
{
    if (!object || !m_descriptor)
        return;
    const RkParamKeyframeVector values = object->getKeyframesAt(m_kernelData->getCurrentFrame());
    m_panel->setColor(colorFromVariant(m_descriptor->getValue(values, QStringLiteral("col"))));
    m_panel->setLineWidth(m_descriptor->getValue(values, QStringLiteral("w")).toInt());
    m_panel->setFontSize(m_descriptor->getValue(values, QStringLiteral("fs")).toInt());
    m_panel->setUnitType(m_descriptor->getValue(values, QStringLiteral("ut")).toInt());
}

void MvGsManipDistance::activate()
{
    m_panel->setAllowedUnits(m_unitList, false);
    m_panel->setUnitType(UnitAuto);
    m_editor->setCursor(m_crossCursor);
    if (m_panel->m_freehandType == 0) {
        const QSignalBlocker block(m_panel->ui.theDistanceButton);
        m_panel->ui.theDistanceButton->setChecked(true);
    }
    if (!isLocalMagnifier() && m_editor->scene() && !m_editor->scene()->views().isEmpty()) {
        QGraphicsView* view = m_editor->scene()->views().first();
        const QPointF scenePos = view->mapToScene(view->mapFromGlobal(QCursor::pos()));
        createLocalMagnifier(m_editor->mapFromScene(scenePos), m_magnifier->size(), m_magnifier->scale(), true, true,
                             magnifierOffset());
        showLocalMagnifier(true);
    }
}

void MvGsManipDistance::deactivate()
{
    if (m_panel->m_freehandType == 0) {
        const QSignalBlocker block(m_panel->ui.theDistanceButton);
        m_panel->ui.theDistanceButton->setChecked(false);
    }
    if (isLocalMagnifier())
        removeLocalMagnifier();
    if (m_item) {
        if (m_editor->getCurrentObject() == m_item)
            m_editor->setCurrentObject(nullptr, false);
        delete m_item;
        m_item = nullptr;
    }
    if (!m_editor->getCurrentObject())
        m_panel->setAllowedUnits(QList<int>(), false);
}

void MvGsManipDistance::editGsObject(RkGsObject*, QPoint)
{
    if (m_tool)
        m_tool->slotActivate(true);
}

const QCursor& MvGsManipDistance::getCursor() const
{
    return m_crossCursor;
}

void MvGsManipDistance::applyToSelection(const QString& macroText, const std::function<void(MvGsLineItem*)>& action)
{
    const QList<RkGsObject*> selected = m_editor->getSelectedObjects();
    bool ownSelected = false;
    for (const RkGsObject* object : selected)
        ownSelected = ownSelected || object->type() == kObjectType;
    if (!ownSelected)
        return;
    const bool macro = selected.size() > 1;
    if (macro)
        m_undoStack->beginMacro(macroText);
    for (RkGsObject* object : selected) {
        if (object->type() == kObjectType)
            action(static_cast<MvGsLineItem*>(object));
    }
    if (macro)
        m_undoStack->endMacro();
}

void MvGsManipDistance::slotColorSelected(const QColor& aColor)
{
    applyToSelection(tr("Objects color change"),
                     [&](MvGsLineItem* item) { setGsObjectParamValue(item, ParamColor, aColor); });
}

void MvGsManipDistance::slotWidthChanged(int aWidth)
{
    applyToSelection(tr("Objects width change"), [&](MvGsLineItem* item) {
        item->setPenStyle(Qt::SolidLine, aWidth);
        setGsObjectParamValue(item, QStringLiteral("w"), aWidth);
    });
}

void MvGsManipDistance::slotFontValueChanged(int aSize)
{
    applyToSelection(tr("Objects font size change"), [&](MvGsLineItem* item) {
        item->setLabelFontPixSize(aSize);
        setGsObjectParamValue(item, QStringLiteral("fs"), aSize);
        item->ensureLabelVisible();
    });
}

void MvGsManipDistance::slotUnitChanged(int aUnit)
{
    applyToSelection(tr("Objects unit type change"), [&](MvGsLineItem* item) {
        setGsObjectParamValue(item, QStringLiteral("ut"), aUnit);
        if (!m_valueNames.isEmpty())
            updateDisplayValue(item, m_valueNames.first(), true, true);
        item->ensureLabelVisible();
    });
}

void MvGsManipDistance::slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    if (slotsBlocked() || aType != kObjectType || !aData || !isRegistered())
        return;
    auto* item = static_cast<MvGsLineItem*>(m_objects.value(aIdx));
    if (!item)
        return;
    const RkParamKeyframeVector values = aData->getKeyframesAt(m_kernelData->getCurrentFrame());
    item->setPos(m_descriptor->getValue(values, QStringLiteral("pos")).toPoint() - limitTopLeft());
    item->setEndPoint(m_descriptor->getValue(values, QStringLiteral("len")).toPoint());
    item->setVisible(m_descriptor->getValue(values, QStringLiteral("vis")).toBool());
    item->setAlwaysHidden(m_descriptor->getValue(values, QStringLiteral("hid")).toBool());
    item->setColor(colorFromVariant(m_descriptor->getValue(values, QStringLiteral("col"))));
    // Width and font size too, so an undone width or font change shows at once.
    item->setPenStyle(Qt::SolidLine, m_descriptor->getValue(values, QStringLiteral("w")).toInt());
    item->setLabelFontPixSize(m_descriptor->getValue(values, QStringLiteral("fs")).toInt());
    updateDisplayValue(item, m_descriptor->getValue(values, QStringLiteral("dispv")).toString(), true, true);
    item->setLabelVisible(true);
    if (m_editor->getCurrentObject() == item)
        setPanelFromObjectData(aData);
    m_editor->update();
}

void MvGsManipDistance::slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes)
{
    if (aOldRes == aNewRes || aOldRes.width() == 0 || !isRegistered())
        return;
    const double ratio = double(aNewRes.width()) / aOldRes.width();
    const auto scaled = [ratio](const QVariant& value) {
        const QPoint p = value.toPoint();
        return QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio));
    };
    const RkKernelData::ObjectMap objects = m_kernelData->getObjectsOfType(kObjectType);
    for (RkKernelObjectData* object : objects) {
        if (!object)
            continue;
        RkParamKeyframeVector values = object->getDefaultKeyframes();
        RkParamKeyframeVector update(kObjectType, 9);
        update[ParamPos] = RkParamKeyframe(values[ParamPos].getFrame(), scaled(values[ParamPos].getValue()));
        update[5] = RkParamKeyframe(values[5].getFrame(), scaled(values[5].getValue()));
        object->update(update);
    }
    recreateGraphicsObjects(limitTopLeft(), -1, true);
}

void MvGsManipDistance::slotFrameReadyStopInKernel(qint64 aFrame)
{
    if (slotsBlocked())
        return;
    recreateGraphicsObjects(limitTopLeft(), aFrame, theCurrentViewAnimated);
}

void MvGsManipDistance::slotDrawButtonToggled(bool aChecked)
{
    if (m_panel->m_freehandType != 0)
        return;
    if (aChecked)
        m_editor->setOverrideManipulator(this);
    else
        m_editor->restoreOverrideManipulator();
}

void MvGsManipDistance::slotDeviceSetModified(int aFlags)
{
    if (aFlags & (MvDeviceSetManager::SetActivated | MvDeviceSetManager::SetRemoved)) {
        if (!m_tool)
            return;
        if (MvDeviceSetManager::getInstance()->getActiveCamera())
            m_tool->setEnabled(true, false);
        else if (m_kernelData->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt() == 51)
            m_tool->setEnabled(false, true);
        return;
    }
    if (aFlags & (MvDeviceSetManager::CalibrationChanged | MvDeviceSetManager::ObjectiveChanged)) {
        for (RkGsObject* item : qAsConst(m_objects))
            updateDisplayValue(item, getValueNameToDisplay(item), true, true);
    }
}

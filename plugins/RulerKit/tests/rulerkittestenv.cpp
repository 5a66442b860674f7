/*
 * Gives the measurement tool tests their common ground: a scene with a new settings file, one set
 * of tools, hand-made mouse and hover events, and helpers that write and read kernel objects.
 * Set-up runs from the scene through profile, image and calibration to the active tool, and
 * tear-down goes back the same way. Events go straight to a tool's handlers, not through a view.
 * The tools and their panel live until the program ends, so state left on them reaches the next
 * test.
 */
#include "rulerkittestenv.h"

#include "mvgsmanipangle.h"
#include "mvgsmanipcircle.h"
#include "mvgsmanipdistance.h"
#include "mvgsmanipfreeform.h"
#include "mvgsmanipmultiply.h"
#include "mvgsmanipparalell.h"
#include "mvguimeasurementtool.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"

#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSettings>

namespace rulerkittest {

void PanelTest::SetUp()
{
    scenetest::SceneTest::SetUp();
    freshProfile();
}

void PanelTest::TearDown()
{
    // Through the tools, so none keeps an item that the scene fixture deletes.
    editor->removeAllGsObjects();
    scenetest::SceneTest::TearDown();
}

void MeasureTest::SetUp()
{
    PanelTest::SetUp();
    installImage(QSize(1000, 1000), Qt::black);
    setUmPerPixel(QSizeF(1, 1));
    // This hook has to run before tools(), because the first call there constructs the panel and
    // the tools; settings written later would miss their construction.
    beforeTools();
    tools();
    tool()->activate();
}

void MeasureTest::TearDown()
{
    // The tool is deactivated while the scene still exists, so that it can drop an unfinished item
    // before the base class removes the objects.
    tool()->deactivate();
    PanelTest::TearDown();
}

QVariant MeasureTest::param(int index, const char* name) const
{
    return storedParam(tool()->getObjectType(), index, name);
}

QString MeasureTest::valueText(int index, const QString& name) const
{
    // An empty name falls back to the tool's first value name, such as "Length" for the distance
    // tool.
    const QString valueName = name.isEmpty() ? tool()->getValueNames().value(0) : name;
    return tool()->getCalculatedValueAsString(valueName,
                                              RkKernelData::getInstance()->getObject(tool()->getObjectType(), index));
}

RkGsObject* MeasureTest::item(int index) const
{
    // An index without an item gives a null pointer, so callers check the result before using it.
    return tool()->getGsObjects().value(index);
}

Tools& tools()
{
    // The lambda runs once, on the first call; later calls return the same pointers whatever the
    // settings are by then.
    static Tools theTools = [] {
        auto* panel = new MvGuiMeasurementTool();
        QUndoStack* stack = &scenetest::undoStack();
        // The plug-in's order: distance, free form, free line, multiple, parallel, circle, angle.
        auto* distance = new MvGsManipDistance(nullptr, panel, stack);
        auto* freeForm = new MvGsManipFreeForm(nullptr, panel, stack);
        auto* freeLine = new MvGsManipFreeLine(nullptr, panel, stack);
        auto* multiply = new MvGsManipMultiply(nullptr, panel, stack);
        auto* paralell = new MvGsManipParalell(nullptr, panel, stack);
        auto* circle = new MvGsManipCircle(nullptr, panel, stack);
        // The angle tool is made here, after the six others, which keeps the construction order
        // given above although its field comes third in Tools.
        return Tools{panel, distance, new MvGsManipAngle(nullptr, panel, stack), freeForm, freeLine, multiply, paralell,
                     circle};
    }();
    return theTools;
}

bool sendMouse(RkGsManipulator* tool, QEvent::Type type, const QPointF& at, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    // Item and scene position get the same point, so a handler may read either one.
    event.setPos(at);
    event.setScenePos(at);
    event.setButton(button);
    // Qt events start out accepted; clearing the flag makes a true result mean that the handler
    // accepted the event.
    event.setAccepted(false);
    if (type == QEvent::GraphicsSceneMousePress)
        tool->mousePressEvent(&event);
    else if (type == QEvent::GraphicsSceneMouseMove)
        tool->mouseMoveEvent(&event);
    else
        tool->mouseReleaseEvent(&event);
    return event.isAccepted();
}

void sendHoverMove(RkGsManipulator* tool, const QPointF& at)
{
    QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
    event.setPos(at);
    event.setScenePos(at);
    tool->hoverMoveEvent(&event);
}

void setUmPerPixel(const QVariant& umPerPixel)
{
    // The info starts empty, so an invalid argument hands the kernel an info without the
    // parameter, which differs from a calibration of zero.
    RkMediaInfo info;
    if (umPerPixel.isValid())
        info.setParameter(RkMediaInfo::ParamUmPerPix, umPerPixel);
    RkKernelData::getInstance()->setMediaInfo(info);
}

void freshProfile()
{
    static int theCount = 0;
    // The counter goes up before use, giving rulerkit1.ini, rulerkit2.ini and so on, so settings
    // from an earlier test in the run are not read back.
    const QString path = scenetest::tempPath() + QStringLiteral("/rulerkit%1.ini").arg(++theCount);
    RkAppSettings::setProfile(new QSettings(path, QSettings::IniFormat));
}

QVariant groupValue(const QString& key)
{
    RkAppSettings::beginGroup(QStringLiteral("Measurement"));
    // The value is kept in a local so that the group can be closed before returning; an open group
    // would affect the keys used afterwards.
    const QVariant value = RkAppSettings::value(key);
    RkAppSettings::endGroup();
    return value;
}

void pushStored(int type, int index, const QPoint& pos, const QVariant& shape, const QVariant& colour,
                const QVariant& unit, const QString& valueName)
{
    const auto* descriptor = RkKernelData::getInstance()->getDataDescriptor(type);
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("vis"), true);
    descriptor->setValue(values, QStringLiteral("col"), colour);
    descriptor->setValue(values, QStringLiteral("dispv"), valueName);
    descriptor->setValue(values, QStringLiteral("pos"), pos);
    // The shape goes in by position because its name depends on the type: "len" for a distance,
    // "nodes" for an angle or a circle.
    values[5] = RkParamKeyframe(-1, shape);
    descriptor->setValue(values, QStringLiteral("w"), 2);
    descriptor->setValue(values, QStringLiteral("fs"), 16);
    descriptor->setValue(values, QStringLiteral("ut"), unit);
    // Pushing runs the command at once, so the object exists on return; the stack owns the
    // command.
    scenetest::undoStack().push(
        new CmdCreateObject(type, index, new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
}

QVariant storedParam(int type, int index, const char* name)
{
    const RkKernelObjectData* object = RkKernelData::getInstance()->getObject(type, index);
    // The invalid result converts to 0 or an empty string, so a test that expects such a value
    // should first check that the object exists.
    if (!object)
        return QVariant();
    const auto* descriptor = RkKernelData::getInstance()->getDataDescriptor(type);
    return descriptor->getValue(object->getDefaultKeyframes(), QLatin1String(name));
}

void setGroupValue(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Measurement"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

} // namespace rulerkittest

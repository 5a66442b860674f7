/*
 * Creates the annotation plug-in once per test process and gives each test a clean editor around
 * it. The first call of world() builds the window and the plug-in. SetUp() then copies the
 * plug-in's tool, panel and manipulators into the fixture, installs a grey image and announces a
 * still medium, and TearDown() takes back buttons, selection and scene objects. The remaining
 * helpers feed synthetic mouse events straight into a manipulator and read the outcome from the
 * kernel singleton or the settings group "Annotations".
 */
#include "markupkittestenv.h"

#include "guitestenv.h"
#include "mvgsmaniparrow.h"
#include "mvgsmaniptext.h"
#include "mvguiannotationtool.h"
#include "mvmarkupkit.h"
#include "mvtoolbase.h"
#include "testmainwindow.h"

#include "kestrixshellresources.h"
#include "rkappsettings.h"
#include "scenetesttypes.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QToolButton>
#include <QUndoStack>

namespace markupkittest {

World& world()
{
    // The initialiser runs on the first call only, so the resources and the profile are ready
    // before the plug-in is constructed. Later calls return the same two pointers.
    static World theWorld = [] {
        initKestrixShellResources();
        guitest::freshProfile();
        auto* window = new TestMainWindow();
        auto* plugin = new MvMarkupKit();
        plugin->create(QStringLiteral("Annotation Tool"), window, &scenetest::undoStack());
        return World{window, plugin};
    }();
    return theWorld;
}

void AnnotationTest::SetUp()
{
    scenetest::SceneTest::SetUp();
    // The profile is renewed before loadSettings() below reads it, so the panel does not start
    // with values an earlier test stored.
    guitest::freshProfile();
    plugin = world().plugin;
    tool = plugin->tool();
    panel = plugin->panel();
    arrows = plugin->arrowManipulator();
    texts = plugin->textManipulator();
    panel->loadSettings(false);
    installImage(QSize(640, 480), Qt::gray);
    loadMedium(0);
    // The tool the draw buttons override; it also owns the foreign test objects.
    pointer = makeManipulator();
    editor->setManipulator(pointer);
}

void AnnotationTest::TearDown()
{
    // Both draw buttons are released while the tool is still active, and the current object is
    // cleared before the scene objects go.
    panel->theArrowButton->setChecked(false);
    panel->theTextButton->setChecked(false);
    tool->slotActivate(false);
    editor->setCurrentObject(nullptr, false);
    editor->removeAllGsObjects();
    guitest::cancelModalActions();
    scenetest::SceneTest::TearDown();
}

bool AnnotationTest::mouse(RkGsManipulator* manipulator, QEvent::Type type, const QPointF& at, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(at);
    event.setScenePos(at);
    event.setButton(button);
    // A release reports no held button, as Qt does when the last one goes up; press and move
    // report the given button as held.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    // Qt creates events as accepted. Clearing the flag makes a true result mean that the handler
    // accepted the event itself.
    event.setAccepted(false);
    if (type == QEvent::GraphicsSceneMousePress)
        manipulator->mousePressEvent(&event);
    else if (type == QEvent::GraphicsSceneMouseMove)
        manipulator->mouseMoveEvent(&event);
    else
        manipulator->mouseReleaseEvent(&event);
    return event.isAccepted();
}

void AnnotationTest::hoverMove(RkGsManipulator* manipulator, const QPointF& at)
{
    QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
    event.setPos(at);
    event.setScenePos(at);
    manipulator->hoverMoveEvent(&event);
}

const RkKernelObjectData* AnnotationTest::object(int type, int index)
{
    return RkKernelData::getInstance()->getObject(type, index);
}

QVariant AnnotationTest::param(int type, int index, const char* name)
{
    const RkKernelObjectData* data = object(type, index);
    // An absent object gives an invalid QVariant, which converts to 0 or (0, 0), so tests check
    // the object count before they trust a zero.
    if (!data)
        return QVariant();
    const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(type);
    return descriptor->getValue(data->getKeyframesAt(RkKernelData::getInstance()->getCurrentFrame()),
                                QLatin1String(name));
}

int AnnotationTest::objectCount(int type)
{
    int count = 0;
    // Null entries in the list add nothing to the count.
    for (const RkKernelObjectData* data : RkKernelData::getInstance()->getObjectsOfType(type))
        count += data != nullptr;
    return count;
}

void AnnotationTest::loadMedium(int type, int fileFormat)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamMediaType, type);
    info.setParameter(RkMediaInfo::ParamFileFormat, fileFormat);
    // The signal carries no arguments, so the new media info must be in the kernel before it is
    // emitted.
    RkKernelData::getInstance()->setMediaInfo(info);
    emit RkSignalCenter::getInstance()->signalMediaLoaded();
}

QVariant groupValue(const QString& key)
{
    RkAppSettings::beginGroup(QStringLiteral("Annotations"));
    const QVariant value = RkAppSettings::value(key);
    RkAppSettings::endGroup();
    return value;
}

void setGroupValue(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Annotations"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

} // namespace markupkittest

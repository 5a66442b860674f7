#include "rulerkittestenv.h"

#include "mvgsmanipangle.h"
#include "mvgsmanipdistance.h"
#include "mvguimeasurementtool.h"
#include "rkappsettings.h"
#include "rkgseditor.h"

#include "rkkerneldata.h"
#include "rkmediainfo.h"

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

Tools& tools()
{
    static Tools theTools = [] {
        auto* panel = new MvGuiMeasurementTool();
        return Tools{panel, new MvGsManipDistance(nullptr, panel, &scenetest::undoStack()),
                     new MvGsManipAngle(nullptr, panel, &scenetest::undoStack())};
    }();
    return theTools;
}

bool sendMouse(RkGsManipulator* tool, QEvent::Type type, const QPointF& at, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(at);
    event.setScenePos(at);
    event.setButton(button);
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
    RkMediaInfo info;
    if (umPerPixel.isValid())
        info.setParameter(RkMediaInfo::ParamUmPerPix, umPerPixel);
    RkKernelData::getInstance()->setMediaInfo(info);
}

void freshProfile()
{
    static int theCount = 0;
    const QString path = scenetest::tempPath() + QStringLiteral("/rulerkit%1.ini").arg(++theCount);
    RkAppSettings::setProfile(new QSettings(path, QSettings::IniFormat));
}

QVariant groupValue(const QString& key)
{
    RkAppSettings::beginGroup(QStringLiteral("Measurement"));
    const QVariant value = RkAppSettings::value(key);
    RkAppSettings::endGroup();
    return value;
}

void setGroupValue(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Measurement"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

} // namespace rulerkittest

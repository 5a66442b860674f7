#pragma once

#include "scenetestenv.h"

#include <QColor>
#include <QEvent>
#include <QPointF>
#include <QVariant>

// The scene fixture with a fresh user profile per test.
class MvGsManipAngle;
class MvGsManipCircle;
class MvGsManipDistance;
class MvGsManipFreeForm;
class MvGsManipFreeLine;
class MvGsManipMultiply;
class MvGsManipParalell;
class RkGsManipulator;
class MvGuiMeasurementTool;

namespace rulerkittest {

// Type registration is process-wide: one panel and one tool of each kind per test program.
struct Tools {
    MvGuiMeasurementTool* panel;
    MvGsManipDistance* distance;
    MvGsManipAngle* angle;
    MvGsManipFreeForm* freeForm;
    MvGsManipFreeLine* freeLine;
    MvGsManipMultiply* multiply;
    MvGsManipParalell* paralell;
    MvGsManipCircle* circle;
};
Tools& tools();

class PanelTest : public scenetest::SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// Sends a scene mouse event at the editor position to the tool; returns whether it was accepted.
bool sendMouse(RkGsManipulator* tool, QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton);
void sendHoverMove(RkGsManipulator* tool, const QPointF& at);

// A 1000 x 1000 medium at 1 micrometre per pixel; the tool under test is activated.
class MeasureTest : public PanelTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual RkGsManipulator* tool() const = 0;
    // Runs on the fresh profile before the tools are first made.
    virtual void beforeTools() {}

    bool press(const QPointF& at) { return sendMouse(tool(), QEvent::GraphicsSceneMousePress, at); }
    bool move(const QPointF& at) { return sendMouse(tool(), QEvent::GraphicsSceneMouseMove, at); }
    bool release(const QPointF& at) { return sendMouse(tool(), QEvent::GraphicsSceneMouseRelease, at); }
    void click(const QPointF& at)
    {
        press(at);
        release(at);
    }
    void hover(const QPointF& at) { sendHoverMove(tool(), at); }
    QVariant param(int index, const char* name) const;
    // The value text of the kernel object under the tool's first value name (or the given one).
    QString valueText(int index, const QString& name = QString()) const;
    RkGsObject* item(int index) const;
};

void freshProfile();
// A shown image with its limit rectangle and the medium's micrometres per pixel (invalid: none).
void setUmPerPixel(const QVariant& umPerPixel);
QVariant groupValue(const QString& key);
// A stored object as a loaded packet brings it: the kernel object first, the item from it.
void pushStored(int type, int index, const QPoint& pos, const QVariant& shape, const QVariant& colour = QColor(Qt::red),
                const QVariant& unit = 0, const QString& valueName = QString());
// A parameter of the kernel object at its default keyframes; invalid when there is none.
QVariant storedParam(int type, int index, const char* name);
void setGroupValue(const QString& key, const QVariant& value);

} // namespace rulerkittest
